// SPDX-License-Identifier: MIT
// How much faster than real time the whole panda treatment plays headless: the X-ray
// scan and the bones, the bandages and the medicine, feeding and the treatment card,
// driven by the end-to-end player scripts (tests/e2e/scripts/panda_*.jsonl). Measured
// as the cat's and the dog's are: the game loop alone, in this process, and the game
// binary as a test runs it. The "x_realtime" counter is game seconds per wall-clock second.
#include "bench/support/treatment_bench.h"

namespace {

using paw::bench::Treatment;

// Part scripts and when each starts (as in the end-to-end test of the whole treatment).
const Treatment kPanda{paw::game::GameScene::PANDAVIEW,
                       "PANDAVIEW",
                       {{"panda_scan", 2.0}, {"panda_bones", 7.5}, {"panda_bandages", 16.7}, {"panda_medicine", 22.1},
                        {"panda_food", 25.8}, {"panda_card", 28.4}},
                       42.5};

void BM_WholePandaTreatmentInProcess(benchmark::State& state) { paw::bench::runInProcess(state, kPanda); }
BENCHMARK(BM_WholePandaTreatmentInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholePandaTreatmentBinary(benchmark::State& state) { paw::bench::runBinary(state, kPanda); }
BENCHMARK(BM_WholePandaTreatmentBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
