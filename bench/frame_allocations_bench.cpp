// SPDX-License-Identifier: MIT
// Heap allocations per drawn frame on every screen, in a window: the window frontend
// the game uses (SDL's dummy video driver, so the software renderer drawing into the
// window's surface, as on a machine without a graphics device), 1280x720. Each screen
// plays its entrance and a few seconds of idle motion first, so every size its
// animations reach is cached; then each iteration advances the world 1/60 s and
// presents a frame, and the allocations made while presenting (every allocator: the
// C allocator is counted, whoever calls it) are counted in each frame that was drawn.
// "allocs/frame" is their median over the drawn frames (a steady frame), "allocs_mean"
// their mean (with the one-off costs: a font opened, a turned copy made); "drawn" the share of
// frames drawn (a frame in which nothing changed is not redrawn); "tick_allocs" is
// what the world's own step allocated per frame, for comparison; "whole_median" and
// "whole_allocs" (the mean) what a renderer drawing every frame whole into a surface
// allocates per frame (so a screen on which nothing moves is measured too).
//   build/paw_bench --benchmark_filter=FrameAllocations
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <algorithm>
#include <optional>
#include <vector>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/frontend.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/screen_registry.h"

namespace {

using namespace paw;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

// scene: the scene's build index; screen: the game scene's screen (scene 1 only).
void frameAllocations(benchmark::State& state, int scene, game::GameScene screen, double warmUp = 6.0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Trace::get().setEnabled(false);
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    game::NavigationManager::setLaunchOverride(screen);
    {
        World world;
        world.setContent(std::make_shared<Content>(kContent));
        try {
            world.loadSceneNow(scene);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        FrontendOptions options;
        options.contentDir = kContent;
        auto frontend = makeWindowFrontend(options);
        if (!frontend) {
            state.SkipWithError("no window");
            return;
        }
        while (world.time().time() < warmUp) {
            frontend->pumpEvents(world);
            world.tick(kFrame);
            frontend->present(world);
        }
        // A renderer that draws every frame whole, into a surface: the allocations of
        // drawing itself, also on a screen where nothing moves.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        RenderResources resources(kContent);
        std::optional<WorldRenderer> whole(std::in_place, renderer, resources);
        whole->setOutputSurface(surface);
        for (int i = 0; i < 40; ++i) whole->draw(world, 1280, 720), SDL_RenderFlush(renderer);
        const bool watch = std::getenv("PAW_WATCH_ALLOCATIONS") != nullptr;
        long drawAllocs = 0, tickAllocs = 0, wholeAllocs = 0, drawn = 0, frames = 0;
        std::vector<long> drawnFrames, wholeFrames;
        drawnFrames.reserve(1 << 16), wholeFrames.reserve(1 << 16);
        for (auto _ : state) {
            frontend->pumpEvents(world);
            const long a0 = bench::allocations();
            world.tick(kFrame);
            const long a1 = bench::allocations();
            bench::watchAllocations(watch);
            const bool wasDrawn = frontend->present(world);
            const long a2 = bench::allocations();
            whole->draw(world, 1280, 720);
            SDL_RenderFlush(renderer);
            bench::watchAllocations(false);
            wholeAllocs += bench::allocations() - a2;
            wholeFrames.push_back(bench::allocations() - a2);
            tickAllocs += a1 - a0;
            if (wasDrawn) drawAllocs += a2 - a1, ++drawn, drawnFrames.push_back(a2 - a1);
            ++frames;
        }
        const auto median = [](std::vector<long>& v) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            return double(v[v.size() / 2]);
        };
        state.counters["allocs/frame"] = median(drawnFrames);
        state.counters["allocs_mean"] = drawn ? double(drawAllocs) / double(drawn) : 0.0;
        state.counters["whole_median"] = median(wholeFrames);
        state.counters["drawn"] = frames ? double(drawn) / double(frames) : 0.0;
        state.counters["tick_allocs"] = frames ? double(tickAllocs) / double(frames) : 0.0;
        state.counters["whole_allocs"] = frames ? double(wholeAllocs) / double(frames) : 0.0;
        whole.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    Settings::install(nullptr);
    Trace::get().setEnabled(true);
}

void BM_FrameAllocationsSplash(benchmark::State& state) { frameAllocations(state, 0, game::GameScene::MAINMENU, 0.5); }
BENCHMARK(BM_FrameAllocationsSplash)->Iterations(120);  // the splash holds for 4 s

void BM_FrameAllocations(benchmark::State& state) {
    const auto screen = static_cast<game::GameScene>(state.range(0));
    state.SetLabel(game::gameSceneName(screen));
    frameAllocations(state, 1, screen);
}
BENCHMARK(BM_FrameAllocations)->DenseRange(0, int(game::kScreenCount) - 1)->Iterations(240);

void BM_FrameAllocationsRace(benchmark::State& state) { frameAllocations(state, 2, game::GameScene::MAINMENU); }
BENCHMARK(BM_FrameAllocationsRace)->Iterations(240);

}  // namespace
