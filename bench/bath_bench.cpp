// SPDX-License-Identifier: MIT
// The busiest screen of the game: the tiger's bath with a full sponge pass of soap
// bubbles alive (500, the most the bath ever holds) and the background bubbles rising.
//   BM_BathFrameFullSponge   update + draw of one frame at 1280x720 on SDL's software
//                            renderer; "ratio" is that time over a raw blit of the same
//                            textures at the same sizes, measured in the same run;
//                            "budget_used" is the frame's share of 1/60 s.
//   BM_BathSpongeRubFrame    one frame while the sponge rubs (a stroke, a bubble shown);
//                            "allocs_per_frame" counts heap allocations.
//   BM_BathLeftOpen30Min     30 minutes of game time with the bath left open: objects and
//                            heap allocations outstanding at 1 and at 30 minutes.
//   build/paw_bench --benchmark_filter=Bath
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/support/alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/render_resources.h"
#include "engine/render/world_renderer.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/animals/tiger/tiger_view.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"

namespace {

using namespace paw;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

int countObjects(const GameObject& o) {
    int n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
    return n;
}
int countObjects(const World& w) {
    int n = 0;
    for (const auto& r : w.rootObjects()) n += countObjects(*r);
    return n;
}

/// The tiger's bath, in career level 16 (it starts at the lotion bottle).
struct Bath {
    World world;
    game::TigerView* screen = nullptr;

    Bath() {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        Settings::get().setInt("CareerMode", 1);
        Settings::get().setInt("LevelPlayID", 16);
        game::NavigationManager::setLaunchOverride(game::GameScene::TIGERVIEW);
        world.setContent(std::make_shared<Content>(kContent));
        world.loadSceneNow(1);
        run(1.0);
        screen = world.findObjectOfType<game::TigerView>();
    }
    ~Bath() { game::NavigationManager::setLaunchOverride(std::nullopt); }

    void run(double seconds) {
        const double end = world.time().time() + seconds;
        while (world.time().time() < end) world.tick(kFrame);
    }
    /// One sponge stroke this frame, at a point that walks round the body.
    void stroke(int k) {
        if (auto* gm = game::GameManager::instance()) {
            gm->contact.point = {-200.0f + float((k * 37) % 400), -150.0f + float((k * 53) % 160)};
        }
        screen->onCollisionWithSponge();
        world.tick(kFrame);
    }
    void fullSpongePass() {
        for (int k = 0; k < screen->bath().spongeGoal; ++k) stroke(k);
    }
};

/// Resident memory of this process, in MB.
double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * 4096.0 / (1 << 20);
}

double seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

void BM_BathFrameFullSponge(benchmark::State& state) {
    const int w = 1280, h = 720;
    Bath bath;
    bath.fullSpongePass();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        RenderResources resources(kContent);
        WorldRenderer drawer(renderer, resources);
        drawer.setOutputSurface(surface);
        std::vector<WorldRenderer::DrawRecord> frame;
        drawer.recordDraws(&frame);
        for (int i = 0; i < 60; ++i) {
            bath.world.tick(kFrame);
            drawer.draw(bath.world, w, h);
        }
        double total = 0, blit = 0;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            bath.world.tick(kFrame);
            drawer.draw(bath.world, w, h);
            SDL_RenderFlush(renderer);
            const double d = seconds(t0);
            // The baseline: the same textures at the same sizes, copied straight.
            const auto t1 = Clock::now();
            SDL_RenderClear(renderer);
            for (const auto& r : frame) {
                if (r.texture) SDL_RenderCopy(renderer, r.texture, nullptr, &r.rect);
                else SDL_RenderFillRect(renderer, &r.rect);
            }
            SDL_RenderFlush(renderer);
            blit += seconds(t1);
            total += d;
            state.SetIterationTime(d);
        }
        const double n = double(state.iterations());
        state.counters["bubbles"] = double(bath.screen->spawner()->alive());
        state.counters["blit_ms"] = blit / n * 1000;
        state.counters["ratio"] = blit > 0 ? total / blit : 0;
        state.counters["budget_used"] = total / n / kFrame;
        state.counters["draws"] = double(frame.size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BathFrameFullSponge)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BathSpongeRubFrame(benchmark::State& state) {
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Bath bath;
        for (int k = 0; k < 10; ++k) bath.stroke(k);  // the first strokes settle the containers
        state.ResumeTiming();
        const long before = paw::bench::allocations();
        for (int k = 10; k < bath.screen->bath().spongeGoal - 1; ++k) bath.stroke(k);
        allocs += paw::bench::allocations() - before;
        frames += bath.screen->bath().spongeGoal - 11;
    }
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_BathSpongeRubFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BathLeftOpen30Min(benchmark::State& state) {
    for (auto _ : state) {
        Bath bath;
        bath.run(60.0);
        const int objectsAt1 = countObjects(bath.world);
        const long allocsAt1 = paw::bench::allocations();
        const double rssAt1 = residentMB();
        bath.run(29 * 60.0);
        state.counters["objects_1min"] = objectsAt1;
        state.counters["objects_30min"] = countObjects(bath.world);
        state.counters["rss_MB_1min"] = rssAt1;
        state.counters["rss_MB_30min"] = residentMB();
        state.counters["allocs_per_min_after_1min"] = double(paw::bench::allocations() - allocsAt1) / 29.0;
    }
}
BENCHMARK(BM_BathLeftOpen30Min)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
