// SPDX-License-Identifier: MIT
// How much faster than real time the whole bunny treatment plays headless: eye drops,
// injection, mirror and germs, swab, feeding and the treatment card, driven by the
// end-to-end player scripts (tests/e2e/scripts/bunny_*.jsonl). Measured as the cat's
// and the dog's are: the game loop alone, in this process, and the game binary as a
// test runs it. The "x_realtime" counter is game seconds per wall-clock second.
#include "bench/support/treatment_bench.h"

namespace {

using paw::bench::Treatment;

// Stretch scripts and when each starts (as in the end-to-end test of the card).
const Treatment kBunny{paw::game::GameScene::BUNNYVIEW,
                       "BUNNYVIEW",
                       {{"bunny_eyes", 3.0}, {"bunny_injection", 13.5}, {"bunny_mirror", 18.8}, {"bunny_germs", 21.6},
                        {"bunny_swab", 26.5}, {"bunny_food", 34.5}, {"bunny_card", 37.1}},
                       49.0};

void BM_WholeBunnyTreatmentInProcess(benchmark::State& state) { paw::bench::runInProcess(state, kBunny); }
BENCHMARK(BM_WholeBunnyTreatmentInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeBunnyTreatmentBinary(benchmark::State& state) { paw::bench::runBinary(state, kBunny); }
BENCHMARK(BM_WholeBunnyTreatmentBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
