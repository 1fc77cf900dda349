// SPDX-License-Identifier: MIT
// The bunny screen in-process, where the screen's own state can be read: the player
// scripts of the end-to-end runs fed to the input system frame by frame, and hand-made
// drags and presses for the eye drops', the syringe's, the bugs' and the swab's edge cases.
#include "game/animals/bunny/bunny_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/components/ui.h"
#include "engine/core/trace.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/treatment/applicator_listener.h"
#include "tests/support/banner_strip.h"
#include "tests/support/screen_fixture.h"

namespace paw::game {
namespace {

class BunnyScreen : public test::ScreenFixture {
protected:
    BunnyView* bunny = nullptr;

    void open(std::initializer_list<std::pair<const char*, int>> flags) {
        bunny = openScreen<BunnyView>(GameScene::BUNNYVIEW, "BunnyView", flags);
        ASSERT_NE(bunny, nullptr);
    }
    static bool applicatorOn(GameObject* o) { return o->getComponent<ApplicatorListener>()->enabled(); }
    int logged(const std::string& text) { return eventsNamed("log", "text", text); }
    /// A tap: press and release on the next frame, where the finger is now.
    void tap(Vec2 p) {
        press(p);
        release(p);
    }
    GameObject* bug(int n) { return obj("GermsPopup/GermsPanel/Insect" + std::to_string(n)); }
};

// --- eye drops -------------------------------------------------------------------------------

TEST_F(BunnyScreen, TheLeftEyeTakesADropOnlyOnceTheDropperIsBackAfterTheRightOne) {
    open({});
    runUntil(2.6);  // the dropper is the player's
    GameObject* dropper = bunny->eyeDropper.tool;
    const Vec2 rest = dropper->position().xy();
    ASSERT_TRUE(applicatorOn(dropper));
    EXPECT_TRUE(bunny->eyeHand->activeSelf()) << "the hint before the first drop";
    ASSERT_FALSE(colliderOn(bunny->leftEyePoint));

    // The left eye first: nothing, and the dropper goes back to the cart.
    drag(rest, {Vec2{rest.x, 300}, at("Bunny/Head/LeftEye")});
    runUntil(now() + 0.5);
    EXPECT_EQ(stepsNamed("eyeDropperRotation"), 0);
    EXPECT_NEAR(dropper->position().x, rest.x, 1.0f);

    // The right eye: while the dropper works there and glides back past the left eye,
    // the left eye's spot stays shut.
    drag(rest, {Vec2{rest.x, 300}, Vec2{at("Bunny/Head/RightEye").x, 300}, at("Bunny/Head/RightEye")}, false);
    EXPECT_EQ(GameManager::instance()->currentItem, "RightEye");
    w.service<InputSystem>().pointerUp(0, at("Bunny/Head/RightEye"));
    frame();
    const double contact = now();
    EXPECT_FALSE(colliderOn(bunny->leftEyePoint));
    runUntil(contact + 3.5);  // turned, dropped, faded, straightened and gliding back
    EXPECT_FALSE(colliderOn(bunny->leftEyePoint));
    EXPECT_EQ(bunny->eyecounter, 0);
    EXPECT_GT(bunny->redLeftEyeImage->color.a, 0.99f) << "the left eye is not treated by itself";
    runUntil(contact + 3.9);  // handed back 3.7 s after the contact
    EXPECT_TRUE(colliderOn(bunny->leftEyePoint));
    EXPECT_TRUE(applicatorOn(dropper));
    EXPECT_FALSE(bunny->eyeHand->activeSelf()) << "no hint after the first drop";
    EXPECT_LE(bunny->redRightEyeImage->color.a, 0.0f);
}

TEST_F(BunnyScreen, AfterBothEyesTheDropperLeavesAndAGrabCannotKeepItOnTheCart) {
    open({{"CareerMode", 1}, {"LevelPlayID", 10}});
    play("bunny_eyes", 3.0);
    runUntil(12.1);  // both eyes done; the dropper has just started to leave
    ASSERT_EQ(logged("Level1 Done"), 1);
    GameObject* dropper = bunny->eyeDropper.tool;
    EXPECT_FALSE(applicatorOn(dropper));
    drag(dropper->position().xy(), {Vec2{300, 300}});  // a child grabs it as it goes
    runUntil(13.0);
    EXPECT_NEAR(dropper->position().x, bunny->eyeDropper.startPoint->position().x, 1.0f) << "gone, not snapped back";
    EXPECT_EQ(stepsNamed("eyeDrooperListenerOn"), 2) << "handed to the player twice, once per eye";
}

// --- the injection ---------------------------------------------------------------------------

TEST_F(BunnyScreen, LeftAloneTheSyringeWaitsAndTheStretchEndsFiveSecondsAfterItTurned) {
    open({{"CareerMode", 1}, {"LevelPlayID", 11}, {"LevelPlayed", 14}});
    runUntil(12.0);
    EXPECT_EQ(logged("Level2 Done"), 0) << "no injection, no level end";
    EXPECT_FALSE(bunny->levelComplete->activeSelf());
    EXPECT_FALSE(bunny->mirror->activeSelf());
    EXPECT_TRUE(applicatorOn(bunny->injection.tool));
    EXPECT_TRUE(bunny->injectionHand->activeSelf());

    drag(bunny->injection.tool->position().xy(), {at("Bunny/InjectionSpot")}, false);
    w.service<InputSystem>().pointerUp(0, at("Bunny/InjectionSpot"));
    frame();
    runUntil(now() + 1.05);
    ASSERT_TRUE(bunny->injectionFlag) << "turned, waiting for the plunger";
    const double turned = now();
    runUntil(turned + 4.9);
    EXPECT_EQ(logged("Level2 Done"), 0);
    runUntil(turned + 5.1);
    EXPECT_EQ(logged("Level2 Done"), 1);
    EXPECT_TRUE(bunny->levelComplete->activeSelf());
    EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 15);
    runUntil(turned + 12.0);
    EXPECT_EQ(logged("Level2 Done"), 1);
    EXPECT_EQ(stepsNamed("mirrorComesInn"), 1);
}

TEST_F(BunnyScreen, APushedPlungerEndsTheStretchOnceAndTheFallbackAddsNothing) {
    open({{"CareerMode", 1}, {"LevelPlayID", 11}});
    play("bunny_injection", 3.0);
    runUntil(7.0);  // the plunger was pushed at 5.2
    EXPECT_NEAR(bunny->surringeImage->fillAmount(), 0.65f, 1e-5f);
    EXPECT_NEAR(bunny->injectionHandle->localPosition().x, bunny->injectionHandleEndPoint->localPosition().x, 1.0f);
    EXPECT_EQ(logged("Level2 Done"), 1);
    runUntil(14.0);  // past the 5-s fallback
    EXPECT_EQ(logged("Level2 Done"), 1);
    EXPECT_EQ(stepsNamed("mirrorComesInn"), 1);
    EXPECT_EQ(stepsNamed("mirrorListenerOn"), 1);
    EXPECT_TRUE(bunny->mirror->activeSelf());
    EXPECT_TRUE(bunny->injectionHand->activeSelf()) << "the hint hand now shows the mirror's move";
}

// --- the bugs --------------------------------------------------------------------------------

class BunnyBugs : public BunnyScreen {
protected:
    void SetUp() override {
        open({{"CareerMode", 1}, {"LevelPlayID", 12}, {"LevelPlayed", 8}});
        play("bunny_mirror", 3.0);
        runUntil(6.0);  // the popup is open, the bugs wander
        ASSERT_TRUE(bunny->germsPopup->activeSelf());
        ASSERT_TRUE(bunny->insectRoutineRunning());
    }
};

TEST_F(BunnyBugs, ABugIsPressedWhereItIsNowNotWhereItWas) {
    const Vec2 was = bug(3)->position().xy();
    runUntil(now() + 0.4);
    const Vec2 is = bug(3)->position().xy();
    ASSERT_TRUE(std::abs(is.x - was.x) > 70 || std::abs(is.y - was.y) > 70) << "it crawled off its old place";
    tap(was);
    EXPECT_EQ(bunny->insect3, 0);
    const int kills = bunny->killingCounter;  // another bug may have crawled onto its old place
    tap(bug(3)->position().xy());
    EXPECT_EQ(bunny->insect3, 1);
    EXPECT_EQ(bunny->killingCounter, kills + 1);
}

TEST_F(BunnyBugs, OnlyTheFifthDistinctKillClosesThePopupAndTheWanderEnds) {
    // As the bugs' hook lists call it: the same bug twice, and numbers that name no bug.
    for (int n : {2, 2, 0, 6, -1}) bunny->germKillingDown(n);
    EXPECT_EQ(bunny->killingCounter, 1);
    for (int n : {1, 3, 4}) bunny->germKillingDown(n);
    EXPECT_EQ(bunny->killingCounter, 4);
    EXPECT_TRUE(bunny->mirror->activeSelf());
    bunny->germKillingDown(5);
    EXPECT_FALSE(bunny->mirror->activeSelf());
    EXPECT_FALSE(bunny->earGerm->getComponent<Image>()->enabled());
    // Stray taps after the fifth: nothing more.
    for (int n : {5, 1, 9}) bunny->germKillingDown(n);
    runUntil(now() + 0.6);
    EXPECT_FALSE(bunny->insectRoutineRunning());
    const int phase = bunny->counter;
    runUntil(now() + 3.0);
    EXPECT_EQ(bunny->counter, phase) << "the wander ended with the fifth";
    EXPECT_EQ(stepsNamed("closeGermsPopUp"), 1);
    EXPECT_EQ(stepsNamed("BottleComesInn"), 1);
    EXPECT_EQ(logged("Level3 Done"), 1);
    EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 9);
}

