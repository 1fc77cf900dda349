// SPDX-License-Identifier: MIT
// The two cat screens played as a player plays them: the game binary, headless,
// driven only by pointer drags and clicks at the positions of the objects on the
// screen. Each stretch has its own script (tests/e2e/scripts/cat_*.jsonl, times
// counted from the moment its tool is ready); a run strings them together at fixed
// offsets. What the runs did is read back from the trace and the settings store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/settings_store.h"
#include "game/treatment/career_table.h"
#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

// When each stretch's tool is ready, with some slack: a whole treatment from the
// rat trap, and a career level, whose single stretch starts after the entrance.
const std::vector<Part> kWholeTreatment = {{"cat_rattrap", 3.0}, {"cat_leaves", 9.0}, {"cat_thorns", 18.0}, {"cat_rash", 33.0}};
constexpr double kFoodAt = 57.5;
constexpr double kLevelAt = 3.0;

// The steps of the whole treatment, stretch by stretch.
const std::vector<std::string> kTreatmentSteps = {
    "SetViewContents",    "catPositioning",       "sideTablePositioning", "ratTrapComesInn",      "makingRatListenerOn",
    "trapShaking",        "stopTrapShaking",      "ratTrapGoesout",       "trashComesInn",        "makingTrashListenerOn",
    "trashGoesout",       "tweekerComesInn",      "tweekerListenerOn",    "rashRemoverComesInn",  "rashBrushListenerOn",
    "rashRemoverGoesout", "rashCreamComesInn",    "rashCreamListenerOn",  "rashCreamMovement1",   "rashCreamGoesToTable",
    "rashCreamMovement2", "rashCreamGoesToTable", "rashCreamMovement3",   "rashCreamGoesToTable", "rashCreamGoesout",
    "bandageComesInn",    "bandageListenerOn"};
const std::vector<std::string> kCardSteps = {
    "popupActive",       "treatmentTextAppear", "treatMentStamp", "treamentParticleAppear", "nextButtonActive",
    "taleBandgeGoesOut", "blackScreenActive",   "newCatComes",    "cameraButtonActive",     "lastNextButtonActive"};
const std::vector<std::string> kCounts = {"value is8", "traycounter is 5", "valie is4", "there"};
const std::vector<std::string> kStretchLines = {"Level1 Done", "Level2 Done", "Level3 Done", "Level4 Done", "Level5 Done"};

TEST(CatTreatment, WithNoModeTheWholeTreatmentEndsOnTheCardAndPaysNothing) {
    ScratchDir dir;
    auto parts = kWholeTreatment;
    parts.push_back({"cat_food", kFoodAt});
    parts.push_back({"cat_card", 60.0});
    GameRun run = playTreatment(dir, "CATVIEW", parts, {{"PlayerXP", 100}}, 76);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto s = steps(run);
    EXPECT_TRUE(inOrder(
        s, kTreatmentSteps + std::vector<std::string>{"eatingItemsComesInn", "eatingItemHand", "toolsCompleted"} + kCardSteps));
    EXPECT_FALSE(contains(s, "newDogComes"));
    const auto l = logs(run);
    EXPECT_TRUE(inOrder(l, kCounts)) << "every leaf, thorn, rash and patch was done";
    EXPECT_TRUE(inOrder(l, kStretchLines));
    // Card, stamp, new cat, camera, photo, last next, main menu.
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"CATVIEW", "MAINMENU"}));
    EXPECT_GT(timeOf(run, "screen", "name", "MAINMENU"), timeOf(run, "step", "name", "lastNextButtonActive"));

    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("AnimalSelected"), 1);
    EXPECT_EQ(store.getInt("PlayerXP"), 100);  // every reward test fails with no mode set
    EXPECT_FALSE(store.hasKey("LevelPlayed"));
    EXPECT_FALSE(store.hasKey("AnimalPlayed"));
    EXPECT_FALSE(store.hasKey("Animal1"));
    EXPECT_EQ(storeWrites(run), (std::vector<std::string>{"ComingFromSplash", "AnimalSelected"}));
}

