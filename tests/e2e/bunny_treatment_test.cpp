// SPDX-License-Identifier: MIT
// The bunny screen played as a player plays it: the game binary, headless, driven only
// by pointer drags, presses and clicks at the positions of the objects on the screen.
// Each stretch has its own script (tests/e2e/scripts/bunny_*.jsonl, times counted from
// the moment its tool is ready); a run strings them together at fixed offsets. The
// whole treatment is reached as a player reaches it, through the menus and the
// reception; the career levels are launched with "LevelPlayID" set as the map sets it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/store/settings_store.h"
#include "game/treatment/career_table.h"
#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

// When each stretch's tool is ready, with some slack, from the screen's first frame.
const std::vector<Part> kWholeTreatment = {{"bunny_eyes", 3.0},   {"bunny_injection", 13.5}, {"bunny_mirror", 18.8},
                                           {"bunny_germs", 21.6}, {"bunny_swab", 26.5},      {"bunny_food", 34.5}};
constexpr double kCompleted = 37.1;  // toolsCompleted, 2 s after the carrot reached the mouth
constexpr double kLevelAt = 3.0;
// The menus as the modes test presses them: the modes open 4 s after play; the pet
// selection 4 s after its mode; the reception then shows the patient in.
constexpr double kPlay = 3.5, kModes = 8.0, kPets = 12.5;
constexpr double kOpensInPetCare = 26.28, kOpensInRandomMode = 25.78;
constexpr std::uint64_t kSeedBringingTheBunny = 3;  // random mode's patient is drawn from the seed

const std::vector<std::string> kTreatmentSteps = {
    "SetViewContents",         "bunnyPositioning",        "sideTablePositioning",       "eyeDropperComesInn",
    "eyeDrooperListenerOn",    "eyeDropperRotation",      "eyeDropActive",              "rednessRemoved",
    "eyeDropperStraight",      "eyeDropperComesInn",      "eyeDrooperListenerOn",       "eyeDropperRotation",
    "eyeDropActive",           "rednessRemoved",          "eyeDropperStraight",         "eyeDropperComesInn",
    "eyeDropperGoesToStartPoint", "injectionComesInn",    "makingInjectionListenerOn",  "injectionRotate",
    "usedInjectionActive",     "usedInjectionTablePoint", "mirrorComesInn",             "mirrorListenerOn",
    "openGermsPopUp",          "closeGermsPopUp",         "BottleComesInn",             "brushListenerOn",
    "bottleGoesOut",           "eatingItemsComesInn",     "eatingItemHand",             "eatingItemGoesBack",
    "toolsCompleted"};
const std::vector<std::string> kCardSteps = {"popupActive",       "treatmentTextAppear", "treatMentStamp", "treamentParticleAppear",
                                             "nextButtonActive",  "blackScreenActive",   "newBunnyComes",  "cameraButtonActive",
                                             "lastNextButtonActive"};
const std::vector<std::string> kStretchLines = {"Level1 Done", "Level2 Done", "Level3 Done", "Level4 Done", "Level5 Done"};
const std::vector<std::string> kKills = {"function call1", "function call2", "function call3", "function call4", "function call5"};

/// The store every menu run starts from: the policy and consent answered, the menu's entrance played.
std::map<std::string, int> menuStore(std::map<std::string, int> keys) {
    keys.emplace("PolicyLink", 1);
    keys.emplace("GDPR_Consent", 1);
    keys.emplace("ComingFromSplash", 1);
    return keys;
}

