// SPDX-License-Identifier: MIT
// The first drawn frame of the cat screen at design resolution (the headless
// screenshot path) with an empty sprite disk cache, as on a fresh machine or after
// an SVG changed: every SVG it shows is rasterised then. Each iteration draws the
// same frame three ways, in turn, each with new render resources (fonts opened
// anew, as at a start):
//   cold:     the sprite disk cache empty (the time reported);
//   warm:     the sprites read back from the cache the cold frame wrote;
//   baseline: with the art of another content folder, when PAW_ART_BASELINE names
//             one (say, the content before the SVG sprites: git archive ... content).
// Counters: "cold_ms", "warm_ms", "cold_over_warm", and with a baseline
// "baseline_ms", "cold_over_baseline" and "cold_minus_baseline_ms" (medians).
//   PAW_ART_BASELINE=/tmp/old/content build/paw_bench --benchmark_filter=SvgColdStart
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/render/render_resources.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"

namespace {

using namespace paw;
namespace fs = std::filesystem;

/// The cat screen as a start shows it when the first screenshot is taken (0.05 s in).
struct CatScreen {
    World world;
    explicit CatScreen(const std::string& content) {
        world.setContent(std::make_shared<Content>(content));
        world.loadSceneNow(1);
        while (world.time().time() < 0.05) world.tick(1.0f / 60.0f);
    }
};

/// Milliseconds to draw the first frame with new resources and the given sprite cache.
double firstFrameMs(World& world, const std::string& content, const std::string& cacheDir) {
    RenderResources resources(content);
    resources.setSpriteCacheDir(cacheDir);
    OffscreenRenderer offscreen(resources);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(offscreen.render(world));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_SvgColdStartFirstFrame(benchmark::State& state) {
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    game::NavigationManager::setLaunchOverride(game::GameScene::CATVIEW);
    const std::string content = std::string(PAW_SOURCE_DIR) + "/content";
    const char* baselineDir = std::getenv("PAW_ART_BASELINE");
    const bool withBaseline = baselineDir && *baselineDir;
    const fs::path cache = fs::temp_directory_path() / ("paw-cold-sprites-" + std::to_string(::getpid()));
    CatScreen screen(content);
    std::unique_ptr<CatScreen> baseline = withBaseline ? std::make_unique<CatScreen>(baselineDir) : nullptr;
    std::vector<double> cold, warm, base;
    for (auto _ : state) {
        fs::remove_all(cache);
        cold.push_back(firstFrameMs(screen.world, content, cache.string()));
        state.SetIterationTime(cold.back() / 1000.0);
        warm.push_back(firstFrameMs(screen.world, content, cache.string()));
        if (baseline) {
            fs::remove_all(cache);
            base.push_back(firstFrameMs(baseline->world, baselineDir, cache.string()));
        }
    }
    fs::remove_all(cache);
    state.counters["cold_ms"] = median(cold);
    state.counters["warm_ms"] = median(warm);
    state.counters["cold_over_warm"] = median(cold) / std::max(median(warm), 1e-9);
    if (baseline) {
        state.counters["baseline_ms"] = median(base);
        state.counters["cold_over_baseline"] = median(cold) / std::max(median(base), 1e-9);
        state.counters["cold_minus_baseline_ms"] = median(cold) - median(base);
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
}
BENCHMARK(BM_SvgColdStartFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
