// SPDX-License-Identifier: MIT
// The four modes entered as a player enters them: the game binary, headless, pressed
// only at the on-screen positions of the buttons (menu_targets.json and
// reception_targets.json, written by the generators with the layout). What happened is
// read back from the trace and the settings store.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"

namespace paw::test {
namespace {

using Player = TapPlayer;

void preset(const ScratchDir& dir, std::map<std::string, int> keys) {
    keys.emplace("PolicyLink", 1);
    keys.emplace("GDPR_Consent", 1);
    keys.emplace("ComingFromSplash", 1);  // the menu plays its entrance and waits for play
    SettingsStore s(dir.file("s.db"));
    for (auto& [k, v] : keys) s.setInt(k, v);
}

GameRun play(const ScratchDir& dir, const Player& player, double seconds, std::uint64_t seed = 1, bool fromSplash = false) {
    std::vector<std::string> args = {"--headless", "--store", dir.file("s.db"), "--script", player.write(dir), "--seconds",
                                     std::to_string(seconds), "--seed", std::to_string(seed)};
    if (!fromSplash) args.insert(args.end(), {"--launch", "MAINMENU"});
    return runGame(args, dir);
}

/// (screen name, time) of every screen shown.
std::vector<std::pair<std::string, double>> shown(const GameRun& run) {
    std::vector<std::pair<std::string, double>> out;
    for (auto& e : run.events("screen")) out.emplace_back(e["name"], e["t"].get<double>());
    return out;
}

double writeTime(const GameRun& run, const std::string& key, int value) {
    for (auto& e : run.events("store")) {
        if (e["key"] == key && e["value"] == value) return e["t"].get<double>();
    }
    return -1;
}

// The menu's entrance ends by 3 s; play opens the modes 4 s after the press.
constexpr double kPlay = 3.5, kModes = 8.0;

TEST(ModesRun, CareerLevelZeroOnAnEmptyStoreLoadsThePandaStepAtFiveSeconds) {
    ScratchDir dir;
    preset(dir, {});
    Player p;
    p.tap(kPlay, "PlayButton").tap(kModes, "CareerModeButton").tap(10.5, "Level0").tap(10.7, "Level1");
    GameRun run = play(dir, p, 16.5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto screens = shown(run);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].first, "PANDAVIEW");
    EXPECT_NEAR(screens[1].second, 10.55 + 5.0, 0.05);
    EXPECT_NEAR(writeTime(run, "LevelPlayID", 19), screens[1].second, 0.02);  // just before the screen
    bool interstitial = false;
    for (auto& e : run.events("step")) {
        if (e["name"] == "AdCalled" && e.value("component", "") == "LevelController") {
            EXPECT_NEAR(e["t"].get<double>(), 10.55 + 0.5, 0.03);
            interstitial = true;
        }
    }
    EXPECT_TRUE(interstitial);
    EXPECT_EQ(writeTime(run, "LevelPlayID", 0), -1) << "the shut level 1 loads nothing";
}

TEST(ModesRun, ProgressSevenOpensZeroToSevenAndAVideoOpensTwelveForGood) {
    ScratchDir dir;
    preset(dir, {{"LevelPlayed", 7}});
    // From the splash, which starts the ads SDK: the menu at 4 s.
    Player p;
    p.tap(4 + kPlay, "PlayButton").tap(4 + kModes, "CareerModeButton");
    p.tap(14.5, "Level8").tap(14.7, "LevelWatchAd12");  // a shut level does nothing; the video opens 12
    p.tap(20.5, "Level12");
    GameRun run = play(dir, p, 26.0, 1, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("CarrerLevel12"), 1);
    for (int level = 8; level <= 11; ++level) EXPECT_FALSE(store.hasKey("CarrerLevel" + std::to_string(level))) << level;
    // Level 12 (career position 13) is the tiger's second stretch, step 16.
    const auto screens = shown(run);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].first, "TIGERVIEW");
    EXPECT_NEAR(screens[1].second, 20.55 + 5.0, 0.05);
    EXPECT_EQ(store.getInt("LevelPlayID"), 16);
}

