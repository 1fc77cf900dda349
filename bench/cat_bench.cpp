// SPDX-License-Identifier: MIT
// How much faster than real time the whole cat treatment plays headless: the five
// stretches, the food and the treatment card, driven by the end-to-end player
// scripts (tests/e2e/scripts/cat_*.jsonl). Measured twice: the game loop alone, in
// this process, and the game binary as a test runs it (start-up, content, store and
// trace included). The "x_realtime" counter is game seconds per wall-clock second.
#include "bench/support/treatment_bench.h"

namespace {

using paw::bench::Treatment;

// Stretch scripts and when each starts (as in the end-to-end test of the whole treatment).
const Treatment kCat{paw::game::GameScene::CATVIEW,
                     "CATVIEW",
                     {{"cat_rattrap", 3.0}, {"cat_leaves", 9.0}, {"cat_thorns", 18.0}, {"cat_rash", 33.0},
                      {"cat_food", 57.5}, {"cat_card", 60.0}},
                     73.0};

void BM_WholeCatTreatmentInProcess(benchmark::State& state) { paw::bench::runInProcess(state, kCat); }
BENCHMARK(BM_WholeCatTreatmentInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeCatTreatmentBinary(benchmark::State& state) { paw::bench::runBinary(state, kCat); }
BENCHMARK(BM_WholeCatTreatmentBinary)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
