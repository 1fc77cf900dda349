// SPDX-License-Identifier: MIT
// The tiger's and the unicorn's baths played as a player plays them: the game binary,
// headless, driven only by pointer drags and clicks at the positions of the objects on
// the screen (tests/e2e/scripts/tiger_*, unicorn_*, bath_*.jsonl, written by the bath
// generator; times counted from the moment each stretch's tool is ready). The long rubs
// and washes are generated there, one pointer move every other frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/store/settings_store.h"
#include "game/treatment/career_table.h"
#include "tests/support/screen_targets.h"
#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

const std::vector<Part> kTeethHalf = {{"tiger_mirror", 1.5}, {"tiger_picker", 4.3}, {"tiger_brush", 10.5}};
// The bath half as the whole tiger treatment reaches it (the lotion bottle is ready at 22.4 s).
std::vector<Part> bathHalf(const char* sponge, double lotionAt, double showerAt) {
    return {{"bath_lotion", lotionAt}, {sponge, lotionAt + 5.2}, {"bath_shower", showerAt}, {"bath_towel", showerAt + 10.0}};
}
const std::vector<Part> kTigerBath = bathHalf("tiger_sponge", 23.0, 47.2);
constexpr double kTigerCompleted = 61.6;

const std::vector<std::string> kTeethSteps = {
    "SetViewContents",   "mirrorComesInn",     "mirrorListenerOn",     "teethPopupOpen",   "dirtPickeComesInn",
    "dirtPickerListenerOn", "dirtPickerGoesOut", "toothBrushComesInn", "toothBrushListenerOn", "toothBrushGoesOut",
    "bubblesOff",        "popupClose",         "mirrorGoesOut"};
const std::vector<std::string> kBathSteps = {
    "lotionBottleComesInn", "lotionBottleListenerOn", "bottleRotate",   "shampooActive",  "bottleAgainRotate",
    "bottleGoesEndPoint",   "lotionBottleGoesOut",    "spongeComesInn", "spongeListenerOn", "spongeGoesOut",
    "showerComesInn",       "showerListenerOn",       "showerGoesOut",  "tubGoesOutside", "towelComesInn",
    "towelListenerOn",      "towelGoesOut",           "toolsCompleted"};
const std::vector<std::string> kCardSteps = {"popupActive", "treatmentTextAppear", "treatMentStamp", "treamentParticleAppear",
                                             "nextButtonActive", "blackScreenActive", "newUnicornComes", "cameraButtonActive",
                                             "lastNextButtonActive"};

TEST(BathTreatment, TheTigerInPetCareAndRandomModeHasTheWholeBathAndEndsOnThePanel) {
    struct Case {
        const char* name;
        std::map<std::string, int> flags;
        int animalPlayedAfter, xpAfter;
        bool opensNextPet;
    };
    const Case cases[] = {
        {"pet care, the tiger next in line", {{"PetCareMode", 1}, {"AnimalPlayed", 3}, {"PetSelected", 3}, {"PlayerXP", 100}}, 4, 5100, true},
        {"pet care, pets already further", {{"PetCareMode", 1}, {"AnimalPlayed", 5}, {"PetSelected", 3}, {"PlayerXP", 100}}, 5, 5100, true},
        {"random mode", {{"RandomMode", 1}, {"AnimalPlayed", 3}, {"PlayerXP", 100}}, 3, 10100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        std::vector<Part> parts = kTeethHalf;
        parts.insert(parts.end(), kTigerBath.begin(), kTigerBath.end());
        parts.push_back({"bath_panel_home", kTigerCompleted + 1.0});
        GameRun run = playTreatment(dir, "TIGERVIEW", parts, c.flags, kTigerCompleted + 2.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto s = steps(run);
        EXPECT_TRUE(inOrder(s, kTeethSteps + kBathSteps));
        for (const char* once : {"dirtPickerGoesOut", "spongeGoesOut", "showerGoesOut", "towelGoesOut", "toolsCompleted"}) {
            EXPECT_EQ(countOf(s, once), 1) << once;
        }
        EXPECT_FALSE(contains(s, "popupActive")) << "the panel, not the card";
        EXPECT_TRUE(inOrder(logs(run), {"value of dirt counter is1", "value of dirt counter is2", "Level1 Done", "Level2 Done",
                                        "Level3 Done"}));
        // The lotion bottle comes 1 s after the mirror starts to leave.
        EXPECT_NEAR(timeOf(run, "step", "name", "lotionBottleComesInn") - timeOf(run, "step", "name", "mirrorGoesOut"), 1.0, 0.02);
        const auto loops = run.events("loop");
        ASSERT_FALSE(loops.empty());
        EXPECT_FALSE(loops.back()["on"].get<bool>()) << "no loop left running";
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"TIGERVIEW", "MAINMENU"}));

        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("AnimalPlayed"), c.animalPlayedAfter);
        EXPECT_EQ(store.getInt("PlayerXP"), c.xpAfter);
        EXPECT_EQ(store.hasKey("Animal4"), c.opensNextPet) << "pet care opens the pet after the chosen one";
        EXPECT_FALSE(store.hasKey("LevelPlayed"));
    }
}

