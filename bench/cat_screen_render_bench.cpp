// SPDX-License-Identifier: MIT
// What one frame of the cat screen costs on SDL's software renderer at design
// resolution (the headless screenshot path): the world advances 1/60 s (the cat
// breathes and blinks, the face moves) and is drawn. The cat has come in and the
// rat trap waits on the cart; the first frames that fill the texture cache are not
// counted, and the "svg_rasterised" counter says how many SVG rasterisations the
// timed frames needed (0: every size came from the cache).
//
// Set PAW_ART_BASELINE to another content folder (say, an older checkout's
// content/) to time the same screen with that art in the same run:
//   PAW_ART_BASELINE=/tmp/old/content build/paw_bench --benchmark_filter=CatScreen
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"

namespace {

using namespace paw;

constexpr float kFrame = 1.0f / 60.0f;

void catScreenFrames(benchmark::State& state, const std::string& contentDir) {
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    game::NavigationManager::setLaunchOverride(game::GameScene::CATVIEW);
    World world;
    world.setContent(std::make_shared<Content>(contentDir));
    world.loadSceneNow(1);
    RenderResources resources(contentDir);
    OffscreenRenderer offscreen(resources);
    // The entrance: furniture and cat glide in, the trap comes to the cart; then a
    // few seconds of idle motion so every size the animations reach is cached.
    while (world.time().time() < 6.0) {
        world.tick(kFrame);
        offscreen.render(world);
    }
    const std::size_t before = resources.svgRasterisations();
    for (auto _ : state) {
        world.tick(kFrame);
        benchmark::DoNotOptimize(offscreen.render(world));
    }
    state.counters["svg_rasterised"] = double(resources.svgRasterisations() - before);
    game::NavigationManager::setLaunchOverride(std::nullopt);
}

void BM_CatScreenFrame(benchmark::State& state) { catScreenFrames(state, std::string(PAW_SOURCE_DIR) + "/content"); }
BENCHMARK(BM_CatScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CatScreenFrameBaselineArt(benchmark::State& state) {
    const char* dir = std::getenv("PAW_ART_BASELINE");
    if (!dir || !*dir) {
        state.SkipWithError("set PAW_ART_BASELINE to a content folder to compare with");
        return;
    }
    catScreenFrames(state, dir);
}
BENCHMARK(BM_CatScreenFrameBaselineArt)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
