// SPDX-License-Identifier: MIT
// The panda screen played as a player plays it: the game binary, headless, driven
// only by pointer drags and clicks at the positions of the objects on the screen.
// Each part has its own script (tests/e2e/scripts/panda_*.jsonl, times counted from
// the moment its tool is ready); a run strings them together at fixed offsets.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/settings_store.h"
#include "game/treatment/career_table.h"
#include "tests/support/screen_targets.h"
#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

// When each part's tool is ready, with some slack, in a whole treatment.
const std::vector<Part> kWholeTreatment = {{"panda_scan", 2.0},      {"panda_bones", 7.5},   {"panda_bandages", 16.7},
                                           {"panda_medicine", 22.1}, {"panda_food", 25.8}};
constexpr double kCompleted = 28.4;  // toolsCompleted, 2 s after the bite

const std::vector<std::string> kTreatmentSteps = {
    "SetViewContents",        "sideTablePositioning",     "xrayMachineListenerOn", "xrayMachineShake",
    "bonesPopupActive",       "bonesPopupClose",          "headBandageComesInn",   "headBandageListenerOn",
    "armBandageComesInn",     "ArmBandageListenerOn",     "medicineTrayComesInn",  "makingMedicineListenerOn",
    "scaleOutMedicine",       "medicineTrayGoesout",      "eatingItemsComesInn",   "eatingItemHand",
    "eatingItemGoesBack",     "toolsCompleted"};
const std::vector<std::string> kCardSteps = {"popupActive",       "treatmentTextAppear", "treatMentStamp",
                                             "treamentParticleAppear", "nextButtonActive", "pandaBandgeGoesOut",
                                             "blackScreenActive", "newPandaComes",       "cameraButtonActive",
                                             "lastNextButtonActive"};
const std::vector<std::string> kBones = {"boneCounter 1", "boneCounter 2", "boneCounter 3", "boneCounter 4", "boneCounter 5"};

TEST(PandaTreatment, PetCareAndRandomPlayTheWholeTreatmentAndEndOnThePanel) {
    struct Case {
        const char* name;
        std::map<std::string, int> flags;
        int animalPlayedAfter;
        int xpAfter;
        bool opensPet;  // "Animal" + ("PetSelected" + 1)
    };
    const Case cases[] = {
        {"pet care, the panda next in line", {{"PetCareMode", 1}, {"AnimalPlayed", 4}, {"PetSelected", 4}, {"PlayerXP", 100}}, 5, 5100, true},
        {"pet care, pets already further", {{"PetCareMode", 1}, {"AnimalPlayed", 5}, {"PetSelected", 4}, {"PlayerXP", 100}}, 5, 5100, true},
        {"random mode, whatever LevelPlayID holds", {{"RandomMode", 1}, {"AnimalPlayed", 4}, {"LevelPlayID", 19}, {"PlayerXP", 100}}, 4, 10100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        auto parts = kWholeTreatment;
        parts.push_back({"panda_panel_home", kCompleted + 1.0});
        GameRun run = playTreatment(dir, "PANDAVIEW", parts, c.flags, kCompleted + 2.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto s = steps(run);
        EXPECT_TRUE(inOrder(s, kTreatmentSteps));
        EXPECT_FALSE(contains(s, "popupActive")) << "the panel, not the card";
        EXPECT_TRUE(inOrder(logs(run), kBones));
        EXPECT_EQ(countOf(logs(run), "boneCounter 5"), 1);
        // The popup closes 1.5 s after the fifth bone; the scan's loop is off at the end.
        EXPECT_NEAR(timeOf(run, "step", "name", "bonesPopupClose") - timeOf(run, "log", "text", "boneCounter 5"), 1.5, 0.02);
        const auto loops = run.events("loop");
        ASSERT_FALSE(loops.empty());
        EXPECT_FALSE(loops.back()["on"].get<bool>()) << "no loop left running";
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"PANDAVIEW", "MAINMENU"}));

        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("AnimalPlayed"), c.animalPlayedAfter);
        EXPECT_EQ(store.getInt("PlayerXP"), c.xpAfter);
        EXPECT_EQ(store.hasKey("Animal5"), c.opensPet);
        EXPECT_FALSE(store.hasKey("LevelPlayed"));
    }
}