/// Pet care from the menu: play, the pet-care mode, the pet at `pet`, then the reception
/// brings the patient; the treatment's parts start when its screen is due (`screenAt`).
GameRun playFromTheMenu(const ScratchDir& dir, const std::string& pet, double screenAt, std::vector<Part> parts,
                        std::map<std::string, int> keys, double seconds) {
    for (Part& p : parts) p.at += screenAt;
    std::string treatment;
    {
        std::ifstream in(dir.file(compose(dir, parts)));
        std::stringstream ss;
        ss << in.rdbuf();
        treatment = ss.str();
    }
    TapPlayer taps;
    taps.tap(3.5, "PlayButton").tap(8.0, "PetCareModeButton").tap(12.5, pet);
    std::ifstream in(dir.file(taps.write(dir)));
    std::stringstream all;
    all << in.rdbuf() << treatment;  // the taps end before the treatment's first line
    dir.write("route.jsonl", all.str());
    keys.emplace("PolicyLink", 1);
    keys.emplace("GDPR_Consent", 1);
    keys.emplace("ComingFromSplash", 1);
    {
        SettingsStore s(dir.file("s.db"));
        for (auto& [k, v] : keys) s.setInt(k, v);
    }
    return runGame({"--headless", "--launch", "MAINMENU", "--store", dir.file("s.db"), "--script", "route.jsonl", "--seconds",
                    std::to_string(seconds)},
                   dir);
}

TEST(BathTreatment, ThroughTheReceptionBothAnimalsAreBathedInPetCare) {
    struct Case {
        const char* pet;
        const char* screen;
        std::vector<Part> parts;
        double completed;
        int animalPlayed, animalPlayedAfter, xpAfter;
    };
    std::vector<Part> tiger = kTeethHalf;
    tiger.insert(tiger.end(), kTigerBath.begin(), kTigerBath.end());
    tiger.push_back({"bath_panel_home", kTigerCompleted + 1.0});
    auto unicorn = bathHalf("unicorn_sponge", 2.3, 18.3);
    unicorn.push_back({"bath_card", 32.7});
    const Case cases[] = {{"Pet3", "TIGERVIEW", tiger, kTigerCompleted + 2.0, 3, 4, 5100},
                          {"Pet5", "UNICORNVIEW", unicorn, 32.7 + 13.0, 5, 6, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ScratchDir dir;
        constexpr double kScreenAt = 26.25;  // the pet is picked at 12.55 s; the reception takes 13.7 s
        GameRun run = playFromTheMenu(dir, c.pet, kScreenAt, c.parts, {{"AnimalPlayed", c.animalPlayed}, {"PlayerXP", 100}},
                                      kScreenAt + c.completed);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto screens = run.screens();
        ASSERT_GE(screens.size(), 3u);
        EXPECT_EQ(screens[1], "RECEPTIONView");
        EXPECT_EQ(screens[2], c.screen);
        EXPECT_NEAR(timeOf(run, "screen", "name", c.screen), kScreenAt, 0.1);
        EXPECT_TRUE(inOrder(steps(run), kBathSteps));
        EXPECT_EQ(screens.back(), "MAINMENU");
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("AnimalPlayed"), c.animalPlayedAfter);
        EXPECT_EQ(store.getInt("PlayerXP"), c.xpAfter);
    }
}