/// Checks what every whole treatment shows: each stretch in order, each once, the eye
/// dropper 2.0 s after the screen opened, the panel (not the card).
void checkWholeTreatment(const GameRun& run, double opened) {
    const auto s = steps(run);
    EXPECT_TRUE(inOrder(s, kTreatmentSteps));
    EXPECT_TRUE(inOrder(logs(run), kStretchLines));
    EXPECT_TRUE(inOrder(logs(run), kKills));
    for (const std::string& line : kStretchLines) EXPECT_EQ(countOf(logs(run), line), 1) << line;
    EXPECT_EQ(countOf(s, "closeGermsPopUp"), 1) << "the popup closes once";
    EXPECT_FALSE(contains(s, "popupActive")) << "the panel, not the card";
    EXPECT_NEAR(timeOf(run, "step", "name", "eyeDropperComesInn") - opened, 2.0, 0.05);
    // The syringe comes 0.6 s after the dropper leaves.
    EXPECT_NEAR(timeOf(run, "step", "name", "injectionComesInn") - timeOf(run, "step", "name", "eyeDropperGoesToStartPoint"), 0.6,
                0.02);
}

TEST(BunnyTreatment, PetCareFromTheReceptionPlaysTheWholeTreatmentAndOpensTheNextPet) {
    struct Case {
        const char* name;
        int animalPlayed, animalPlayedAfter;
    };
    for (const Case& c : {Case{"the bunny next in line", 2, 3}, Case{"pets already further", 4, 4}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        TapPlayer p;
        p.tap(kPlay, "PlayButton").tap(kModes, "PetCareModeButton").tap(kPets, "Pet2");
        addParts(p, kWholeTreatment, kOpensInPetCare);
        addParts(p, {{"bunny_panel_home", kCompleted + 1.0}}, kOpensInPetCare);
        GameRun run = playFrom(dir, "MAINMENU", p, menuStore({{"AnimalPlayed", c.animalPlayed}, {"PlayerXP", 100}}),
                               kOpensInPetCare + kCompleted + 2.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.screens(), (std::vector<std::string>{"MAINMENU", "RECEPTIONView", "BUNNYVIEW", "MAINMENU"}));
        EXPECT_NEAR(timeOf(run, "screen", "name", "BUNNYVIEW"), kOpensInPetCare, 0.02);
        checkWholeTreatment(run, kOpensInPetCare);

        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.getInt("AnimalPlayed"), c.animalPlayedAfter);
        EXPECT_EQ(store.getInt("PlayerXP"), 5100);
        EXPECT_EQ(store.getInt("Animal3"), 1) << "leaving opens the pet after the bunny (PetSelected 2)";
        EXPECT_FALSE(store.hasKey("LevelPlayed"));
    }
}

TEST(BunnyTreatment, RandomModeFromTheReceptionPaysTenThousand) {
    ScratchDir dir;
    TapPlayer p;
    p.tap(kPlay, "PlayButton").tap(kModes, "RandomModeButton");
    addParts(p, kWholeTreatment, kOpensInRandomMode);
    addParts(p, {{"bunny_panel_home", kCompleted + 1.0}}, kOpensInRandomMode);
    GameRun run = playFrom(dir, "MAINMENU", p, menuStore({{"AnimalPlayed", 2}, {"PlayerXP", 100}}),
                           kOpensInRandomMode + kCompleted + 2.0, kSeedBringingTheBunny);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NEAR(timeOf(run, "screen", "name", "BUNNYVIEW"), kOpensInRandomMode, 0.02) << "this seed brings the bunny";
    checkWholeTreatment(run, kOpensInRandomMode);
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PlayerXP"), 10100);
    EXPECT_EQ(store.getInt("AnimalPlayed"), 2) << "advanced only in pet care";
    EXPECT_FALSE(store.hasKey("Animal3"));
}

TEST(BunnyTreatment, WithNoModeTheCardShowsTheHealedBunnyAndPaysNothing) {
    ScratchDir dir;
    auto parts = kWholeTreatment;
    parts.push_back({"bunny_card", kCompleted});
    GameRun run = playTreatment(dir, "BUNNYVIEW", parts, {{"PlayerXP", 100}, {"AnimalPlayed", 2}}, kCompleted + 13.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(inOrder(steps(run), kTreatmentSteps + kCardSteps));
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"BUNNYVIEW", "MAINMENU"}));
    // popUpClose goes straight to the black screen 1.5 s later; the bunny comes 2 s after it.
    EXPECT_NEAR(timeOf(run, "step", "name", "newBunnyComes") - timeOf(run, "step", "name", "blackScreenActive"), 2.0, 0.02);
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PlayerXP"), 100);
    EXPECT_EQ(store.getInt("AnimalPlayed"), 2) << "advanced only in pet care";
    EXPECT_EQ(storeWrites(run), (std::vector<std::string>{"ComingFromSplash"}));
}