TEST(PandaTreatment, WithNoModeTheCardTakesTheBandagesOffAndPaysNothing) {
    ScratchDir dir;
    auto parts = kWholeTreatment;
    parts.push_back({"panda_card", kCompleted});
    GameRun run = playTreatment(dir, "PANDAVIEW", parts, {{"PlayerXP", 100}, {"AnimalPlayed", 4}}, kCompleted + 15.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_TRUE(inOrder(steps(run), kTreatmentSteps + kCardSteps));
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"PANDAVIEW", "MAINMENU"}));
    EXPECT_NEAR(timeOf(run, "step", "name", "pandaBandgeGoesOut") - timeOf(run, "step", "name", "treatMentStamp"), 0.3 + 0.7 + 1.2 + 0.15, 1.5);
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PlayerXP"), 100);
    EXPECT_EQ(store.getInt("AnimalPlayed"), 4) << "advanced only in pet care";
    EXPECT_EQ(storeWrites(run), (std::vector<std::string>{"ComingFromSplash"}));
}

TEST(PandaTreatment, EachCareerLevelPlaysItsPartAndPaysOnLeaving) {
    struct Level {
        int levelId;
        std::vector<Part> parts;
        double leaveAt;
        const char* firstStep;
        const char* endLine;
        int played;  // "LevelPlayed" before; -1: the one just below the level's position
    };
    const Level levels[] = {
        {17, {{"panda_scan", 2.0}, {"panda_bones", 7.5}}, 16.5, "xrayMachineListenerOn", "Level1 Done", -1},
        {18, {{"panda_bandages", 2.5}, {"panda_medicine", 7.9}}, 11.5, "headBandageComesInn", "Level2 Done", -1},
        {19, {{"panda_food", 3.0}}, 6.0, "eatingItemsComesInn", "Level3 Done", -1},
        {19, {{"panda_food", 3.0}}, 6.0, "eatingItemsComesInn", "Level3 Done", 5},  // a replay: paid, no progress
    };
    for (const Level& lv : levels) {
        const int position = game::careerPosition(lv.levelId);
        const int played = lv.played < 0 ? position - 1 : lv.played;
        const int after = lv.played < 0 ? position : lv.played;
        SCOPED_TRACE("LevelPlayID " + std::to_string(lv.levelId) + ", LevelPlayed " + std::to_string(played));
        ScratchDir dir;
        auto parts = lv.parts;
        parts.push_back({"panda_panel_home", lv.leaveAt});
        GameRun run = playTreatment(dir, "PANDAVIEW", parts,
                                    {{"CareerMode", 1}, {"LevelPlayID", lv.levelId}, {"LevelPlayed", played}, {"PlayerXP", 100}},
                                    lv.leaveAt + 1.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The bandages log their line once at the arm and once as the level ends, so the
        // level's end is read from the career table's step rather than from its line.
        const auto s = steps(run);
        const auto side = std::find(s.begin(), s.end(), "sideTablePositioning");
        ASSERT_TRUE(side != s.end() && side + 1 != s.end());
        EXPECT_EQ(*(side + 1), lv.firstStep);
        const char* endStep = "";
        for (const game::CareerLevel& row : game::kCareerTable) {
            if (row.levelId == lv.levelId) endStep = row.endStep;
        }
        const double end = timeOf(run, "step", "name", endStep);
        EXPECT_GT(end, 0) << endStep;
        EXPECT_LT(end, lv.leaveAt);
        EXPECT_TRUE(contains(logs(run), lv.endLine));
        if (after != played) {
            EXPECT_NEAR(timeOf(run, "store", "key", "LevelPlayed"), end, 1e-6);
        } else {
            EXPECT_LT(timeOf(run, "store", "key", "LevelPlayed"), 0) << "no progress on a replay";
        }
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"PANDAVIEW", "MAINMENU"}));
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("LevelPlayed"), after);
        EXPECT_EQ(store.getInt("PlayerXP"), 600) << "100 before, 500 for the level";
        if (lv.levelId == 19) {
            EXPECT_FALSE(contains(steps(run), "xrayMachineListenerOn")) << "the table stays away";
        }
    }
}

// --- as a player comes: from the career map and through the reception ---------------------------

/// The store a player has once past the splash's questions, with `keys` on top; the menu
/// plays its entrance and waits for play.
void presetPlayer(const ScratchDir& dir, std::map<std::string, int> keys) {
    keys.emplace("PolicyLink", 1);
    keys.emplace("GDPR_Consent", 1);
    keys.emplace("ComingFromSplash", 1);
    SettingsStore s(dir.file("s.db"));
    for (auto& [k, v] : keys) s.setInt(k, v);
}

GameRun playFromMenu(const ScratchDir& dir, const TapPlayer& p, double seconds, std::uint64_t seed = 1) {
    return runGame({"--headless", "--launch", "MAINMENU", "--store", dir.file("s.db"), "--script", p.write(dir), "--seconds",
                    std::to_string(seconds), "--seed", std::to_string(seed)},
                   dir);
}