// --- the swab --------------------------------------------------------------------------------

class BunnySwab : public BunnyScreen {
protected:
    void SetUp() override {
        open({{"CareerMode", 1}, {"LevelPlayID", 13}});
        runUntil(2.7);  // the brush is the player's
        ASSERT_TRUE(applicatorOn(bunny->brush));
    }
    std::vector<GameObject*> arrows() { return {bunny->rashArrow1, bunny->rashArrow2, bunny->rashArrow3, bunny->rashArrow4}; }
    int arrowsShown() {
        int n = 0;
        for (GameObject* a : arrows()) n += a->getComponent<Image>()->enabled();
        return n;
    }
};

TEST_F(BunnySwab, APimpleFadesOnItsSixthSeparateRubAndStayingOnItCountsOnce) {
    GameObject* pimple = obj("Bunny/Pimple1");
    const Vec2 p = pimple->position().xy();
    const Vec2 above = p + Vec2{0, 120};
    drag(bunny->brush->position().xy(), {above}, false);
    EXPECT_EQ(arrowsShown(), 4) << "the arrows show while the brush is held";
    // Onto the pimple and scrubbing about on it without leaving: one contact.
    for (Vec2 q : {p, p + Vec2{15, 10}, p + Vec2{-15, -10}, p}) glide(q);
    EXPECT_NEAR(bunny->pimple1->color.a, 0.8f, 1e-5f);
    for (int rub = 2; rub <= 5; ++rub) {
        glide(above);
        glide(p);
    }
    EXPECT_GT(bunny->pimple1->color.a, 0.0f) << "five rubs leave a trace";
    EXPECT_TRUE(pimple->child(0)->activeSelf());
    glide(above);
    glide(p);
    EXPECT_LE(bunny->pimple1->color.a, 0.0f);
    EXPECT_FALSE(pimple->child(0)->activeSelf());
    EXPECT_FALSE(colliderOn(pimple)) << "a clean pimple counts once";
    EXPECT_EQ(bunny->pimpleCounter, 1);
    release(p);
    EXPECT_EQ(arrowsShown(), 0);
}

