// Heap allocations per drawn frame on every screen, in a window: the window frontend
// the game uses (SDL's dummy video driver, so the software renderer drawing into the
// window's surface, as on a machine without a graphics device), 1280x720. Each screen
// plays its entrance and a few seconds of idle motion first, so every size its
// animations reach is cached; then each iteration advances the world 1/60 s and
// presents a frame, and the allocations made while presenting (every allocator: the
// C allocator is counted, whoever calls it) are summed over the frames that were
// drawn. "allocs/frame" is that sum over the drawn frames; "drawn" is the share of
// frames drawn (a frame in which nothing changed is not redrawn); "tick_allocs" is
// what the world's own step allocated per frame, for comparison.
//   build/paw_bench --benchmark_filter=FrameAllocations
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/support/alloc_counter.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/platform/frontend.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/screen_registry.h"

namespace {

using namespace paw;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

// scene: the scene's build index; screen: the game scene's screen (scene 1 only).
void frameAllocations(benchmark::State& state, int scene, game::GameScene screen) {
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
        while (world.time().time() < 6.0) {
            frontend->pumpEvents(world);
            world.tick(kFrame);
            frontend->present(world);
        }
        long drawAllocs = 0, tickAllocs = 0, drawn = 0, frames = 0;
        for (auto _ : state) {
            frontend->pumpEvents(world);
            const long a0 = bench::allocations();
            world.tick(kFrame);
            const long a1 = bench::allocations();
            const bool wasDrawn = frontend->present(world);
            const long a2 = bench::allocations();
            tickAllocs += a1 - a0;
            if (wasDrawn) drawAllocs += a2 - a1, ++drawn;
            ++frames;
        }
        state.counters["allocs/frame"] = drawn ? double(drawAllocs) / double(drawn) : 0.0;
        state.counters["drawn"] = frames ? double(drawn) / double(frames) : 0.0;
        state.counters["tick_allocs"] = frames ? double(tickAllocs) / double(frames) : 0.0;
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    Settings::install(nullptr);
    Trace::get().setEnabled(true);
}

void BM_FrameAllocationsSplash(benchmark::State& state) { frameAllocations(state, 0, game::GameScene::MAINMENU); }
BENCHMARK(BM_FrameAllocationsSplash)->Iterations(240);

void BM_FrameAllocations(benchmark::State& state) {
    const auto screen = static_cast<game::GameScene>(state.range(0));
    state.SetLabel(game::gameSceneName(screen));
    frameAllocations(state, 1, screen);
}
BENCHMARK(BM_FrameAllocations)->DenseRange(0, int(game::kScreenCount) - 1)->Iterations(240);

void BM_FrameAllocationsRace(benchmark::State& state) { frameAllocations(state, 2, game::GameScene::MAINMENU); }
BENCHMARK(BM_FrameAllocationsRace)->Iterations(240);

}  // namespace
