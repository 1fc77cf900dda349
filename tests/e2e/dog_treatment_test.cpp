// SPDX-License-Identifier: MIT
// The dog screen played as a player plays it: the game binary, headless, driven
// only by pointer drags and clicks at the positions of the objects on the screen.
// Each stretch has its own script (tests/e2e/scripts/dog_*.jsonl, times counted
// from the moment its tool is ready); a run strings them together at fixed offsets.
// What the runs did is read back from the trace and the settings store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/settings_store.h"
#include "game/treatment/career_table.h"
#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

// When each stretch's tool is ready, with some slack, in a whole treatment; a career
// level's single stretch starts after the entrance.
const std::vector<Part> kWholeTreatment = {{"dog_scan", 3.0},      {"dog_stomach", 10.0}, {"dog_injection", 35.0},
                                           {"dog_medicine", 40.0}, {"dog_plasters", 43.5}, {"dog_food", 50.0}};
constexpr double kCompleted = 52.6;  // toolsCompleted, 2 s after the food reached the mouth
constexpr double kLevelAt = 3.0;

const std::vector<std::string> kTreatmentSteps = {
    "SetViewContents",       "dogPositioning",        "sideTablePositioning",  "scannerMachineComesInn",
    "makingScannerListenerOn", "scannerWorking",      "scanneGoesOut",         "scannerMachineGoesOut",
    "stomachPopupActive",    "trashComesInn",         "makingTrashListenerOn", "pickerListenerOn",
    "pickerAgaiActive",      "popupClose",            "injectionComesInn",     "makingInjectionListenerOn",
    "injectionGoesout",      "medicineTrayComesInn",  "makingMedicineListenerOn", "scaleOutMedicine",
    "medicineTrayGoesout",   "bandageBoxComesInn",    "makingBandage1ListenerOn", "bandageGoesOut",
    "checkPlasterCounter",   "bandageGoesOut",        "checkPlasterCounter",   "bandageBoxGoesout",
    "eatingItemsComesInn",   "eatingItemHand",        "eatingItemGoesBack",    "toolsCompleted"};
const std::vector<std::string> kCardSteps = {"popupActive",       "treatmentTextAppear", "treatMentStamp",
                                             "treamentParticleAppear", "nextButtonActive", "dogBandgeGoesOut",
                                             "blackScreenActive", "newDogComes",         "cameraButtonActive",
                                             "lastNextButtonActive"};
const std::vector<std::string> kPicks = {"itemsPick 1", "itemsPick 2", "itemsPick 3", "itemsPick 4", "itemsPick 5", "itemsPick 6"};
const std::vector<std::string> kStretchLines = {"Level1 Done", "Level2 Done", "Level3 Done", "Level4 Done", "Level5 Done"};

TEST(DogTreatment, PetCareAndRandomPlayTheWholeTreatmentAndEndOnThePanel) {
    struct Case {
        const char* name;
        std::map<std::string, int> flags;
        int animalPlayedAfter;
        int xpAfter;
    };
    const Case cases[] = {
        {"pet care, the dog next in line", {{"PetCareMode", 1}, {"AnimalPlayed", 1}, {"PlayerXP", 100}}, 2, 5100},
        {"pet care, pets already further", {{"PetCareMode", 1}, {"AnimalPlayed", 3}, {"PlayerXP", 100}}, 3, 5100},
        {"random mode", {{"RandomMode", 1}, {"AnimalPlayed", 1}, {"PlayerXP", 100}}, 1, 10100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        auto parts = kWholeTreatment;
        parts.push_back({"dog_panel_home", kCompleted + 1.0});
        GameRun run = playTreatment(dir, "DOGVIEW", parts, c.flags, kCompleted + 2.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const auto s = steps(run);
        EXPECT_TRUE(inOrder(s, kTreatmentSteps));
        EXPECT_EQ(countOf(s, "pickerAgaiActive"), 6) << "six things, each dropped once";
        EXPECT_FALSE(contains(s, "popupActive")) << "the panel, not the card";
        EXPECT_TRUE(inOrder(logs(run), kPicks));
        EXPECT_TRUE(inOrder(logs(run), kStretchLines));
        // The scanner machine is on its way 2 s after the screen is created.
        EXPECT_NEAR(timeOf(run, "step", "name", "scannerMachineComesInn"), 2.0, 0.1);
        // The popup opens 0.6 s after the machine starts leaving, and closes 1 s after the sixth drop.
        EXPECT_NEAR(timeOf(run, "step", "name", "stomachPopupActive") - timeOf(run, "step", "name", "scannerMachineGoesOut"), 0.6,
                    0.02);
        EXPECT_NEAR(timeOf(run, "step", "name", "popupClose") - timeOf(run, "log", "text", "itemsPick 6"), 1.0, 0.02);
        // The scan loop was switched off by the contact itself (no drag end follows it).
        const auto loops = run.events("loop");
        ASSERT_FALSE(loops.empty());
        EXPECT_FALSE(loops.back()["on"].get<bool>()) << "no loop left running";
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"DOGVIEW", "MAINMENU"}));

        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("AnimalPlayed"), c.animalPlayedAfter);
        EXPECT_EQ(store.getInt("PlayerXP"), c.xpAfter);
        for (int i = 0; i <= 6; ++i) EXPECT_FALSE(store.hasKey("Animal" + std::to_string(i))) << "the dog opens no pet";
        EXPECT_FALSE(store.hasKey("LevelPlayed"));
    }
}

