// SPDX-License-Identifier: MIT
// The race, headless and in-process, with an autopilot that jumps each hurdle as it
// comes (and takes the second life again whenever the race stops, so it runs on).
//   BM_RaceFrame: one frame of a running race, against one idle frame of the game
//     scene measured in the same run ("ratio"), with heap allocations per frame.
//   BM_RaceThirtyMinutes: 30 minutes of game time; the live object count and the
//     resident memory over the first minute against the last ("objects_ratio",
//     "rss_ratio": flat is 1 or below).
//   build/paw_bench --benchmark_filter=Race
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench/support/alloc_counter.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "game/racing/game_play_manager.h"
#include "game/racing/race_parts.h"
#include "game/shell/pref_keys.h"

namespace {

using namespace paw;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

std::size_t countObjects(const GameObject& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
    return n;
}

std::size_t liveObjects(const World& w) {
    std::size_t n = 0;
    for (GameObject* r : w.roots()) n += countObjects(*r);
    return n;
}

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// A race on the generated scene, started and kept running.
struct RaceAutopilot {
    World world{1};
    game::GamePlayManager* gm = nullptr;
    game::PlayerScript* runner = nullptr;

    RaceAutopilot() {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        world.setContent(std::make_shared<Content>(kContent));
        world.loadSceneNow(2);
        world.tick(kFrame);
        gm = world.find("GamePlayManager")->getComponent<game::GamePlayManager>();
        runner = gm->runner()->getComponent<game::PlayerScript>();
        gm->StartGamePlay();
    }

    void frame() {
        if (gm->stopped()) {
            Settings::get().setInt(game::keys::kSecondLife, 1);
            gm->ResumeGamePlay();
        }
        const float x = runner->gameObject()->position().x;
        for (const auto& root : world.rootObjects()) {  // no copy: the autopilot allocates nothing
            const GameObject* r = root.get();
            if (r->tag() != "Hurdle" || r->destroyRequested()) continue;
            const float ahead = r->position().x - x;
            if (ahead > 0 && ahead < 260) gm->jumpPlayer();
        }
        world.tick(kFrame);
    }
};

void BM_RaceFrame(benchmark::State& state) {
    Trace::get().setEnabled(false);
    // The baseline: idle frames of the game scene, in this run.
    double idleSeconds = 0;
    constexpr int kIdleFrames = 2000;
    {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        World idle(1);
        idle.setContent(std::make_shared<Content>(kContent));
        idle.loadSceneNow(1);
        for (int i = 0; i < 120; ++i) idle.tick(kFrame);
        const auto t0 = Clock::now();
        for (int i = 0; i < kIdleFrames; ++i) idle.tick(kFrame);
        idleSeconds = std::chrono::duration<double>(Clock::now() - t0).count() / kIdleFrames;
    }
    RaceAutopilot race;
    for (int i = 0; i < 60 * 40; ++i) race.frame();  // past the countdown and the first animals
    const long allocs0 = bench::allocations();
    const auto t0 = Clock::now();
    for (auto _ : state) race.frame();
    const double n = double(state.iterations());
    const double raceSeconds = std::chrono::duration<double>(Clock::now() - t0).count() / n;
    state.counters["allocs/frame"] = double(bench::allocations() - allocs0) / n;
    state.counters["idle_us"] = idleSeconds * 1e6;
    state.counters["ratio"] = idleSeconds > 0 ? raceSeconds / idleSeconds : 0;
    Trace::get().setEnabled(true);
}
BENCHMARK(BM_RaceFrame);

void BM_RaceThirtyMinutes(benchmark::State& state) {
    Trace::get().setEnabled(false);
    for (auto _ : state) {
        RaceAutopilot race;
        std::size_t firstMax = 0, lastMax = 0, peak = 0;
        double firstRss = 0, lastRss = 0;
        const int minutes = 30, perMinute = 60 * 60;
        for (int m = 0; m < minutes; ++m) {
            std::size_t most = 0;
            for (int f = 0; f < perMinute; ++f) {
                race.frame();
                if (f % 30 == 0) most = std::max(most, liveObjects(race.world));
            }
            peak = std::max(peak, most);
            if (m == 1) {  // the first full minute of running (the first holds the countdown)
                firstMax = most;
                firstRss = residentMB();
            }
            if (m == minutes - 1) {
                lastMax = most;
                lastRss = residentMB();
            }
        }
        state.counters["objects_min2"] = double(firstMax);
        state.counters["objects_min30"] = double(lastMax);
        state.counters["objects_peak"] = double(peak);
        state.counters["objects_ratio"] = firstMax ? double(lastMax) / double(firstMax) : 0;
        state.counters["rss_MB_min2"] = firstRss;
        state.counters["rss_MB_min30"] = lastRss;
        state.counters["rss_ratio"] = firstRss > 0 ? lastRss / firstRss : 0;
        state.counters["coins"] = Settings::get().getInt(game::keys::kPlayerXP);
        state.counters["camera_x"] = race.gm->MainCamera->position().x;
    }
    Trace::get().setEnabled(true);
}
BENCHMARK(BM_RaceThirtyMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
