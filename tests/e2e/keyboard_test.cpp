// SPDX-License-Identifier: MIT
// The game without a pointer: a first run through the policy and the consent with Tab, the
// arrows and Enter, and a tool carried by the keyboard's hand onto its spot.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"
#include "tests/support/trace_reading.h"
#include "tests/support/treatment_run.h"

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

// Arrow presses from `from` to `to` in steps of the hand, from time `at`; returns the time after.
double walkHand(TapPlayer& keys, Vec2& from, Vec2 to, double at) {
    const float step = 40.0f;
    for (; std::fabs(to.x - from.x) > step / 2; at += 0.05) {
        const bool right = to.x > from.x;
        keys.line({{"at", at}, {"key", right ? "right" : "left"}});
        from.x += right ? step : -step;
    }
    for (; std::fabs(to.y - from.y) > step / 2; at += 0.05) {
        const bool up = to.y > from.y;
        keys.line({{"at", at}, {"key", up ? "up" : "down"}});
        from.y += up ? step : -step;
    }
    return at;
}

TEST(KeyboardRun, TheHandCarriesTheRatTrapOntoTheRat) {
    ScratchDir dir;
    TapPlayer look;
    look.dump(4.0, "room.json");
    ASSERT_EQ(runGame({"--headless", "--seconds", "4.1", "--launch", "CATVIEW", "--store", dir.file("look.db"), "--script",
                       look.write(dir)}, dir).exitCode, 0);
    const Vec2 trap = dumpedPosition(dir, "room.json", "CatView", "RatTrap");
    const Vec2 rat = dumpedPosition(dir, "room.json", "CatView", "Mouse/Rat");

    TapPlayer keys;
    Vec2 hand{0, 0};
    double at = 4.2;
    keys.line({{"at", at}, {"key", "up"}});  // the first arrow brings the hand out at the centre
    at = walkHand(keys, hand, trap, at + 0.05);
    keys.line({{"at", at}, {"key", "space"}});  // close the hand on the trap
    at = walkHand(keys, hand, rat, at + 0.1);
    keys.line({{"at", at + 0.05}, {"key", "space"}});  // and let go over the rat
    GameRun run = runGame({"--headless", "--seconds", "12", "--launch", "CATVIEW", "--store", dir.file("s.db"), "--script",
                           keys.write(dir)}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(steps(run), "trapShaking")) << "the trap never reached the rat";
}

}  // namespace
}  // namespace paw::test
