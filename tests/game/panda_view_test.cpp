// SPDX-License-Identifier: MIT
// The panda screen in-process, where its own state can be read: the X-ray scan's
// count and its end in the middle of a drag, and the eating items after the bite.
#include "game/animals/panda/panda_view.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/components/ui.h"
#include "engine/core/world.h"
#include "game/treatment/applicator_listener.h"
#include "tests/support/banner_strip.h"
#include "tests/support/screen_fixture.h"

namespace paw::game {
namespace {

class PandaScreen : public test::ScreenFixture {
protected:
    PandaView* panda = nullptr;

    void open(std::initializer_list<std::pair<const char*, int>> flags) {
        panda = openScreen<PandaView>(GameScene::PANDAVIEW, "PandaView", flags);
        ASSERT_NE(panda, nullptr);
    }
    static bool applicatorOn(GameObject* o) { return o->getComponent<ApplicatorListener>()->enabled(); }
    GameObject* window() { return panda->XrayMachine->child(0); }
};

class PandaMachine : public PandaScreen, public ::testing::WithParamInterface<int> {};

TEST_P(PandaMachine, CanBePickedUpOnlyOnceItsCartStandsOnScreen) {
    const int level = GetParam();
    open({{"CareerMode", 1}, {"LevelPlayID", level}});
    runUntil(1.25);  // the cart is on its way in
    EXPECT_FALSE(applicatorOn(panda->XrayMachine));
    runUntil(4.0);
    EXPECT_EQ(applicatorOn(panda->XrayMachine), level == 17) << "only the scan's cart brings it";
    const float x = w.service<InputSystem>().worldToDesign(panda->XrayMachine->position().xy()).x;
    EXPECT_EQ(x < 960, level == 17) << "elsewhere it stays off the screen";
}

INSTANTIATE_TEST_SUITE_P(CareerLevels, PandaMachine, ::testing::Values(17, 18, 19));

TEST_F(PandaScreen, TheScanEndsOnItsMovesAndPutsTheMachineAtRestMidDrag) {
    open({{"CareerMode", 1}, {"LevelPlayID", 17}});
    runUntil(1.6);  // the cart has come; the machine is usable
    ASSERT_TRUE(applicatorOn(panda->XrayMachine));
    const Vec2 rest = panda->XrayMachine->position().xy();
    press(rest);
    glide({300, 200});  // eight moves, well clear of the crack
    EXPECT_TRUE(window()->activeSelf()) << "the window shows while the machine is held";
    // The picture moves against the machine: at the recorded place it sits shifted by (-370, 180).
    panda->XrayMachine->setLocalPosition(panda->startXrayMachinePosition);
    panda->xrayMachineDrag();
    EXPECT_NEAR(panda->xrayimage->localPosition().x, panda->startXrayPosition.x - 370, 1e-3);
    EXPECT_NEAR(panda->xrayimage->localPosition().y, panda->startXrayPosition.y + 180, 1e-3);
    // Many reports a frame count once: a frame of five moves is one move.
    const int before = panda->dragCounter;
    Vec2 p{300, 200};
    for (int k = 0; k < 5; ++k) w.service<InputSystem>().pointerMove(0, p + Vec2{float(k), 0});
    frame();
    EXPECT_EQ(panda->dragCounter, before + 1);
    // On to the 200th move, the finger still down.
    for (int k = 0; panda->dragCounter < PandaView::kScanMoves - 1; ++k) {
        w.service<InputSystem>().pointerMove(0, {300.0f - float(k % 40) * 5, 150});
        frame();
    }
    EXPECT_TRUE(window()->activeSelf());
    w.service<InputSystem>().pointerMove(0, {100, 120});
    frame();
    EXPECT_EQ(panda->dragCounter, PandaView::kScanMoves);
    EXPECT_FALSE(applicatorOn(panda->XrayMachine)) << "the machine is taken from under the finger";
    EXPECT_FALSE(window()->activeSelf()) << "no window on the machine as it leaves";
    EXPECT_TRUE(panda->XrayMachine->getComponent<Image>()->enabled());
    runUntil(now() + 1.0);
    EXPECT_EQ(stepsNamed("xrayMachineShake"), 1);
    EXPECT_TRUE(panda->warningImage->activeSelf());
    release({100, 120});
    EXPECT_EQ(panda->dragCounter, PandaView::kScanMoves) << "nothing counts after the scan";
}

TEST_F(PandaScreen, MovesAfterTheCrackIsTouchedCountOnlyFromTheNextDrag) {
    open({{"CareerMode", 1}, {"LevelPlayID", 17}});
    runUntil(1.6);
    const Vec2 rest = panda->XrayMachine->position().xy();
    const Vec2 crack = at("Panda/Arm/Crack");
    press(rest);
    glide(crack);  // the machine reaches the crack: the contact ends at once
    const int atCrack = panda->dragCounter;
    EXPECT_GT(atCrack, 0);
    glide({-300, 100});
    glide({100, 0});
    EXPECT_EQ(panda->dragCounter, atCrack) << "the same drag counts no more";
    release({100, 0});
    drag(rest, {Vec2{100, 0}});
    EXPECT_EQ(panda->dragCounter, atCrack + 8) << "the next drag counts each move";
}

TEST_F(PandaScreen, OnlyTheEatenItemGoesAndTheOthersCannotBePickedUpAfterTheBite) {
    open({{"CareerMode", 1}, {"LevelPlayID", 19}});
    runUntil(2.6);  // the plate is in, the hint shows
    GameObject* holder = w.find("EatingItems");
    ASSERT_NE(holder, nullptr);
    GameObject* bamboo = obj("ItemPlate/Slot1/Bamboo");
    GameObject* apple = obj("ItemPlate/Slot2/Apple");
    // Asked by id at the end: a destroyed object itself is freed.
    const std::uint64_t holderId = holder->id(), bambooId = bamboo->id(), appleId = apple->id();
    drag(bamboo->position().xy(), {at("Panda/Head/Mouth")});
    ASSERT_EQ(stepsNamed("toolsCompleted"), 0);
    EXPECT_FALSE(applicatorOn(apple)) << "one item is eaten; the others stay on the plate";
    const Vec3 appleAt = apple->position();
    drag(appleAt.xy(), {Vec2{-300, 0}}, false);  // a second item tried while the first goes down
    EXPECT_NEAR(apple->position().x, appleAt.x, 1e-3);
    runUntil(now() + 2.5);
    release({-300, 0});
    EXPECT_EQ(stepsNamed("toolsCompleted"), 1);
    EXPECT_TRUE(w.isAlive(holderId)) << "the holder of dragged items stays";
    EXPECT_TRUE(w.isAlive(appleId));
    EXPECT_FALSE(w.isAlive(bambooId)) << "the eaten item is gone";
}

/// Everything a finger picks up or presses, however deep and whether shown yet or not.
void collectTargets(GameObject& o, std::vector<GameObject*>& out) {
    if (o.getComponent<Button>() || o.getComponent<ApplicatorListener>()) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectTargets(*o.child(i), out);
}

class PandaScreenLayout : public PandaScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(PandaScreenLayout, TargetsAreBigEnoughAndNothingToTouchOrReadSitsUnderTheBanner) {
    const bool petCare = GetParam();
    if (petCare) open({{"PetCareMode", 1}});
    else open({});
    std::vector<GameObject*> targets;
    collectTargets(*panda->gameObject(), targets);
    ASSERT_GT(targets.size(), 10u);
    for (GameObject* t : targets) {
        EXPECT_GE(std::min(t->size().x, t->size().y), 120.0f) << t->name() << " is too small to press";
    }
    for (auto& [script, at] : std::initializer_list<std::pair<const char*, double>>{
             {"panda_scan", 2.0}, {"panda_bones", 7.5}, {"panda_bandages", 16.7},
             {"panda_medicine", 22.1}, {"panda_food", 25.8}})
        play(script, at);
    if (!petCare) play("panda_card", 28.4);
    const test::Strip strip = test::bannerStrip();
    std::set<std::string> under;
    // A tool held by the finger is wherever the finger is: frames with a pointer down
    // are not the layout's.
    while (now() < (petCare ? 29.5 : 40.8)) {  // the card script leaves at 41.0
        frame();
        if (!w.service<InputSystem>().pointerHeld()) test::collectUnderBanner(w, *panda->gameObject(), strip, under);
    }
    EXPECT_EQ(panda->boneCounter, 5);
    EXPECT_TRUE(petCare ? panda->levelComplete->activeSelf() : panda->lastNextButton->activeSelf());
    EXPECT_TRUE(under.empty()) << test::joined(under);
}

INSTANTIATE_TEST_SUITE_P(Endings, PandaScreenLayout, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "PetCarePanel" : "CardAndPhoto"; });

}  // namespace
}  // namespace paw::game
