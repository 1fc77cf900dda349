// SPDX-License-Identifier: MIT
#include "bench/support/treatment_bench.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/support/spawn.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "game/shell/navigation_manager.h"

namespace paw::bench {

namespace {

const std::string kSource = PAW_SOURCE_DIR;
constexpr float kFrame = 1.0f / 60.0f;

// Merges the stretch scripts into one timeline: each action is shifted by its part's offset, then
// all are sorted by time. The sort is stable, so actions at the same moment keep the order they
// were loaded in.
std::vector<ScriptAction> wholeTreatment(const Treatment& t) {
    std::vector<ScriptAction> all;
    for (auto& [name, offset] : t.parts) {
        for (ScriptAction a : loadScript(kSource + "/tests/e2e/scripts/" + name + ".jsonl")) {
            a.at += offset;
            all.push_back(a);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.at < b.at; });
    return all;
}

}  // namespace

std::string siblingBinary(const std::string& name) {
    char buf[4096];
    // readlink adds no terminator, so one byte is kept free for the zero written below. If the
    // link can't be read, the bare name is returned, which then resolves against the working
    // directory.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return name;
    buf[n] = 0;
    return (std::filesystem::path(buf).parent_path() / name).string();
}

void runInProcess(benchmark::State& state, const Treatment& t) {
    const std::vector<ScriptAction> script = wholeTreatment(t);
    // Loaded once and shared by every pass, so reading the content is not part of the measured
    // loop.
    auto content = std::make_shared<Content>(kSource + "/content");
    // This setting outlives the function, so it is made before any scene loads and cleared after
    // the loop, also when a failed pass breaks out.
    game::NavigationManager::setLaunchOverride(t.screen);
    double gameSeconds = 0;
    for (auto _ : state) {
        // A new in-memory store for each pass, so progress saved by one treatment can't change the
        // next.
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        // The finish check below searches the recent events; without this, the MAINMENU event of
        // an earlier pass could make a stuck one look finished.
        Trace::get().clearRecent();
        World w;
        w.setContent(content);
        w.loadSceneNow(1);
        ScriptPlayer player(w);
        player.add(script);
        while (w.time().time() < t.end) {
            // Due actions go in before the tick, so the frame that follows already sees them. Time
            // advances by a fixed 1/60 s with no waiting, so 60 game seconds take about 3600
            // ticks, as fast as the machine can run them.
            player.applyDue();
            w.tick(kFrame);
        }
        gameSeconds += w.time().time();
        const auto& events = Trace::get().recent();
        // A script that gets stuck would still reach t.end and yield a plausible speed, so the run
        // counts only if the main menu was shown.
        const bool finished =
            std::any_of(events.begin(), events.end(), [](auto& e) { return e["ev"] == "screen" && e["name"] == "MAINMENU"; });
        if (!finished) {
            state.SkipWithError("the treatment did not reach the main menu");
            break;
        }
    }
    game::NavigationManager::setLaunchOverride(std::nullopt);
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void runBinary(benchmark::State& state, const Treatment& t) {
    namespace fs = std::filesystem;
    // The launch name and process id keep the folders of different treatments and simultaneous
    // runs apart.
    const fs::path dir = fs::temp_directory_path() / (std::string("treatment_bench_") + t.launchName + "_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        // The enclosing block closes the stream, so the script is fully on disk before the game is
        // started.
        std::ofstream out(dir / "play.jsonl");
        for (const ScriptAction& a : wholeTreatment(t)) {
            nlohmann::json j{{"at", a.at}};
            switch (a.kind) {
                case ScriptAction::Kind::pointer:
                    j["pointer"] = a.phase, j["x"] = a.point.x, j["y"] = a.point.y;
                    break;
                case ScriptAction::Kind::drag:
                    j["drag"] = a.object, j["to"] = a.toObject, j["duration"] = a.duration;
                    break;
                case ScriptAction::Kind::click:
                    j["click"] = a.object;
                    break;
                default:
                    // Continues the loop over the actions, skipping the write below, so kinds
                    // other than these three are left out of the script file.
                    continue;
            }
            out << j.dump() << '\n';
        }
    }
    // Exec'd directly, the old store removed before the clock starts: only the game is timed.
    // The cache folder is the benchmark's own, the content noted as checked by an untimed
    // --validate first, as on a player's starts after a first long enough session.
    const std::vector<std::pair<std::string, std::string>> env{
        {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_CACHE_HOME", (dir / "cache").string()}};
    // On failure there is no early return: after SkipWithError the loop below runs no passes, and
    // control falls through to the clean-up.
    if (!spawnAndWait({siblingBinary("pawclinic"), "--validate"}, env).ok) state.SkipWithError("the content is not sound");
    const std::vector<std::string> argv{siblingBinary("pawclinic"), "--headless", "--launch", t.launchName,
                                        "--store", (dir / "s.db").string(), "--script", (dir / "play.jsonl").string(),
                                        "--trace", (dir / "t.jsonl").string(), "--seconds", std::to_string(t.end)};
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The WAL and shared-memory files belong to the database and must go with it, or old state
        // could meet a new store. Removing a file that does not exist is no error, which covers
        // the first pass.
        for (const char* f : {"s.db", "s.db-wal", "s.db-shm"}) fs::remove(dir / f);
        state.ResumeTiming();
        const SpawnResult r = spawnAndWait(argv, env);
        if (!r.ok) {
            state.SkipWithError("the game binary failed");
            break;
        }
        wallSeconds += r.seconds;
        // Reports the child's own duration, which takes effect when the benchmark is registered
        // with manual time.
        state.SetIterationTime(r.seconds);
    }
    fs::remove_all(dir);
    // For example, 10 passes of a 73 s treatment in 20 s of wall time give 36.5. The test avoids
    // dividing by zero when no pass succeeded.
    state.counters["x_realtime"] = wallSeconds > 0 ? t.end * static_cast<double>(state.iterations()) / wallSeconds : 0.0;
}

}  // namespace paw::bench