// The bugs of the germ popup pressed where they are: a first run dumps the screen at
// the moments a press might come, and the run that counts presses, at each of five
// turns, the first bug still alive that no other live bug covers at that moment (the
// one on top would take the press), at the position the dump shows. Bugs that swap
// places cross each other, so the order is not always 1 to 5. The same seed, store
// and script up to then give the same frames.
TapPlayer bugPresses(const std::vector<Part>& before, double firstPress, const std::map<std::string, int>& flags) {
    constexpr double kEvery = 0.7, kStep = 0.05;
    constexpr int kBugs = 5, kTries = 10;
    constexpr float kCovers = 80;  // a bug (130 units) covers a point this near its centre, with a frame's crawl to spare
    auto file = [](int turn, int j) { return "turn" + std::to_string(turn) + "_" + std::to_string(j) + ".json"; };
    auto when = [&](int turn, int j) { return firstPress + kEvery * turn + kStep * j; };
    ScratchDir probe;
    TapPlayer look;
    addParts(look, before);
    for (int turn = 0; turn < kBugs; ++turn) {
        for (int j = 0; j < kTries; ++j) look.dump(when(turn, j), probe.file(file(turn, j)));
    }
    GameRun run = playFrom(probe, "BUNNYVIEW", look, flags, when(kBugs, 0));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto where = [&](int turn, int j, int bug) {
        return dumpedPosition(probe, file(turn, j), "BunnyView", "GermsPopup/GermsPanel/Insect" + std::to_string(bug));
    };
    std::vector<bool> alive(kBugs + 1, true);
    TapPlayer presses;
    for (int turn = 0; turn < kBugs; ++turn) {
        bool pressed = false;
        for (int j = 0; j < kTries && !pressed; ++j) {
            for (int bug = 1; bug <= kBugs && !pressed; ++bug) {
                if (!alive[bug]) continue;
                const Vec2 p = where(turn, j, bug);
                bool clear = true;
                for (int other = 1; other <= kBugs; ++other) {
                    if (other == bug || !alive[other]) continue;
                    const Vec2 q = where(turn, j, other);
                    clear = clear && (std::abs(q.x - p.x) > kCovers || std::abs(q.y - p.y) > kCovers);
                }
                if (!clear) continue;
                presses.press(when(turn, j), p);
                alive[bug] = false;
                pressed = true;
            }
        }
        EXPECT_TRUE(pressed) << "no bug clear of the others at turn " << turn;
    }
    return presses;
}

