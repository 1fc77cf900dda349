// SPDX-License-Identifier: MIT
// The game without a pointer: a first run from a fresh store through the policy, the consent,
// the menu, pet care, the reception and the whole cat treatment back to the menu, once with
// the keyboard alone and once with a gamepad's buttons alone; and the keyboard's hand
// carrying a tool onto its spot. Each press aims at what a dump of the run so far shows.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/settings_store.h"
#include "tests/support/key_player.h"
#include "tests/support/run_game.h"
#include "tests/support/trace_reading.h"

namespace paw::test {
namespace {

TEST(KeyboardRun, AFirstRunAcceptsThePolicyAndTheConsentWithKeysAlone) {
    ScratchDir dir;
    TapPlayer keys;
    // The policy panel: the focus starts on "Read policy"; the right arrow takes it to "Accept".
    keys.line({{"at", 1.5}, {"key", "tab"}}).line({{"at", 1.6}, {"key", "right"}}).line({{"at", 1.7}, {"key", "enter"}});
    // Over the menu the consent popup: its first button is "I agree".
    keys.line({{"at", 7.1}, {"key", "tab"}}).line({{"at", 7.2}, {"key", "enter"}});
    GameRun run = runGame({"--headless", "--seconds", "9", "--store", dir.file("s.db"), "--script", keys.write(dir)}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screens(), std::vector<std::string>{"MAINMENU"});
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("GDPR_Consent"), 1);
    for (const std::string& line : logs(run))
        EXPECT_NE(line.rfind("GrownUpGate asks", 0), 0u) << "the policy page behind the gate was asked for";
}

TEST(KeyboardRun, TheHandCarriesTheRatTrapOntoTheRat) {
    ScratchDir dir;
    KeyPlayer keys(dir, Device::keyboard, {"--launch", "CATVIEW"});
    keys.carry(4.2, "RatTrap", {{"Rat"}});
    GameRun run = keys.play(12);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(steps(run), "trapShaking")) << "the trap never reached the rat";
}

// Back while the hand holds a tool: the room goes, and so does the hand, and the mouse on the
// menu is not left waiting for the hand to let go.
TEST(KeyboardRun, BackWhileTheHandHoldsAToolLeavesAMenuThePointerCanUse) {
    ScratchDir dir;
    KeyPlayer keys(dir, Device::keyboard, {"--launch", "CATVIEW"}, {{"PolicyLink", 1}, {"GDPR_Consent", 1}});
    const nlohmann::json room = keys.look(4.2);
    double at = keys.walk(4.2, room, activePosition(room, "RatTrap"));
    keys.key(at, "space");
    keys.key(at + 0.1, "left");
    keys.key(at + 0.2, "back");
    keys.script().tap(at + 6.0, "CareerModeButton");  // the modes, which the menu opens on coming back
    const nlohmann::json menu = keys.look(at + 5.9);
    EXPECT_FALSE(menu["keyboard"]["hand"]["shown"].get<bool>());
    GameRun run = keys.play(at + 7.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"CATVIEW", "MAINMENU"}));
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("CareerMode"), 1) << "the tap on the modes went nowhere";
}