TEST(DogTreatment, WithNoModeTheCardTakesThePlastersOffAndPaysNothing) {
    ScratchDir dir;
    auto parts = kWholeTreatment;
    parts.push_back({"dog_card", kCompleted});
    GameRun run = playTreatment(dir, "DOGVIEW", parts, {{"PlayerXP", 100}, {"AnimalPlayed", 1}}, kCompleted + 13.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_TRUE(inOrder(steps(run), kTreatmentSteps + kCardSteps));
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"DOGVIEW", "MAINMENU"}));
    EXPECT_GT(timeOf(run, "screen", "name", "MAINMENU"), timeOf(run, "step", "name", "lastNextButtonActive"));
    EXPECT_GT(timeOf(run, "sound", "clip", "shampooSound"), timeOf(run, "step", "name", "dogBandgeGoesOut") - 1e-6)
        << "the plasters come off with a sound";
    // The first plaster went onto the second cut (two knocks), the second onto the first (one).
    std::vector<std::string> clips;
    for (auto& e : run.events("sound")) clips.push_back(e["clip"]);
    EXPECT_EQ(countOf(clips, "collisionSound"), 3);

    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PlayerXP"), 100);
    EXPECT_EQ(store.getInt("AnimalPlayed"), 1) << "advanced only in pet care";
    EXPECT_EQ(storeWrites(run), (std::vector<std::string>{"ComingFromSplash"}));
}

/// The object tree dumped by the game: the object at `path` under the screen's root.
const nlohmann::json* node(const nlohmann::json& tree, const std::string& path) { return dumpedObject(tree, "DogView", path); }

nlohmann::json dumped(const ScratchDir& dir, const std::string& name) {
    std::ifstream in(dir.file(name));
    EXPECT_TRUE(in) << name;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

TEST(DogTreatment, EachCareerLevelPlaysItsStretchAndPaysOnLeaving) {
    struct Level {
        int levelId;
        int played;       // "LevelPlayed" before
        int playedAfter;  // and after
        const char* script;
        double leaveAt;
        const char* firstStep;
        const char* endStep;  // as the master career table names it
        const char* endLine;
        const char* nextTool;  // still glides in behind the panel
    };
    auto next = [](int levelId, const char* script, double leaveAt, const char* first, const char* line, const char* tool) {
        const int position = game::careerPosition(levelId);
        const char* end = "";
        for (const game::CareerLevel& row : game::kCareerTable) {
            if (row.levelId == levelId) end = row.endStep;
        }
        return Level{levelId, position - 1, position, script, leaveAt, first, end, line, tool};
    };
    const Level levels[] = {
        next(5, "dog_scan", 34.5, "scannerMachineComesInn", "Level1 Done", "injectionComesInn"),
        next(6, "dog_injection", 7.5, "injectionComesInn", "Level2 Done", "medicineTrayComesInn"),
        next(7, "dog_medicine", 6.0, "medicineTrayComesInn", "Level3 Done", "bandageBoxComesInn"),
        next(8, "dog_plasters", 9.5, "bandageBoxComesInn", "Level4 Done", "eatingItemsComesInn"),
        next(9, "dog_food", 6.5, "eatingItemsComesInn", "Level5 Done", ""),
        // Replaying the medicine after 16 levels: paid, but no progress.
        {7, 16, 16, "dog_medicine", 6.0, "medicineTrayComesInn", "medicineTrayGoesout", "Level3 Done", "bandageBoxComesInn"},
    };
    for (const Level& lv : levels) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(lv.levelId) + ", LevelPlayed " + std::to_string(lv.played));
        ScratchDir dir;
        std::vector<Part> parts = {{lv.script, kLevelAt}, {"dog_panel_home", lv.leaveAt}};
        if (lv.levelId == 5) parts.push_back({"dog_stomach", 10.0});
        GameRun run = playTreatment(dir, "DOGVIEW", parts,
                                    {{"CareerMode", 1}, {"LevelPlayID", lv.levelId}, {"LevelPlayed", lv.played}, {"PlayerXP", 100}},
                                    lv.leaveAt + 1.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const double end = checkCareerLevel(run, dir, {"DOGVIEW", lv.firstStep, lv.endLine, lv.leaveAt, lv.played, lv.playedAfter});
        if (end < 0) continue;
        // The level ends at the table's step; the next tool still glides in behind the panel.
        EXPECT_NEAR(timeOf(run, "step", "name", lv.endStep), end, 1e-6) << lv.endStep;
        if (*lv.nextTool) {
            EXPECT_GT(timeOf(run, "step", "name", lv.nextTool), end) << "the next tool comes behind the panel";
        }
    }
}

