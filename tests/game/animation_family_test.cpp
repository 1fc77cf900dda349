// SPDX-License-Identifier: MIT
// The fades and fills every screen shares, and the per-class differences.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/world.h"
#include "game/treatment/animation_family.h"

namespace paw::game {
namespace {

// Checks the shared fade, fill, shake and move routines by starting one on a bare screen and
// stepping the world at a fixed 60 frames per second. The fixture builds one screen object with an
// image child, and the tests read the image's alpha or fill and the screen's count of running
// routines. Timing is measured by counting ticks until a condition holds, then turning frames back
// into seconds. Since a routine's wait can only end on a tick, most durations are compared with a
// tolerance of a few frames.
constexpr float kFrame = 1.0f / 60.0f;

// The using-declarations re-export the base class's routines so that tests can call them directly.
// The two setters change the settings by which screen classes differ: how a fill empties and how
// much the loading bar gains per iteration.
struct Screen : AnimatedScreen {
    using AnimatedScreen::colorDecreases;
    using AnimatedScreen::FadeOutAction;
    using AnimatedScreen::FillAction;
    using AnimatedScreen::FillInAction;
    using AnimatedScreen::FillOutAction;
    using AnimatedScreen::ShakeAction;
    using AnimatedScreen::MoveAction;
    void style(FillOutStyle s) { fillOutStyle_ = s; }
    void increment(float f) { fillActionIncrement_ = f; }
};

class Family : public ::testing::Test {
protected:
    // The world owns the objects and components; the pointers below only borrow them, so a test
    // that destroys the image must stop using its pointer.
    World w;
    Screen* screen = nullptr;
    Image* image = nullptr;
    void SetUp() override {
        GameObject* o = w.createObject("Screen");
        screen = static_cast<Screen*>(o->addComponent(std::make_unique<Screen>()));
        image = w.createObject("Img", o)->addComponent<Image>();
        w.awakeTree(*o);
    }
    // The condition is tested before the first tick, so something already finished gives 0. A
    // condition that never comes true gives exactly the limit, which keeps a stuck routine from
    // hanging the test.
    int framesUntil(const std::function<bool()>& done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            w.tick(kFrame);
            ++n;
        }
        return n;
    }
};

TEST_F(Family, ColorDecreasesNeedsSixCallsFromOne) {
    image->color.a = 1;
    int calls = 0;
    while (image->color.a > 0) {
        Screen::colorDecreases(image, 0.2f);
        ++calls;
    }
    EXPECT_EQ(calls, 6);  // the fifth leaves a sliver above zero in single precision
    // Alpha is now at or below zero, and a further call must leave it exactly as it is rather than
    // push it lower.
    const float left = image->color.a;
    Screen::colorDecreases(image, 0.2f);
    EXPECT_EQ(image->color.a, left);
}

TEST_F(Family, FadeOutTimingFromOneAndFromZero) {
    // A fade on an image that is already transparent must finish inside the call, leaving alpha
    // untouched and no routine behind.
    image->color.a = 0;
    screen->FadeOutAction(image);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(screen->runningRoutines(), 0u);

    image->color.a = 1;
    screen->FadeOutAction(image);
    const int frames = framesUntil([&] { return screen->runningRoutines() == 0; });
    // 34 steps of 0.03 take off 1.02, so alpha ends just below zero instead of being clamped.
    EXPECT_NEAR(image->color.a, -0.02f, 1e-4);
    EXPECT_NEAR(frames * kFrame, 34 * 0.05f, 0.1f);  // 34 iterations of 0.05 s
}

TEST_F(Family, TwoFadesRunAtDoubleSpeed) {
    image->color.a = 1;
    screen->FadeOutAction(image);
    screen->FadeOutAction(image);
    // Both routines lower the same alpha, so the 34 steps are shared, 17 rounds of 0.05 s or about
    // 0.85 s.
    const int frames = framesUntil([&] { return image->color.a <= 0; });
    EXPECT_NEAR(frames * kFrame, 17 * 0.05f, 0.1f);
}

TEST_F(Family, FillsByClass) {
    image->setFillAmount(0);
    screen->FillInAction(image);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);  // first iteration at once
    framesUntil([&] { return screen->runningRoutines() == 0; });
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    screen->style(FillOutStyle::steps);
    screen->FillOutAction(image);
    framesUntil([&] { return screen->runningRoutines() == 0; });
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);  // clamped at 0

    // The stepped fill-out left the image empty, so it is filled again to give the single step
    // something to remove: one cut of 0.35, from 1 to 0.65.
    image->setFillAmount(1);
    screen->style(FillOutStyle::singleStep);
    screen->FillOutAction(image);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);  // waits 0.5 s first
    const int frames = framesUntil([&] { return screen->runningRoutines() == 0; });
    EXPECT_NEAR(image->fillAmount(), 0.65f, 1e-5);
    EXPECT_NEAR(frames * kFrame, 0.5f, 0.05f);
}

