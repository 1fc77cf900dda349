// SPDX-License-Identifier: MIT
// How much faster than real time the whole dog treatment plays headless: scan and
// stomach, injection, medicine, plasters, feeding and the treatment card, driven by
// the end-to-end player scripts (tests/e2e/scripts/dog_*.jsonl). Measured as the
// cat's is: the game loop alone, in this process, and the game binary as a test
// runs it. The "x_realtime" counter is game seconds per wall-clock second.
#include "bench/support/treatment_bench.h"

namespace {

using paw::bench::Treatment;

// Stretch scripts and when each starts (as in the end-to-end test of the whole treatment).
const Treatment kDog{paw::game::GameScene::DOGVIEW,
                     "DOGVIEW",
                     {{"dog_scan", 3.0}, {"dog_stomach", 10.0}, {"dog_injection", 35.0}, {"dog_medicine", 40.0},
                      {"dog_plasters", 43.5}, {"dog_food", 50.0}, {"dog_card", 52.6}},
                     64.5};

void BM_WholeDogTreatmentInProcess(benchmark::State& state) { paw::bench::runInProcess(state, kDog); }
BENCHMARK(BM_WholeDogTreatmentInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeDogTreatmentBinary(benchmark::State& state) { paw::bench::runBinary(state, kDog); }
BENCHMARK(BM_WholeDogTreatmentBinary)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
