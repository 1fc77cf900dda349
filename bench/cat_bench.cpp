// How much faster than real time the whole cat treatment plays headless: the five
// stretches, the food and the treatment card, driven by the end-to-end player
// scripts (tests/e2e/scripts/cat_*.jsonl). Measured twice: the game loop alone, in
// this process, and the game binary as a test runs it (start-up, content, store and
// trace included). The "x_realtime" counter is game seconds per wall-clock second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"
#include "engine/store/settings.h"
#include "game/shell/navigation_manager.h"

namespace {

using namespace paw;

const std::string kSource = PAW_SOURCE_DIR;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kEnd = 73.0;  // the last next button has been pressed

// Stretch scripts and when each starts (as in the end-to-end test of the whole treatment).
const std::pair<const char*, double> kParts[] = {{"cat_rattrap", 3.0}, {"cat_leaves", 9.0}, {"cat_thorns", 18.0},
                                                 {"cat_rash", 33.0},   {"cat_food", 57.5},  {"cat_card", 60.0}};

std::vector<ScriptAction> wholeTreatment() {
    std::vector<ScriptAction> all;
    for (auto& [name, offset] : kParts) {
        for (ScriptAction a : loadScript(kSource + "/tests/e2e/scripts/" + name + ".jsonl")) {
            a.at += offset;
            all.push_back(a);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.at < b.at; });
    return all;
}

void BM_WholeCatTreatmentInProcess(benchmark::State& state) {
    const std::vector<ScriptAction> script = wholeTreatment();
    auto content = std::make_shared<Content>(kSource + "/content");
    game::NavigationManager::setLaunchOverride(game::GameScene::CATVIEW);
    double gameSeconds = 0;
    for (auto _ : state) {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        Trace::get().clearRecent();
        World w;
        w.setContent(content);
        w.loadSceneNow(1);
        ScriptPlayer player(w);
        player.add(script);
        while (w.time().time() < kEnd) {
            player.applyDue();
            w.tick(kFrame);
        }
        gameSeconds += w.time().time();
        const auto& events = Trace::get().recent();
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
BENCHMARK(BM_WholeCatTreatmentInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string siblingBinary() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "pawclinic";
    buf[n] = 0;
    return (std::filesystem::path(buf).parent_path() / "pawclinic").string();
}

void BM_WholeCatTreatmentBinary(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("cat_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "play.jsonl");
        for (const ScriptAction& a : wholeTreatment()) {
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
                    continue;
            }
            out << j.dump() << '\n';
        }
    }
    const std::string cmd = "cd '" + dir.string() + "' && rm -f s.db* && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                            siblingBinary() +
                            "' --headless --launch CATVIEW --store s.db --script play.jsonl --trace t.jsonl --seconds " +
                            std::to_string(kEnd) + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the game binary failed");
            break;
        }
    }
    fs::remove_all(dir);
    state.counters["x_realtime"] =
        benchmark::Counter(kEnd * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeCatTreatmentBinary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