// The first run as a new player plays it, every press found from what the screen shows.
GameRun playFirstRun(KeyPlayer& p) {
    p.press(1.5, "AcceptButton");  // the policy
    p.press(7.0, "IAgreeButton");  // the consent, over the menu
    p.press(8.5, "PlayButton");
    p.press(10.0, "TestAdInterstitial/CloseButton");
    p.press(13.0, "PetCareModeButton");
    p.press(15.0, "TestAdInterstitial/CloseButton");
    p.press(17.5, "Pet0");  // the cat; the reception brings it in
    double at = p.when("makingRatListenerOn", 17.5, 40) + 0.3;
    at = p.carry(at, "RatTrap", {{"Rat"}});
    at = p.when("makingTrashListenerOn", at, at + 10) + 0.3;
    for (int leaf = 1; leaf <= 8; ++leaf) at = p.carry(at, "Leaf" + std::to_string(leaf), {{"Trash"}}) + 0.2;
    at = p.when("tweekerListenerOn", at, at + 10) + 0.3;
    // Each thorn in turn: held a moment while the tweezers take it, then onto the tray.
    for (int thorn = 5; thorn >= 1; --thorn) at = p.carry(at, "Tweezers", {{"Thorn" + std::to_string(thorn), 0.3}, {"TrayEnd", 0.3}}) + 0.8;
    at = p.when("rashBrushListenerOn", at, at + 10) + 0.3;
    for (int rash = 4; rash >= 1; --rash) at = p.carry(at, "RashBrush", {{"Rash" + std::to_string(rash), 0.1, 6}}) + 0.4;
    at = p.when("rashCreamListenerOn", at, at + 10) + 0.3;
    for (int patch = 1; patch <= 3; ++patch) {
        at = p.carry(at, "RashCream", {{"RashCream" + std::to_string(patch) + "Start"}});
        at = p.when("rashCreamGoesToTable", at, at + 8) + 1.0;
    }
    at = p.when("bandageListenerOn", at, at + 10) + 0.3;
    at = p.carry(at, "Bandage", {{"TaleBandage"}});
    at = p.when("eatingItemHand", at, at + 15) + 0.3;
    at = p.carry(at, "Fish", {{"Mouth"}});
    at = p.when("toolsCompleted", at, at + 10) + 1.5;
    at = p.press(at, "LevelComplete/Panel/HomeButton");
    return p.play(at + 6);
}

void checkFirstRun(const ScratchDir& dir, const GameRun& run) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"MAINMENU", "RECEPTIONView", "CATVIEW", "MAINMENU"}));
    EXPECT_TRUE(inOrder(steps(run), {"ratTrapComesInn", "trapShaking", "trashComesInn", "trashGoesout", "tweekerComesInn",
                                     "rashRemoverComesInn", "rashRemoverGoesout", "rashCreamComesInn", "rashCreamGoesout",
                                     "bandageComesInn", "eatingItemsComesInn", "toolsCompleted"}));
    const auto l = logs(run);
    EXPECT_TRUE(inOrder(l, {"value is8", "traycounter is 5", "valie is4", "there"})) << "every leaf, thorn, rash and patch was done";
    EXPECT_TRUE(inOrder(l, {"Level1 Done", "Level2 Done", "Level3 Done", "Level4 Done", "Level5 Done"}));
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PolicyLink"), 1);
    EXPECT_EQ(store.getInt("GDPR_Consent"), 1);
    EXPECT_EQ(store.getInt("PetCareMode"), 1);
    EXPECT_EQ(store.getInt("PetSelected"), 0);
    EXPECT_EQ(store.getInt("AnimalPlayed"), 1) << "the next pet opened";
    EXPECT_EQ(store.getInt("Animal1"), 1);
    EXPECT_EQ(store.getInt("PlayerXP"), 5000);
}

TEST(KeyboardRun, AFirstRunPlaysThroughTheMenusAndAWholeCatTreatmentWithKeysAlone) {
    ScratchDir dir;
    KeyPlayer keys(dir, Device::keyboard);
    checkFirstRun(dir, playFirstRun(keys));
}

TEST(KeyboardRun, AFirstRunPlaysThroughTheMenusAndAWholeCatTreatmentWithAGamepadAlone) {
    ScratchDir dir;
    KeyPlayer pad(dir, Device::gamepad);
    const GameRun run = playFirstRun(pad);
    checkFirstRun(dir, run);
    std::ifstream script(dir.file("play.jsonl"));
    for (std::string line; std::getline(script, line);) EXPECT_EQ(line.find("\"key\""), std::string::npos) << line;
}

}  // namespace
}  // namespace paw::test
