// SPDX-License-Identifier: MIT
// Cost of one idle headless frame of the game scene on its launch screen.
#include <benchmark/benchmark.h>

#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace {

void BM_IdleGameSceneFrame(benchmark::State& state) {
    paw::Trace::get().setEnabled(false);
    paw::World world(1);
    world.setContent(std::make_shared<paw::Content>(std::string(PAW_SOURCE_DIR) + "/content"));
    world.loadSceneNow(1);
    for (int i = 0; i < 120; ++i) world.tick(1.0f / 60.0f);  // past start-up
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
    paw::Trace::get().setEnabled(true);
}
BENCHMARK(BM_IdleGameSceneFrame);

}  // namespace