TEST(DogTreatment, TheFeedingLevelStartsWithTheCutsHealedAndNoCart) {
    for (int level : {8, 9}) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(level));
        ScratchDir dir;
        GameRun run = playScript(dir, "DOGVIEW", "{\"at\": 0.3, \"dump\": \"start.json\"}\n{\"at\": 2.9, \"dump\": \"ready.json\"}\n",
                                 {{"CareerMode", 1}, {"LevelPlayID", level}}, 3);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json start = dumped(dir, "start.json"), ready = dumped(dir, "ready.json");
        for (const char* cut : {"Dog/Cut1", "Dog/Cut2"}) {
            const nlohmann::json* n = node(start, cut);
            ASSERT_NE(n, nullptr) << cut;
            EXPECT_EQ((*n)["active"].get<bool>(), level < 9) << cut;
        }
        const nlohmann::json* cart = node(ready, "SideTable");
        const nlohmann::json* plate = node(ready, "ItemPlate");
        ASSERT_TRUE(cart && plate);
        const double cartX = (*cart)["position"][0].get<double>(), plateX = (*plate)["position"][0].get<double>();
        if (level == 9) {
            EXPECT_GT(cartX, 1200) << "the cart went back out";
            EXPECT_LT(plateX, 800) << "the plate is in 2.0 s after the start";
        } else {
            EXPECT_LT(cartX, 800) << "the cart came in";
        }
    }
}

TEST(DogTreatment, OnlyCareerModeOnePlaysACareerLevel) {
    // A store whose "CareerMode" is missing or not 1 plays the whole treatment from the
    // scan, whatever "LevelPlayID" says: the cuts are there and the cart comes in, so the
    // plasters can end.
    const std::map<std::string, int> stores[] = {{{"LevelPlayID", 9}}, {{"CareerMode", 0}, {"LevelPlayID", 9}},
                                                 {{"CareerMode", 2}, {"LevelPlayID", 12}}};
    for (const auto& flags : stores) {
        SCOPED_TRACE(nlohmann::json(flags).dump());
        ScratchDir dir;
        GameRun run = playScript(dir, "DOGVIEW", "{\"at\": 2.9, \"dump\": \"ready.json\"}\n", flags, 3);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json ready = dumped(dir, "ready.json");
        for (const char* cut : {"Dog/Cut1", "Dog/Cut2"}) {
            const nlohmann::json* n = node(ready, cut);
            ASSERT_NE(n, nullptr) << cut;
            EXPECT_TRUE((*n)["active"].get<bool>()) << cut;
        }
        const nlohmann::json* cart = node(ready, "SideTable");
        ASSERT_NE(cart, nullptr);
        EXPECT_LT((*cart)["position"][0].get<double>(), 800) << "the cart came in";
        EXPECT_TRUE(contains(steps(run), "scannerMachineComesInn"));
    }
}

}  // namespace
}  // namespace paw::test