TEST(BunnyTreatment, EachCareerLevelPlaysItsStretchAndPaysOnLeaving) {
    struct Level {
        int levelId;
        int played, playedAfter;  // "LevelPlayed" before and after
        std::vector<Part> parts;
        double leaveAt;
        const char* firstStep;
        const char* endLine;
        const char* nextTool;  // still glides in behind the panel
    };
    auto next = [](int levelId, std::vector<Part> parts, double leaveAt, const char* first, const char* line, const char* tool) {
        const int position = game::careerPosition(levelId);
        return Level{levelId, position - 1, position, std::move(parts), leaveAt, first, line, tool};
    };
    const Level levels[] = {
        next(10, {{"bunny_eyes", kLevelAt}}, 13.0, "eyeDropperComesInn", "Level1 Done", "injectionComesInn"),
        next(11, {{"bunny_injection", kLevelAt}}, 7.5, "injectionComesInn", "Level2 Done", "mirrorComesInn"),
        next(12, {{"bunny_mirror", kLevelAt}}, 10.5, "mirrorComesInn", "Level3 Done", "BottleComesInn"),
        next(13, {{"bunny_swab", kLevelAt}}, 11.0, "BottleComesInn", "Level4 Done", "eatingItemsComesInn"),
        next(14, {{"bunny_food", kLevelAt}}, 6.5, "eatingItemsComesInn", "Level5 Done", ""),
        // Replaying the germs after 12 levels: paid, but no progress.
        {12, 12, 12, {{"bunny_mirror", kLevelAt}}, 10.5, "mirrorComesInn", "Level3 Done", "BottleComesInn"},
    };
    for (const Level& lv : levels) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(lv.levelId) + ", LevelPlayed " + std::to_string(lv.played));
        ScratchDir dir;
        const std::map<std::string, int> flags = {
            {"CareerMode", 1}, {"LevelPlayID", lv.levelId}, {"LevelPlayed", lv.played}, {"PlayerXP", 100}};
        TapPlayer p = lv.levelId == 12 ? bugPresses(lv.parts, 6.0, flags) : TapPlayer{};
        addParts(p, lv.parts);
        addParts(p, {{"bunny_panel_home", lv.leaveAt}});
        GameRun run = playFrom(dir, "BUNNYVIEW", p, flags, lv.leaveAt + 1.0);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const double end = checkCareerLevel(run, dir, {"BUNNYVIEW", lv.firstStep, lv.endLine, lv.leaveAt, lv.played, lv.playedAfter});
        if (end < 0) continue;
        if (lv.levelId == 12) {
            for (const std::string& kill : kKills) EXPECT_EQ(countOf(logs(run), kill), 1) << kill << ": each bug pressed where it was";
        }
        if (*lv.nextTool) {
            EXPECT_GT(timeOf(run, "step", "name", lv.nextTool), end) << "the next tool comes behind the panel";
        }
    }
}

/// Whether the dumped object's Image is switched on.
bool imageOn(const nlohmann::json& o) {
    for (auto& c : o["components"]) {
        if (c["type"] == "Image") return c["enabled"].get<bool>();
    }
    return false;
}

TEST(BunnyTreatment, ALaterCareerLevelStartsWithTheEarlierTroublesGone) {
    for (int level : {10, 11, 12, 13, 14}) {
        SCOPED_TRACE("LevelPlayID " + std::to_string(level));
        ScratchDir dir;
        GameRun run = playScript(dir, "BUNNYVIEW", "{\"at\": 0.3, \"dump\": \"start.json\"}\n{\"at\": 2.9, \"dump\": \"ready.json\"}\n",
                                 {{"CareerMode", 1}, {"LevelPlayID", level}}, 3);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream startFile(dir.file("start.json")), readyFile(dir.file("ready.json"));
        ASSERT_TRUE(startFile && readyFile);
        const nlohmann::json start = nlohmann::json::parse(startFile), ready = nlohmann::json::parse(readyFile);
        auto at = [](const nlohmann::json& tree, const std::string& path) {
            const nlohmann::json* o = dumpedObject(tree, "BunnyView", path);
            EXPECT_NE(o, nullptr) << path;
            return o ? *o : nlohmann::json::object();
        };
        for (const char* eye : {"Bunny/Head/RedRightEye", "Bunny/Head/RedLeftEye"}) EXPECT_EQ(imageOn(at(start, eye)), level < 11) << eye;
        EXPECT_EQ(at(start, "Bunny/Head/EarGerm")["active"].get<bool>(), level < 13);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(imageOn(at(start, "Bunny/Pimple" + std::to_string(k))), level < 14) << k;
        // The feeding level sends the cart back out; its plate is in 2.0 s after the start.
        const double cartX = at(ready, "SideTable")["position"][0].get<double>();
        const double plateX = at(ready, "ItemPlate")["position"][0].get<double>();
        if (level == 14) {
            EXPECT_GT(cartX, 1200) << "the cart went back out";
            EXPECT_LT(plateX, 800);
        } else {
            EXPECT_LT(cartX, 800) << "the cart came in";
        }
    }
}

}  // namespace
}  // namespace paw::test
