// SPDX-License-Identifier: MIT
// The texture cache through the whole cat treatment, drawn every frame on SDL's
// software renderer at two output sizes: the most texture bytes one frame drew
// ("frame_MB_max"), the most the cache held ("cache_MB_max") against its budget
// ("budget_MB"), how many SVG rasterisations that took ("svg_rasterised": each
// first size, and each size made again after it was evicted), and the process's resident set at the end ("rss_MB"; the
// benchmarks run before this one count in it too). Run it alone to read RSS:
//   build/paw_bench --benchmark_filter=TextureCacheCatTreatment/1280
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "bench/support/cat_treatment_script.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/shell/navigation_manager.h"

namespace {

using namespace paw;

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

void BM_TextureCacheCatTreatment(benchmark::State& state) {
    const int w = int(state.range(0)), h = w * 9 / 16;
    const std::string content = std::string(PAW_SOURCE_DIR) + "/content";
    game::NavigationManager::setLaunchOverride(game::GameScene::CATVIEW);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    double frameMax = 0, cacheMax = 0, budget = 0, rasterised = 0;
    for (auto _ : state) {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        World world;
        world.setContent(std::make_shared<Content>(content));
        world.loadSceneNow(1);
        ScriptPlayer player(world);
        player.add(bench::wholeCatTreatment());
        RenderResources resources(content);
        WorldRenderer drawer(renderer, resources);
        while (world.time().time() < bench::kCatTreatmentEnd) {
            player.applyDue();
            world.tick(1.0f / 60.0f);
            drawer.draw(world, w, h);
            frameMax = std::max(frameMax, double(drawer.frameBytes()));
            cacheMax = std::max(cacheMax, double(drawer.cachedBytes()));
        }
        budget = double(drawer.cacheBudget());
        rasterised = double(resources.svgRasterisations());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    game::NavigationManager::setLaunchOverride(std::nullopt);
    state.counters["frame_MB_max"] = frameMax / (1 << 20);
    state.counters["cache_MB_max"] = cacheMax / (1 << 20);
    state.counters["budget_MB"] = budget / (1 << 20);
    state.counters["rss_MB"] = residentMegabytes();
    state.counters["svg_rasterised"] = rasterised;
}
BENCHMARK(BM_TextureCacheCatTreatment)->Arg(1280)->Arg(1920)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