TEST_F(BunnySwab, TheArrowsGoWithTheBrushWhenTheLastPimpleIsCleanedMidRub) {
    play("bunny_swab", 3.0);
    runUntil(3.0 + 6.15);  // the fourth pimple's sixth rub, the finger still down
    EXPECT_EQ(bunny->pimpleCounter, 4);
    EXPECT_FALSE(applicatorOn(bunny->brush)) << "the brush left the player's hand";
    EXPECT_EQ(arrowsShown(), 0);
    runUntil(12.0);
    EXPECT_EQ(arrowsShown(), 0);
    EXPECT_EQ(logged("Level4 Done"), 1);
    EXPECT_NEAR(bunny->brush->position().x, bunny->brushStartPoint->position().x, 1.0f);
}

// --- the layout --------------------------------------------------------------------------------

// Pet care ends on the level-complete panel; with no mode the treatment card and the
// photo follow.
class BunnyScreenUnderBanner : public BunnyScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(BunnyScreenUnderBanner, NothingToTouchOrReadSitsUnderTheBanner) {
    const bool petCare = GetParam();
    if (petCare) open({{"PetCareMode", 1}});
    else open({});
    for (auto& [script, at] : std::initializer_list<std::pair<const char*, double>>{
             {"bunny_eyes", 3.0}, {"bunny_injection", 13.5}, {"bunny_mirror", 18.8},
             {"bunny_germs", 21.6}, {"bunny_swab", 26.5}, {"bunny_food", 34.5}})
        play(script, at);
    if (!petCare) play("bunny_card", 37.1);
    const test::Strip strip = test::bannerStrip();
    std::set<std::string> under;
    // A tool held by the finger is wherever the finger is: frames with a pointer down
    // are not the layout's.
    while (now() < (petCare ? 38.0 : 48.5)) {  // the card script leaves at 48.7
        frame();
        if (!w.service<InputSystem>().pointerHeld()) test::collectUnderBanner(w, *bunny->gameObject(), strip, under);
    }
    EXPECT_EQ(bunny->killingCounter, 5);
    EXPECT_EQ(bunny->pimpleCounter, 4);
    EXPECT_TRUE(petCare ? bunny->levelComplete->activeSelf() : bunny->lastNextButton->activeSelf());
    if (petCare) {
        EXPECT_EQ(bunny->XPText->text, "XP 5000+");
    }
    EXPECT_TRUE(under.empty()) << test::joined(under);
}

INSTANTIATE_TEST_SUITE_P(Endings, BunnyScreenUnderBanner, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "PetCarePanel" : "CardAndPhoto"; });

}  // namespace
}  // namespace paw::game