double shownAt(const GameRun& run, const std::string& screen) { return timeOf(run, "screen", "name", screen); }

// The menu's entrance ends by 3 s; play opens the modes 4 s after the press.
constexpr double kPlay = 3.5, kModes = 8.0;

TEST(PandaTreatment, FromTheCareerMapEachPandaLevelPlaysAndCounts) {
    struct Level {
        const char* button;  // the map's button: "Level" + (career position - 1)
        int levelId;
        std::vector<Part> parts;  // from the moment the screen shows
        double leave;
    };
    const Level levels[] = {
        {"Level0", 19, {{"panda_food", 3.0}}, 6.0},
        {"Level9", 18, {{"panda_bandages", 2.5}, {"panda_medicine", 7.9}}, 11.5},
        {"Level16", 17, {{"panda_scan", 2.0}, {"panda_bones", 7.5}}, 16.5},
    };
    for (const Level& lv : levels) {
        SCOPED_TRACE(lv.button);
        const int position = game::careerPosition(lv.levelId);
        ScratchDir dir;
        presetPlayer(dir, {{"LevelPlayed", position - 1}, {"PlayerXP", 100}});
        constexpr double kTap = 10.5, kScreen = kTap + 0.05 + 5.0;  // the level loads 5 s after the press
        TapPlayer p;
        p.tap(kPlay, "PlayButton").tap(kModes, "CareerModeButton").tap(kTap, lv.button);
        for (const Part& part : lv.parts) p.play(part.script, kScreen + part.at);
        p.play("panda_panel_home", kScreen + lv.leave);
        GameRun run = playFromMenu(dir, p, kScreen + lv.leave + 1.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"MAINMENU", "PANDAVIEW", "MAINMENU"}));
        EXPECT_NEAR(shownAt(run, "PANDAVIEW"), kScreen, 0.05);
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("LevelPlayID"), lv.levelId);
        EXPECT_EQ(store.getInt("LevelPlayed"), position) << "the next level opens";
        EXPECT_EQ(store.getInt("PlayerXP"), 600);
    }
}

TEST(PandaTreatment, ThroughTheReceptionThePandaIsTreatedWhole) {
    // Pet care: the panda chosen on the pet selection. Random mode: a seed whose draw
    // brings the panda (each seed's draw is fixed, so the first such seed is found once).
    struct Route {
        const char* name;
        const char* modeButton;
        std::map<std::string, int> keys;
        int xpAfter;
    };
    const Route routes[] = {
        {"pet care", "PetCareModeButton", {{"AnimalPlayed", 4}, {"PlayerXP", 100}}, 5100},
        {"random mode", "RandomModeButton", {{"PlayerXP", 100}}, 10100},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.name);
        const bool random = std::string(r.modeButton) == "RandomModeButton";
        std::uint64_t seed = 1;
        double screen = 0;
        if (random) {
            for (; seed <= 40; ++seed) {
                ScratchDir probe;
                presetPlayer(probe, r.keys);
                TapPlayer p;
                p.tap(kPlay, "PlayButton").tap(kModes, r.modeButton);
                GameRun run = playFromMenu(probe, p, 26.0, seed);
                if (shownAt(run, "PANDAVIEW") > 0) {
                    screen = shownAt(run, "PANDAVIEW");
                    break;
                }
            }
            ASSERT_GT(screen, 0) << "no seed up to 40 brings the panda";
        }
        ScratchDir dir;
        presetPlayer(dir, r.keys);
        TapPlayer p;
        p.tap(kPlay, "PlayButton").tap(kModes, r.modeButton);
        if (!random) {
            p.tap(12.5, "Pet4");
            screen = 12.55 + 4.0 + 9.7;  // the reception 4 s after the choice, the screen 9.7 s later
        }
        for (const Part& part : kWholeTreatment) p.play(part.script, screen + part.at);
        p.play("panda_panel_home", screen + kCompleted + 1.0);
        GameRun run = playFromMenu(dir, p, screen + kCompleted + 2.0, seed);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"MAINMENU", "RECEPTIONView", "PANDAVIEW", "MAINMENU"}));
        EXPECT_NEAR(shownAt(run, "PANDAVIEW"), screen, 0.1);
        EXPECT_TRUE(inOrder(steps(run), kTreatmentSteps));
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("PlayerXP"), r.xpAfter);
    }
}

}  // namespace
}  // namespace paw::test