TEST(BathTreatment, EachTigerCareerLevelPlaysItsHalfAndEndsThroughTheCareerTable) {
    struct Level {
        int levelId, played;
        std::vector<Part> parts;
        double leaveAt;
        const char* firstStep;
        const char* endLine;
    };
    const Level levels[] = {
        {15, 4, kTeethHalf, 21.5, "mirrorComesInn", "Level1 Done"},
        // The bath half starts at the lotion bottle, ready at 1.5 s.
        {16, 12, bathHalf("tiger_sponge", 2.0, 26.3), 41.5, "lotionBottleComesInn", "Level3 Done"},
        // A replay of the teeth: paid, but no progress.
        {15, 16, kTeethHalf, 21.5, "mirrorComesInn", "Level1 Done"},
    };
    for (const Level& lv : levels) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(lv.levelId) + ", LevelPlayed " + std::to_string(lv.played));
        ScratchDir dir;
        auto parts = lv.parts;
        parts.push_back({"bath_panel_home", lv.leaveAt});
        GameRun run = playTreatment(dir, "TIGERVIEW", parts,
                                    {{"CareerMode", 1}, {"LevelPlayID", lv.levelId}, {"LevelPlayed", lv.played}, {"PlayerXP", 100}},
                                    lv.leaveAt + 1.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const int position = game::careerPosition(lv.levelId);
        const int after = lv.played + 1 == position ? position : lv.played;
        // The entrance runs the side table's step directly, so the level's first tool is
        // the first step after the screen's set-up.
        const auto s = steps(run);
        const auto set = std::find(s.begin(), s.end(), "SetViewContents");
        ASSERT_TRUE(set != s.end() && set + 1 != s.end());
        EXPECT_EQ(*(set + 1), lv.firstStep);
        const double end = timeOf(run, "log", "text", lv.endLine);
        ASSERT_GT(end, 0) << lv.endLine;
        EXPECT_LT(end, lv.leaveAt);
        const char* endStep = "";
        for (const game::CareerLevel& row : game::kCareerTable) {
            if (row.levelId == lv.levelId) endStep = row.endStep;
        }
        EXPECT_NEAR(timeOf(run, "step", "name", endStep), end, 1e-6) << endStep;
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"TIGERVIEW", "MAINMENU"}));
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("LevelPlayed"), after);
        EXPECT_EQ(store.getInt("PlayerXP"), 600) << "a career level pays 500 on leaving";
        if (lv.levelId == 16) {
            EXPECT_FALSE(contains(steps(run), "mirrorComesInn")) << "the teeth half is skipped";
        }
    }
}

TEST(BathTreatment, TheUnicornInPetCareHasTheBathHalfThenTheCardAndPaysNothing) {
    ScratchDir dir;
    // The lotion bottle is ready 1.8 s after the start; the sponge's 250 strokes end sooner.
    auto parts = bathHalf("unicorn_sponge", 2.3, 18.3);
    constexpr double kCompleted = 32.7;
    parts.push_back({"bath_card", kCompleted});
    GameRun run = playTreatment(dir, "UNICORNVIEW", parts, {{"PetCareMode", 1}, {"AnimalPlayed", 5}, {"PlayerXP", 100}},
                                kCompleted + 13.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto s = steps(run);
    EXPECT_TRUE(inOrder(s, std::vector<std::string>{"SetViewContents"} + kBathSteps + kCardSteps));
    EXPECT_FALSE(contains(s, "mirrorComesInn")) << "the teeth half is the tiger's";
    EXPECT_NEAR(timeOf(run, "step", "name", "lotionBottleComesInn") - timeOf(run, "step", "name", "SetViewContents"), 1.0, 0.02);
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"UNICORNVIEW", "MAINMENU"}));

    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("AnimalPlayed"), 6);
    EXPECT_EQ(store.getInt("PlayerXP"), 100) << "the unicorn pays no coins";
}

TEST(BathTreatment, TheUnicornInCareerModeEndsItsBathLevelAsTheTigerDoes) {
    // No navigation opens the unicorn in career mode, but a launch and a store can: its
    // bath level ends on the panel (it used to wait for ever).
    ScratchDir dir;
    auto parts = bathHalf("unicorn_sponge", 2.0, 18.0);
    parts.push_back({"bath_panel_home", 34.0});
    GameRun run = playTreatment(dir, "UNICORNVIEW", parts, {{"CareerMode", 1}, {"LevelPlayID", 16}, {"LevelPlayed", 12}}, 35.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(inOrder(steps(run), kBathSteps));
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"UNICORNVIEW", "MAINMENU"}));
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("LevelPlayed"), 13);
}

}  // namespace
}  // namespace paw::test