TEST(CatTreatment, PetCareEndsOnThePanelAndOpensTheNextPet) {
    ScratchDir dir;
    auto parts = kWholeTreatment;
    parts.push_back({"cat_food", kFoodAt});
    parts.push_back({"cat_panel_home", 62.0});
    GameRun run = playTreatment(dir, "CATVIEW", parts, {{"PetCareMode", 1}, {"PlayerXP", 100}}, 64);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto s = steps(run);
    EXPECT_TRUE(inOrder(s, kTreatmentSteps + std::vector<std::string>{"eatingItemsComesInn", "toolsCompleted"}));
    EXPECT_FALSE(contains(s, "popupActive")) << "pet care ends on the panel, not the card";
    EXPECT_TRUE(inOrder(logs(run), kCounts));
    // The panel advanced the pets when it came up, before the player left.
    const double panel = timeOf(run, "step", "name", "toolsCompleted");
    EXPECT_NEAR(timeOf(run, "store", "key", "AnimalPlayed"), panel, 1e-6);
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"CATVIEW", "MAINMENU"}));

    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("AnimalPlayed"), 1);
    EXPECT_EQ(store.getInt("PlayerXP"), 5100);
    EXPECT_EQ(store.getInt("Animal1"), 1);  // "PetSelected" absent reads 0
    EXPECT_FALSE(store.hasKey("LevelPlayed"));
    EXPECT_FALSE(store.hasKey("AnimalSelected"));  // written only by the card's last step
}

TEST(CatTreatment, EachCareerLevelPlaysItsStretchAndPaysOnLeaving) {
    // Positions come from the master career table: the cat's level ends are read there too.
    struct Level {
        int levelId;
        int played;       // "LevelPlayed" before
        int playedAfter;  // and after
        const char* script;
        double leaveAt;
        const char* firstStep;
        const char* endLine;
    };
    // The level played as the next one in career order.
    auto next = [](int levelId, const char* script, double leaveAt, const char* first, const char* line) {
        const int position = game::careerPosition(levelId);
        return Level{levelId, position - 1, position, script, leaveAt, first, line};
    };
    const Level levels[] = {
        next(0, "cat_rattrap", 9.0, "ratTrapComesInn", "Level1 Done"),
        next(1, "cat_leaves", 12.5, "trashComesInn", "Level2 Done"),
        next(2, "cat_thorns", 17.5, "tweekerComesInn", "Level3 Done"),
        next(3, "cat_rash", 26.5, "rashRemoverComesInn", "Level4 Done"),
        next(4, "cat_food", 7.5, "eatingItemsComesInn", "Level5 Done"),
        // Replaying the rat trap after five levels: paid, but no progress.
        {0, 5, 5, "cat_rattrap", 9.0, "ratTrapComesInn", "Level1 Done"},
    };
    // Every cat row of the table is one of the levels above.
    for (const game::CareerLevel& row : game::kCareerTable) {
        if (row.screen == game::GameScene::CATVIEW) {
            EXPECT_LE(row.levelId, 4) << row.position;
        }
    }
    for (const Level& lv : levels) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(lv.levelId) + ", LevelPlayed " + std::to_string(lv.played));
        ScratchDir dir;
        GameRun run = playTreatment(dir, "CATVIEW", {{lv.script, kLevelAt}, {"cat_panel_home", lv.leaveAt}},
                           {{"CareerMode", 1}, {"LevelPlayID", lv.levelId}, {"LevelPlayed", lv.played}, {"PlayerXP", 100}},
                           lv.leaveAt + 1.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        checkCareerLevel(run, dir, {"CATVIEW", lv.firstStep, lv.endLine, lv.leaveAt, lv.played, lv.playedAfter});
        SettingsStore store(dir.file("s.db"));
        EXPECT_FALSE(store.hasKey("Animal1"));
    }
}

/// The object tree the game dumps: finds an object by its path from the screen root. A
/// path that names nothing fails the test (else every "hidden" check would pass on it).
const nlohmann::json* node(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* n = dumpedObject(tree, "CatView", path);
    if (!n) ADD_FAILURE() << "no object " << path << " in the dumped tree";
    return n;
}