TEST_F(Family, LoadingBarFillWaitsAtLeastAFramePerIteration) {
    image->setFillAmount(0);
    screen->increment(0.015f);  // the main menu's bar
    screen->FillAction(image);
    const int frames = framesUntil([&] { return screen->runningRoutines() == 0; });
    // 67 iterations; a 0.02 s wait spans two 60 fps frames, so the bar takes 134 frames.
    EXPECT_EQ(frames, 134);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

// An image destroyed while a routine waits on it ends the routine at its next
// iteration; nothing touches the freed image (the sanitizer build checks that).
TEST_F(Family, RoutineEndsWhenItsImageIsDestroyedMidWay) {
    struct Case {
        const char* name;
        float startFill;
        std::function<void()> start;
        bool destroyWholeObject;
    };
    // The lambdas capture by reference, so each start acts on the image made for its own pass
    // through the loop. Fill-outs begin from a full image so that work remains when it is
    // destroyed.
    const std::vector<Case> cases = {
        {"fade", 0, [&] { screen->FadeOutAction(image); }, true},
        {"fill in", 0, [&] { screen->FillInAction(image); }, true},
        {"fill out in steps", 1, [&] { screen->style(FillOutStyle::steps); screen->FillOutAction(image); }, true},
        {"fill out once", 1, [&] { screen->style(FillOutStyle::singleStep); screen->FillOutAction(image); }, true},
        {"loading bar", 0, [&] { screen->FillAction(image); }, true},
        {"fade, image component alone", 0, [&] { screen->FadeOutAction(image); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = w.createObject("Img", screen->gameObject());
        image = holder->addComponent<Image>();
        w.awakeTree(*holder);
        image->color.a = 1;
        image->setFillAmount(c.startFill);
        c.start();
        // Three ticks are about 0.05 s, enough to be past the first iteration but not at the end.
        // Exactly one running routine also shows that the previous case left none behind.
        for (int i = 0; i < 3; ++i) w.tick(kFrame);
        ASSERT_EQ(screen->runningRoutines(), 1u);
        if (c.destroyWholeObject) w.destroy(holder);
        else w.destroy(image);
        image = nullptr;
        // The limit of 120 frames is 2 s; a routine that never noticed the loss would return 120
        // and fail.
        EXPECT_LT(framesUntil([&] { return screen->runningRoutines() == 0; }, 120), 120);
    }
}

TEST_F(Family, ShakeKeepsGoingAfterALaterMove) {
    GameObject* o = image->gameObject();
    GameObject* anchor = w.createObject("Anchor");
    anchor->setPosition({300, 0, 0});
    screen->ShakeAction(o);
    screen->MoveAction(o, anchor, 0.5f, Ease::linear, LoopType::none);
    // Two seconds pass, four times the length of the move, so the move must be over while the
    // shake still runs. The shake offsets the object around its new place, hence the tolerance of
    // 0.05 camera units in design units.
    for (int i = 0; i < 120; ++i) w.tick(kFrame);
    EXPECT_TRUE(w.service<TweenService>().isRunning(*o, TweenKind::shakePosition));
    EXPECT_FALSE(w.service<TweenService>().isRunning(*o, TweenKind::move));
    EXPECT_NEAR(o->position().x, 300, 0.05f * AnimatedScreen::kDesignUnitsPerCameraUnit + 0.01f);
}

}  // namespace
}  // namespace paw::game
