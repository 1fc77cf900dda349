// SPDX-License-Identifier: MIT
// The race played as a player plays it: the game binary, headless, pressed only at the
// on-screen positions of the race's buttons (race_targets.json, written by its
// generator) and the space bar. What happened is read back from the trace and from
// dumps of the object tree.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"
#include "tests/support/trace_reading.h"

namespace paw::test {
namespace {

/// Launched on the race scene, or (`fromSplash`) started as a player starts the game.
GameRun race(const ScratchDir& dir, const TapPlayer& p, double seconds, bool fromSplash = false) {
    std::vector<std::string> args = {"--headless", "--store", dir.file("s.db"), "--script", p.write(dir),
                                     "--seconds", std::to_string(seconds)};
    if (!fromSplash) args.insert(args.end(), {"--launch", "RACE"});
    return runGame(args, dir);
}

nlohmann::json readDump(const ScratchDir& dir, const std::string& name) {
    std::ifstream in(dir.file(name));
    return nlohmann::json::parse(in);
}

/// The dumped object at a path of names from a root ("RaceHud/PauseBtn"), or null.
const nlohmann::json* node(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* at = nullptr;
    const nlohmann::json* list = dump.contains("roots") ? &dump["roots"] : &dump;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = nullptr;
        for (auto& o : *list) {
            if (o["name"] == name) at = &o;
        }
        if (!at || slash == std::string::npos) return at;
        if (!at->contains("children")) return nullptr;
        list = &(*at)["children"];
        from = slash + 1;
    }
    return at;
}

bool active(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = node(dump, path);
    EXPECT_NE(o, nullptr) << path;
    return o && (*o)["active"].get<bool>();
}

std::vector<double> jumpTimes(const GameRun& run) {
    std::vector<double> out;
    for (auto& e : run.events("animator")) {
        if (e["bool"] == "Jump" && e["value"] == true) out.push_back(e["t"].get<double>());
    }
    return out;
}

double stepTime(const GameRun& run, const std::string& name) {
    for (auto& e : run.events("step")) {
        if (e["name"] == name) return e["t"].get<double>();
    }
    return -1;
}

TEST(RaceRun, CountdownThenJumpsOnlyWhenRunningAndOnTheGround) {
    ScratchDir dir;
    TapPlayer p;
    p.space(0.5);                           // before the start: nothing
    p.tap(1.0, "RacePlayButton");
    p.tap(3.0, "RaceTapArea").tap(3.15, "RaceTapArea");  // the second one is in the air
    p.dump(3.3, "air.json");
    p.tap(4.5, "RacePauseBtn");
    p.space(5.0);                           // paused: nothing
    p.dump(5.2, "paused.json");
    p.tap(5.5, "RaceResumeButton");
    p.space(7.0);
    p.tap(9.0, "RaceJumpButton");
    GameRun run = race(dir, p, 10);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // "Ready" until play; "Set" 0.5 s after it, "Go" 0.35 s later, the run 0.35 s after that.
    const double pressed = 1.05;
    EXPECT_NEAR(stepTime(run, "two"), pressed + 0.5, 0.02);
    EXPECT_NEAR(stepTime(run, "one"), pressed + 0.85, 0.02);
    EXPECT_NEAR(stepTime(run, "zero"), pressed + 1.2, 0.02);

    const std::vector<double> jumps = jumpTimes(run);
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_NEAR(jumps[0], 3.05, 0.02);
    EXPECT_NEAR(jumps[1], 7.0, 0.02);
    EXPECT_NEAR(jumps[2], 9.05, 0.02);

    const nlohmann::json air = readDump(dir, "air.json");
    EXPECT_GT((*node(air, "Main Camera/Runner0"))["position"][1].get<double>(), -190 + 100);
    const nlohmann::json paused = readDump(dir, "paused.json");
    EXPECT_TRUE(active(paused, "RaceHud/PausedPanel"));
    EXPECT_TRUE(active(paused, "Main Camera/Runner0"));
}

TEST(RaceRun, FiveHitsOfferTheSecondLifeFiveMoreEndTheRaceAndRestartGivesItBack) {
    ScratchDir dir;
    TapPlayer p;
    p.tap(1.0, "RacePlayButton");           // never jumps: every hurdle hits
    p.space(24.0).space(25.0);              // a stopped race does not jump behind its panel
    p.tap(26.0, "RacePauseBtn").tap(26.5, "RacePauseBtn");  // nor resume by the hidden pause button
    p.dump(29.0, "offer.json");
    p.tap(30.0, "RaceContinueButton");
    p.dump(31.0, "again.json");
    p.dump(58.0, "end.json");
    p.tap(60.0, "RaceRestartButton");
    p.dump(61.0, "restarted.json");
    GameRun run = race(dir, p, 62);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const double offered = timeOf(run, "store", "key", "SecondLife");
    std::vector<std::pair<int, double>> secondLife;
    for (auto& e : run.events("store")) {
        if (e["key"] == "SecondLife") secondLife.emplace_back(e["value"], e["t"].get<double>());
    }
    ASSERT_EQ(secondLife.size(), 3u);  // 1 at the start, 0 at the fifth hit, 1 after the restart
    EXPECT_EQ(secondLife[1].first, 0);
    EXPECT_GT(secondLife[1].second, 19.0);  // five hits, three seconds apart
    EXPECT_LT(secondLife[1].second, 24.0);
    EXPECT_EQ(secondLife[2].first, 1);
    EXPECT_NEAR(secondLife[2].second, 60.05, 0.05);
    EXPECT_GE(offered, 0);
    EXPECT_TRUE(jumpTimes(run).empty());

    const nlohmann::json offer = readDump(dir, "offer.json");
    EXPECT_TRUE(active(offer, "RaceHud/SecondLifePanel"));
    EXPECT_FALSE(active(offer, "RaceHud/PauseBtn"));
    EXPECT_FALSE(active(offer, "RaceHud/PausedPanel"));
    const nlohmann::json again = readDump(dir, "again.json");
    EXPECT_FALSE(active(again, "RaceHud/SecondLifePanel"));
    EXPECT_TRUE(active(again, "RaceHud/PauseBtn"));
    EXPECT_FALSE(active(again, "RaceHud/EndGamePanel"));  // the bar was refilled: one hit does not end it
    const nlohmann::json end = readDump(dir, "end.json");
    EXPECT_TRUE(active(end, "RaceHud/EndGamePanel"));
    EXPECT_FALSE(active(end, "RaceHud/SecondLifePanel"));
    const nlohmann::json restarted = readDump(dir, "restarted.json");
    EXPECT_TRUE(active(restarted, "RaceHud/StartGamePanel"));
    EXPECT_FALSE(active(restarted, "RaceHud/EndGamePanel"));
    int scenes = 0;
    for (auto& e : run.events("scene")) scenes += e["index"] == 2 ? 1 : 0;
    EXPECT_EQ(scenes, 2);
}

TEST(RaceRun, FromTheMenuPausesAskForAdsAndHomeLeavesThroughTheSplash) {
    // From the splash, which starts the ads: the menu at 4 s, the race scene at 20.55 s.
    ScratchDir dir;
    {
        SettingsStore s(dir.file("s.db"));
        for (const char* k : {"PolicyLink", "GDPR_Consent", "ComingFromSplash"}) s.setInt(k, 1);
    }
    TapPlayer p;
    p.tap(7.5, "PlayButton").tap(12.0, "RacingModeButton").tap(16.5, "Runner4");
    p.tap(21.5, "RacePlayButton");
    p.tap(24.0, "RacePauseBtn").tap(28.0, "RaceResumeButton");  // each shows a 3 s interstitial
    p.dump(29.0, "race.json");
    p.tap(32.0, "RaceHomeButton");
    p.dump(50.0, "home.json");
    GameRun run = race(dir, p, 51, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json inRace = readDump(dir, "race.json");
    EXPECT_TRUE(active(inRace, "Main Camera/Runner4"));
    EXPECT_FALSE(active(inRace, "Main Camera/Runner0"));

    int justStatic = 0;
    for (auto& e : run.events("ad")) {
        const double t = e["t"].get<double>();
        if (t > 23.9 && t < 28.2 && e["op"] == "call" && e["placement"] == "JustStatic") ++justStatic;
    }
    EXPECT_EQ(justStatic, 2) << "one interstitial request at each press of the toggle";

    std::vector<std::pair<int, double>> scenes;
    for (auto& e : run.events("scene")) scenes.emplace_back(e["index"], e["t"].get<double>());
    ASSERT_GE(scenes.size(), 5u);  // splash, game, race, splash, game
    EXPECT_EQ(scenes[2].first, 2);
    EXPECT_EQ(scenes[3].first, 0);
    EXPECT_NEAR(scenes[3].second, 32.05, 0.05);
    EXPECT_EQ(scenes[4].first, 1);
    // The game scene's singletons are made afresh: one of each, alive on the menu.
    const nlohmann::json home = readDump(dir, "home.json");
    EXPECT_EQ(home["scene"], 1);
    for (const char* name : {"GameManager", "NavigationManager", "SoundManager", "ParticleManager", "AdsManagerSplash"}) {
        int n = 0;
        for (auto& r : home["roots"]) n += r["name"] == name ? 1 : 0;
        EXPECT_EQ(n, 1) << name;
    }
}

}  // namespace
}  // namespace paw::test