bool active(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* n = node(tree, path);
    return n && (*n)["active"].get<bool>();
}

bool imageOn(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* n = node(tree, path);
    if (!n) return false;
    for (auto& c : (*n)["components"]) {
        if (c["type"] == "Image") return c["enabled"].get<bool>();
    }
    ADD_FAILURE() << path << " has no Image";
    return false;
}

TEST(CatTreatment, CareerLevelsClearWhatEarlierStretchesRemoved) {
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(level));
        ScratchDir dir;
        GameRun run = playScript(dir, "CATVIEW", "{\"at\": 0.3, \"dump\": \"tree.json\"}\n", {{"CareerMode", 1}, {"LevelPlayID", level}}, 3);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dir.file("tree.json"));
        const nlohmann::json tree = nlohmann::json::parse(in);

        EXPECT_EQ(active(tree, "Mouse"), level < 1);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(active(tree, "Cat/Leaf" + std::to_string(i)), level < 2) << i;
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(active(tree, "Cat/Thorn" + std::to_string(i)), level < 3) << i;
            EXPECT_EQ(imageOn(tree, "Cat/ThornMark" + std::to_string(i)), level < 3) << i;
        }
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(imageOn(tree, "Cat/Rash" + std::to_string(i)), level < 4) << i;
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(imageOn(tree, "Cat/RashGerm" + std::to_string(i)), level < 4) << i;
        EXPECT_EQ(imageOn(tree, "Cat/Tail/TaleBandage"), level >= 4) << "the tail comes bandaged";

        // A level of another screen starts no tool: the screen waits at its entrance.
        if (level == 5) {
            for (const char* first :
                 {"ratTrapComesInn", "trashComesInn", "tweekerComesInn", "rashRemoverComesInn", "eatingItemsComesInn"})
                EXPECT_FALSE(contains(steps(run), first)) << first;
        }
    }
}

TEST(CareerCat, AlwaysTheWholeTreatmentThenTheCardWithoutPay) {
    struct Case {
        const char* name;
        std::map<std::string, int> flags;
        bool animalSelected;
    };
    const Case cases[] = {
        {"career level 3 chosen", {{"CareerMode", 1}, {"LevelPlayID", 3}, {"LevelPlayed", 2}, {"PlayerXP", 100}}, true},
        {"random mode", {{"RandomMode", 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        auto parts = kWholeTreatment;
        parts.push_back({"cat_meat", kFoodAt});
        parts.push_back({"cat_card", 61.5});
        GameRun run = playTreatment(dir, "CAREERCATVIEW", parts, c.flags, 76);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto s = steps(run);
        EXPECT_TRUE(inOrder(s, kTreatmentSteps +
                                   std::vector<std::string>{"meatPlateComesInn", "meatPlateListenerOn", "meatEating1",
                                                            "meatEating2", "meatEating3", "meatPlateGoesout", "toolsCompleted"} +
                                   kCardSteps));
        EXPECT_FALSE(contains(s, "eatingItemsComesInn"));
        EXPECT_TRUE(inOrder(logs(run), kCounts));
        EXPECT_TRUE(inOrder(logs(run), kStretchLines));
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"CAREERCATVIEW", "MAINMENU"}));

        // Only "AnimalSelected" is ever written (at the completion and on the photo), and
        // nothing at all in random mode.
        const auto written = storeWrites(run);
        if (c.animalSelected)
            EXPECT_EQ(written, (std::vector<std::string>{"AnimalSelected", "AnimalSelected"}));
        else
            EXPECT_TRUE(written.empty()) << written.front();

        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("AnimalSelected"), c.animalSelected ? 1 : 0);
        EXPECT_EQ(store.getInt("PlayerXP"), c.flags.count("PlayerXP") ? c.flags.at("PlayerXP") : 0);
        EXPECT_EQ(store.getInt("LevelPlayed"), c.flags.count("LevelPlayed") ? c.flags.at("LevelPlayed") : 0);
    }
}

}  // namespace
}  // namespace paw::test