TEST(ModesRun, PetCareCatArrivesAtTheReceptionAndItsScreenOpensAtNinePointSeven) {
    ScratchDir dir;
    preset(dir, {{"animalNumber", 3}});
    Player p;
    p.tap(kPlay, "PlayButton").tap(kModes, "PetCareModeButton").tap(12.5, "Pet0");
    GameRun run = play(dir, p, 27.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NEAR(writeTime(run, "PetSelected", 0), 12.55, 0.02);
    const auto screens = shown(run);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[1].first, "RECEPTIONView");
    EXPECT_NEAR(screens[1].second, 12.55 + 4.0, 0.05);
    EXPECT_EQ(screens[2].first, "CATVIEW");
    EXPECT_NEAR(screens[2].second - screens[1].second, 9.7, 0.1);
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("animalNumber"), 3) << "pet care leaves the random patient alone";
}

TEST(ModesRun, RandomModeTwiceNeverBringsTheSamePatientAndNeverTheCatFirst) {
    // From an empty store; the home button brings the player back for the second visit.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        ScratchDir dir;
        preset(dir, {});
        Player p;
        // Reception at 12.05; the doors (and the home button) at +6.6.
        p.tap(kPlay, "PlayButton").tap(kModes, "RandomModeButton").tap(19.5, "ReceptionHome");
        // Back on the menu at 19.55, from a screen: the modes 4 s later.
        p.tap(24.0, "RandomModeButton");
        GameRun run = play(dir, p, 28.5, seed);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::vector<int> patients;
        for (auto& e : run.events("store")) {
            if (e["key"] == "animalNumber") patients.push_back(e["value"]);
        }
        ASSERT_EQ(patients.size(), 2u);
        EXPECT_NE(patients[0], 0) << "the first visit ever never brings the cat";
        EXPECT_NE(patients[0], patients[1]);
        for (int n : patients) EXPECT_LT(n, 5) << "no unicorn in random mode";
        const auto screens = shown(run);
        ASSERT_EQ(screens.size(), 4u);
        EXPECT_EQ(screens[2].first, "MAINMENU");
        EXPECT_EQ(screens[3].first, "RECEPTIONView");
    }
}

// Home leaves the reception at any moment after the doors open, the diagnosis card and its
// dimmed backdrop included: for a patient whose screen opens and for a number that names none.
TEST(ModesRun, ReceptionHomeWorksWhileTheDiagnosisCardShows) {
    for (const int pet : {0, 7}) {
        SCOPED_TRACE(pet);
        ScratchDir dir;
        preset(dir, {{"PetCareMode", 1}, {"PetSelected", pet}});
        Player p;
        p.tap(8.0, "ReceptionHome");  // the card is up from 6.2 s; the cat's screen would open at 9.7 s
        GameRun run = runGame({"--headless", "--store", dir.file("s.db"), "--script", p.write(dir), "--seconds", "10.5",
                               "--launch", "RECEPTIONView"},
                              dir);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto screens = shown(run);
        ASSERT_EQ(screens.size(), 2u);
        EXPECT_EQ(screens[1].first, "MAINMENU");
        EXPECT_NEAR(screens[1].second, 8.05, 0.05);
    }
}

TEST(ModesRun, RaceSelectionStoresTheRunnerAtOnceAndLoadsTheRaceSceneAfterFourSeconds) {
    ScratchDir dir;
    preset(dir, {});
    Player p;
    p.tap(kPlay, "PlayButton").tap(kModes, "RacingModeButton").tap(12.5, "Runner4");
    GameRun run = play(dir, p, 17.5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NEAR(writeTime(run, "PetSelectedForRace", 4), 12.55, 0.02);
    std::vector<std::pair<int, double>> scenes;
    for (auto& e : run.events("scene")) scenes.emplace_back(e["index"], e["t"].get<double>());
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].first, 2);
    EXPECT_NEAR(scenes[1].second, 12.55 + 4.0, 0.05);
}

}  // namespace
}  // namespace paw::test
