// SPDX-License-Identifier: MIT
// Idle button animations (blink timings, one-shot star scalings, pause and stop
// of a whole tree) and the lock of eating items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/components/ui.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/menus/action_manager.h"
#include "game/menus/item_controller.h"
#include "game/treatment/animation_family.h"
#include "game/treatment/applicator_listener.h"

namespace paw::game {
namespace {

// Every test steps the world by this fixed amount, so a count of ticks is a length of time: 12
// ticks are 0.2 s, 120 are 2 s.
constexpr float kFrame = 1.0f / 60.0f;

class Idle : public ::testing::Test {
protected:
    World w;
    // The type and the enabled flag are set before awakeTree, so the component wakes already
    // configured. Nothing has ticked yet on return, which lets a test still change the scale
    // before the first frame.
    GameObject* make(TweenActionType type, bool enabled = true) {
        GameObject* o = w.createObject("Button");
        auto* a = o->addComponent<ActionManager>();
        a->actionType = type;
        a->setEnabled(enabled);
        w.awakeTree(*o);
        return o;
    }
    /// Seconds until the object's x scale next equals `x` (checked every frame).
    double until(GameObject* o, float x, double limit = 10) {
        const double t0 = w.time().time();
        // The tick comes before the check, so an object already at `x` is reported after one
        // frame, not at zero. The comparison is exact, so it suits values the animation lands on,
        // such as 0 and 1, and not ones it passes through.
        while (w.time().time() - t0 < limit) {
            w.tick(kFrame);
            if (o->localScale().x == x) return w.time().time() - t0;
        }
        // A hit takes at least one frame and so is positive; a negative result can only mean the
        // limit ran out. Tests use this to assert that something did not happen.
        return -1;
    }
};

TEST_F(Idle, BlinkEyeHidesAfterATenthThenShowsATenthEveryTwoOrThreeSeconds) {
    GameObject* lid = make(TweenActionType::BLINKEYE);
    EXPECT_NEAR(until(lid, 0), 0.1, 0.05);
    for (int i = 0; i < 4; ++i) {
        const double hidden = until(lid, 1);
        // Only the two whole waits pass: a hidden time of 2.5 s would fail. The margin of 0.06 s
        // is a little over three frames.
        EXPECT_TRUE(std::abs(hidden - 2.0) < 0.06 || std::abs(hidden - 3.0) < 0.06) << hidden;
        EXPECT_NEAR(until(lid, 0), 0.1, 0.05);
    }
}

TEST_F(Idle, BlinkFlashesEveryFifthAndStopEndsItPauseHoldsIt) {
    GameObject* light = make(TweenActionType::BLINK);
    EXPECT_NEAR(until(light, 0), 0.2, 0.05);
    EXPECT_NEAR(until(light, 1), 0.2, 0.05);
    // The light has just come back to 1, so the next change due is to 0, and that is what the
    // paused second watches for. At 0.2 s a flash, a running blink would reach it well within the
    // limit.
    ActionManager::PauseAllInScene(light);
    EXPECT_LT(until(light, 0, 1.0), 0);  // paused: nothing changes
    ActionManager::ResumeAllInScene(light);
    // The pause fell right after a change, so nearly the whole 0.2 s is still to run on resuming.
    EXPECT_NEAR(until(light, 0), 0.2, 0.05);
    ActionManager::StopAllInScene(light);
    EXPECT_LT(until(light, 1, 1.0), 0);  // stopped for good
}

TEST_F(Idle, StarAnimationsRunOnceAndStayAtTheirEndSize) {
    GameObject* star = make(TweenActionType::STARANIMATION);
    GameObject* star1 = make(TweenActionType::STARANIMATION1);
    // Starting away from 1 makes the final 1.0 proof that the animation ran, since an untouched
    // object already has scale 1.
    star1->setLocalScale({0.2f, 0.2f, 1});
    for (int i = 0; i < 120; ++i) w.tick(kFrame);
    EXPECT_FLOAT_EQ(star->localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(star1->localScale().x, 1.0f);
    EXPECT_FALSE(w.service<TweenService>().isRunning(*star, TweenKind::scale));
    EXPECT_FALSE(w.service<TweenService>().isRunning(*star1, TweenKind::scale));
}

TEST_F(Idle, ActionWaitsWhileDisabledStartsOnFirstEnableAndThenIgnoresTheSwitch) {
    GameObject* shut = make(TweenActionType::SCALE, false);
    for (int i = 0; i < 30; ++i) w.tick(kFrame);
    EXPECT_FLOAT_EQ(shut->localScale().x, 1.0f);  // disabled: never moves
    EXPECT_FALSE(w.service<TweenService>().isRunning(*shut, TweenKind::scale));
    auto* action = shut->getComponent<ActionManager>();
    action->setEnabled(true);
    w.tick(kFrame);
    EXPECT_TRUE(w.service<TweenService>().isRunning(*shut, TweenKind::scale));
    action->setEnabled(false);  // a running animation goes on
    for (int i = 0; i < 10; ++i) w.tick(kFrame);
    EXPECT_TRUE(w.service<TweenService>().isRunning(*shut, TweenKind::scale));
    // The first animation has to be ended here; otherwise the last check could not tell it from a
    // second one.
    ActionManager::StopAllInScene(shut);
    action->setEnabled(true);  // enabling again starts no second one
    w.tick(kFrame);
    EXPECT_FALSE(w.service<TweenService>().isRunning(*shut, TweenKind::scale));
}

TEST_F(Idle, PunchLoopsWithAnEasedStart) {
    GameObject* o = make(TweenActionType::PUNCH);
    // The knock is 0.25 camera units, converted to the design units that positions use.
    const float amount = 0.25f * AnimatedScreen::kDesignUnitsPerCameraUnit;
    for (int i = 0; i < 6; ++i) w.tick(kFrame);  // 0.1 s: an eased run is still near its start
    EXPECT_GT(o->position().y, 0.0f);
    EXPECT_LT(o->position().y, 0.5f * amount);  // a linear punch is at about 0.77 of the knock here
    float furthest = 0;
    for (int i = 0; i < 90; ++i) {  // the second second: the punch comes again
        w.tick(kFrame);
        // The loop ends near 1.6 s, and only the part after 1.1 s is measured, so the first punch
        // cannot satisfy the check.
        if (w.time().time() > 1.1) furthest = std::max(furthest, std::abs(o->position().y));
    }
    EXPECT_GT(furthest, 0.3f * amount);
    EXPECT_TRUE(w.service<TweenService>().isRunning(*o, TweenKind::punchPosition));
}

TEST_F(Idle, FlipRunsWithTheTweensPausesResumesAndStopsAtFullWidth) {
    GameObject* o = make(TweenActionType::ROTATE360FLIPY);
    // A width other than 1 shows that the spin scales the object's own width and that stopping
    // brings back that width. The x scale follows the cosine of the turn: 2 at the start, 0 after
    // 0.2 s, -2 after 0.4 s.
    o->setLocalScale({2, 1, 1});
    for (int i = 0; i < 12; ++i) w.tick(kFrame);  // a quarter turn of the 0.8 s spin
    EXPECT_NEAR(o->localScale().x, 0.0f, 0.1f);
    o->getComponent<ActionManager>()->setEnabled(false);  // the component is not what drives it
    for (int i = 0; i < 12; ++i) w.tick(kFrame);
    EXPECT_NEAR(o->localScale().x, -2.0f, 0.1f);  // half a turn: seen from behind
    GameObject* parent = w.createObject("Panel");
    // From here the calls are made on the parent, so they must reach the animation through the
    // tree.
    o->setParent(parent, true);
    ActionManager::PauseAllInScene(parent);
    const float held = o->localScale().x;
    for (int i = 0; i < 12; ++i) w.tick(kFrame);
    EXPECT_FLOAT_EQ(o->localScale().x, held);
    ActionManager::ResumeAllInScene(parent);
    // Six ticks are an eighth of a turn, enough to take the width from about -2 to about -1.4.
    for (int i = 0; i < 6; ++i) w.tick(kFrame);
    EXPECT_NE(o->localScale().x, held);
    ActionManager::StopAllInScene(parent);
    // Checked with no tick in between: the stop itself restores the width, even in the middle of a
    // turn.
    EXPECT_FLOAT_EQ(o->localScale().x, 2.0f);
    for (int i = 0; i < 12; ++i) w.tick(kFrame);
    EXPECT_FLOAT_EQ(o->localScale().x, 2.0f);
}

class Items : public ::testing::Test {
protected:
    World w;
    // A new in-memory store for each test keeps an item unlocked in one from being open in the
    // next.
    void SetUp() override { Settings::install(std::make_unique<SettingsStore>(":memory:")); }
    ItemController* item(int id) {
        GameObject* plate = w.createObject("Plate");
        GameObject* o = w.createObject("Item" + std::to_string(id), plate);
        GameObject* lock = w.createObject("Lock", plate);
        auto* app = o->addComponent<ApplicatorListener>();
        // The listener starts switched off, so finding it enabled later shows that the controller
        // opened the item.
        app->setEnabled(false);
        auto* c = o->addComponent<ItemController>();
        // The name and id together make the settings key, for example "DogItem" and 2 give
        // "DogItem2".
        c->name = "DogItem";
        c->id = id;
        c->LockImage = lock;
        w.awakeTree(*plate);
        w.tick(kFrame);
        return c;
    }
};

TEST_F(Items, FirstItemIsOpenOnAnEmptyStoreOthersWaitForTheirKey) {
    ItemController* first = item(1);
    EXPECT_FALSE(first->isLocked);
    EXPECT_TRUE(first->gameObject()->getComponent<ApplicatorListener>()->enabled());
    EXPECT_FALSE(first->LockImage->activeSelf());
    // The first item is opened for the other animals too, although this controller's name is
    // "DogItem".
    EXPECT_EQ(Settings::get().getInt("CatItem1"), 1);
    EXPECT_EQ(Settings::get().getInt("PandaItem1"), 1);

    ItemController* second = item(2);
    EXPECT_TRUE(second->isLocked);
    EXPECT_FALSE(second->gameObject()->getComponent<ApplicatorListener>()->enabled());
    second->BuyItems(second->gameObject());
    EXPECT_TRUE(second->gameObject()->getComponent<ApplicatorListener>()->enabled());
    EXPECT_FALSE(second->LockImage->activeSelf());
    EXPECT_EQ(Settings::get().getInt("DogItem2"), 1);

    // The key must be stored before the item is made, because the controller reads its lock state
    // while item() wakes and ticks it.
    Settings::get().setInt("DogItem3", 1);  // opened by a package
    EXPECT_FALSE(item(3)->isLocked);
}

TEST_F(Items, TriggerOnAnOpenItemDoesNothing) {
    ItemController* first = item(1);
    first->LockImage->setActive(true);  // would be hidden again if the trigger acted
    first->BuyItems(first->gameObject());
    EXPECT_TRUE(first->LockImage->activeSelf());
    EXPECT_EQ(first->currentItem, first->gameObject());
}

}  // namespace
}  // namespace paw::game
