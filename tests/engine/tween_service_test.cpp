// SPDX-License-Identifier: MIT
#include "engine/tween/tween_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace paw {
namespace {

// Asks the tween service for moves, scalings, turns, shakes and punches, then advances the world
// frame by frame and checks the object. A request changes nothing by itself: the start value is
// read and applied on a later tick, and a completion runs in the tick that reaches the target.
// Tweens are kept per object and kind, so a move and a scaling run side by side while a second
// move replaces the first. Shakes and punches are offsets on top of the position, taken off again
// when they pause, stop or end.
constexpr float kFrame = 1.0f / 60.0f;

// Receives completions by method name and counts them, so a test can tell one call from two or
// none.
class Listener : public Component {
    PAW_CLASS(Listener)
public:
    int arrivals = 0;
    void arrived() { ++arrivals; }
};

const ClassInfo& Listener::staticClassInfo() {
    // The completion refers to the string "arrived", which finds the method only because it is
    // registered here. The class is registered as "TweenListener", and that is the name error
    // messages carry, not the C++ one.
    static const ClassInfo info = ClassInfo::of<Listener>("TweenListener").base<Component>().step("arrived", &Listener::arrived);
    return info;
}

class TweenServiceTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so world must stay first: the
    // service and the object below both come from it.
    World world{7};
    TweenService& tweens = world.service<TweenService>();
    GameObject* obj = world.createObject("thing");

    /// Frames of 1/60 s covering `seconds` of game time.
    void run(float seconds) {
        // Rounds instead of truncating: 0.25 / kFrame may come out just under 15, and a lost frame
        // would leave a tween short of its target.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
};

void expectNear(Vec3 actual, Vec3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST_F(TweenServiceTest, MoveGlidesToTheTargetLeavesZAndCompletesOnce) {
    obj->setPosition({0, 0, 5});
    auto* listener = world.createObject("listener")->addComponent<Listener>();
    int functionCalls = 0;
    // This completion has both a component method and a function, and both are expected to run
    // once.
    tweens.moveTo(*obj, {120, -60}, 0.5f, Ease::linear, LoopType::none, {listener, "arrived", [&] { ++functionCalls; }});

    run(0.25f);
    expectNear(obj->position(), {60, -30, 5}, 0.5f);
    EXPECT_EQ(listener->arrivals, 0);

    run(0.25f);  // the last frame of the duration lands on the target
    // Exact equality holds only if the last frame sets the target itself instead of adding up
    // steps. The z of 5 stays because a move's target has just x and y.
    EXPECT_EQ(obj->position(), (Vec3{120, -60, 5}));
    EXPECT_EQ(listener->arrivals, 1);
    EXPECT_EQ(functionCalls, 1);
    EXPECT_EQ(tweens.count(), 0u);

    // Runs well past the end to show that a finished tween does not complete again.
    run(1.0f);
    EXPECT_EQ(listener->arrivals, 1);
    EXPECT_EQ(functionCalls, 1);
}

TEST_F(TweenServiceTest, ZeroTimeAppliesTheTargetOnTheNextFrame) {
    int done = 0;
    // With no duration there is no curve to follow, so the bounce must not show in the result.
    tweens.scaleTo(*obj, {2, 2, 0}, 0.0f, Ease::easeInBounce, LoopType::none, {nullptr, "", [&] { ++done; }});
    EXPECT_EQ(obj->localScale(), (Vec3{1, 1, 1}));  // nothing happens inside the request
    world.tick(kFrame);
    EXPECT_EQ(obj->localScale(), (Vec3{2, 2, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenServiceTest, StartIsReadWhenTheTweenFirstRunsNotWhenRequested) {
    // A tool let go over the tray is asked to leave, then put back on its rest in the
    // same frame: it leaves from the rest. The same holds for scale and angle.
    obj->setPosition({400, 300, 0});
    // The three requests are made while the object is still at (400, 300); the setters after them
    // change the values that the first tick will read.
    tweens.moveTo(*obj, {-600, 0}, 0.5f, Ease::linear);
    tweens.scaleTo(*obj, {3, 3, 0}, 0.5f, Ease::linear);
    tweens.rotateTo(*obj, 90, 0.5f, Ease::linear);
    obj->setPosition({0, 0, 0});
    obj->setLocalScale({1, 1, 1});
    obj->setRotation(0);
    std::vector<float> xs;
    for (int i = 0; i < 30; ++i) {
        world.tick(kFrame);
        xs.push_back(obj->position().x);
    }
    // The way from 0 to -600 takes 30 frames, 20 units each. Starting from 400 the first frame
    // would end near 367.
    EXPECT_NEAR(xs.front(), -20.0f, 0.5f);  // one frame along the way from 0, not from 400
    // Sorted when read backwards means x never increases, so there is no jump towards the old
    // position on the way.
    EXPECT_TRUE(std::is_sorted(xs.rbegin(), xs.rend()));
    EXPECT_EQ(obj->position().x, -600.0f);
    EXPECT_EQ(obj->localScale(), (Vec3{3, 3, 0}));
    EXPECT_EQ(obj->rotation(), 90.0f);
}

TEST_F(TweenServiceTest, CompletionCanChainTheSameKindOnTheSameObject) {
    std::vector<float> arrivalsAt;
    std::function<void()> back = [&] {
        arrivalsAt.push_back(obj->position().x);
        // Made from inside the completion of a move on the same object. Clearing up the finished
        // move afterwards must not remove this new one.
        tweens.moveTo(*obj, {0, 0}, 0.5f, Ease::linear, LoopType::none,
                      {nullptr, "", [&] { arrivalsAt.push_back(obj->position().x); }});
    };
    tweens.moveTo(*obj, {100, 0}, 0.5f, Ease::linear, LoopType::none, {nullptr, "", back});
    run(0.5f);
    ASSERT_EQ(arrivalsAt.size(), 1u);
    EXPECT_TRUE(tweens.isRunning(*obj, TweenKind::move));  // the chained move, not a leftover
    run(0.5f);
    EXPECT_EQ(arrivalsAt, (std::vector<float>{100, 0}));
}

TEST_F(TweenServiceTest, DifferentRequestReplacesFromTheCurrentValue) {
    int firstDone = 0;
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear, LoopType::none, {nullptr, "", [&] { ++firstDone; }});
    run(0.5f);
    expectNear(obj->position(), {50, 0, 0}, 0.5f);

    tweens.moveTo(*obj, {50, 100}, 1.0f, Ease::linear);
    run(0.5f);
    // Starting from the origin would give (25, 50) here.
    expectNear(obj->position(), {50, 50, 0}, 0.5f);  // halfway from (50, 0), not from the origin
    run(0.5f);
    EXPECT_EQ(obj->position(), (Vec3{50, 100, 0}));
    EXPECT_EQ(firstDone, 0);  // a replaced request never completes
}

TEST_F(TweenServiceTest, IdenticalRepeatKeepsTheRunningProgress) {
    int done = 0;
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear, LoopType::none, {nullptr, "", [&] { ++done; }});
    run(0.5f);
    // Same target, time, curve and loop as the running move, so it changes nothing: the move goes
    // on from 50 and its completion still runs once, not twice.
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear, LoopType::none, {nullptr, "", [&] { ++done; }});
    run(0.5f);
    EXPECT_EQ(obj->position().x, 100.0f);  // a restart would be at 75 now
    EXPECT_EQ(done, 1);

    // Any difference (here the curve) is a new request.
    tweens.moveTo(*obj, {0, 0}, 1.0f, Ease::linear);
    run(0.5f);
    // At this point the object is at 50. The new curve starts there and has covered 0.5 * 0.5 =
    // 0.25 of the way after half a second, which gives 37.5; the old linear move would have
    // arrived at 0.
    tweens.moveTo(*obj, {0, 0}, 1.0f, Ease::easeInQuad);
    run(0.5f);
    EXPECT_NEAR(obj->position().x, 50 - 50 * 0.25f, 0.5f);
}

TEST_F(TweenServiceTest, PingPongGoesThereAndBackForever) {
    int done = 0;
    tweens.rotateTo(*obj, -4, 1.0f, Ease::linear, LoopType::pingPong, {nullptr, "", [&] { ++done; }});
    // The duration covers one direction, so there and back takes two seconds: down to -4 after one
    // second and at 0 again after two.
    const float expected[] = {-2, -4, -2, 0, -2, -4};  // every half second
    for (float r : expected) {
        run(0.5f);
        EXPECT_NEAR(obj->rotation(), r, 0.05f);
    }
    // Ten more round trips; a looping tween neither ends nor reports completion.
    run(20.0f);
    EXPECT_TRUE(tweens.isRunning(*obj, TweenKind::rotate));
    EXPECT_EQ(done, 0);
}

TEST_F(TweenServiceTest, LoopJumpsBackToTheStart) {
    int done = 0;
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear, LoopType::loop, {nullptr, "", [&] { ++done; }});
    run(0.75f);
    EXPECT_NEAR(obj->position().x, 75, 0.5f);
    run(0.5f);
    EXPECT_NEAR(obj->position().x, 25, 0.5f);
    // Ten whole rounds later the object is at the same point of the loop, 25.
    run(10.0f);
    EXPECT_NEAR(obj->position().x, 25, 0.5f);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenServiceTest, RotationsTurnTheShortWayOrByTheGivenAmount) {
    obj->setRotation(350);
    tweens.rotateTo(*obj, 10, 1.0f, Ease::linear);
    run(0.5f);
    // From 350 the short way to 10 is 20 degrees forward, so halfway is 360. The angle is not
    // wrapped on the way, yet the end is set to exactly 10, not 370.
    EXPECT_NEAR(obj->rotation(), 360, 0.2f);  // through 0, not back across 180
    run(0.5f);
    EXPECT_EQ(obj->rotation(), 10.0f);

    tweens.rotateBy(*obj, 720, 1.0f, Ease::linear);
    run(0.5f);
    EXPECT_NEAR(obj->rotation(), 370, 0.5f);
    run(0.5f);
    // The given amount is added in full, 10 + 720, and the result is not brought back into 0 to
    // 360.
    EXPECT_EQ(obj->rotation(), 730.0f);
}

TEST_F(TweenServiceTest, ShakeRidesOnALaterMoveAndRestsOnItsTarget) {
    const Vec3 amount{5, 5, 5};
    tweens.shakePosition(*obj, amount, 1.0f, Ease::easeInCubic, LoopType::pingPong);
    run(0.3f);
    const Vec3 p = obj->position();
    EXPECT_NE(p, (Vec3{}));
    EXPECT_LE(std::abs(p.x), 5.0f);
    EXPECT_LE(std::abs(p.z), 5.0f);

    tweens.moveTo(*obj, {200, 100}, 0.5f, Ease::linear);
    // Twice the duration of the move, so for the second half only the shake is still running.
    run(1.0f);
    EXPECT_FALSE(tweens.isRunning(*obj, TweenKind::move));
    EXPECT_TRUE(tweens.isRunning(*obj, TweenKind::shakePosition));
    // Still jittering around the move's target, never drifting from it.
    int moved = 0;
    for (int i = 0; i < 30; ++i) {
        world.tick(kFrame);
        const Vec3 q = obj->position();
        EXPECT_LE(std::abs(q.x - 200), 5.0f);
        EXPECT_LE(std::abs(q.y - 100), 5.0f);
        EXPECT_LE(std::abs(q.z), 5.0f);
        // Counts the frames with a visible offset. The limit below is 20 of 30, since single
        // frames may come close to zero.
        moved += q != Vec3{200, 100, 0};
    }
    EXPECT_GT(moved, 20);

    // Pausing the shake leaves the object exactly where the move put it.
    tweens.pause(*obj);
    // The pause takes the offset off at once, without waiting for a tick.
    EXPECT_EQ(obj->position(), (Vec3{200, 100, 0}));
    run(1.0f);
    EXPECT_EQ(obj->position(), (Vec3{200, 100, 0}));
    tweens.resume(*obj);
    run(0.1f);
    // Resuming applies the offset again, and stop has to remove it a second time.
    EXPECT_NE(obj->position(), (Vec3{200, 100, 0}));
    tweens.stop(*obj);
    EXPECT_EQ(obj->position(), (Vec3{200, 100, 0}));
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenServiceTest, ShakeFollowsAnObjectMovedFromOutside) {
    tweens.shakePosition(*obj, {2, 2, 0}, 1.0f, Ease::easeInCubic, LoopType::pingPong);
    run(0.2f);
    // The shake has to notice that the position is no longer the one it last wrote and take the
    // new one as its base.
    obj->setPosition({300, 300, 0});  // a drag, say: the shake must not pull it back
    run(0.2f);
    EXPECT_LE(std::abs(obj->position().x - 300), 2.0f);
    tweens.stop(*obj);
    EXPECT_LE(std::abs(obj->position().x - 300), 2.0f);
}

TEST(TweenService, ShakeIsTheSameRunForTheSameSeed) {
    // Each call builds its own world, so the seed is the only thing that can differ between two
    // runs.
    auto trajectory = [](std::uint64_t seed) {
        World w(seed);
        GameObject* o = w.createObject("shaken");
        w.service<TweenService>().shakePosition(*o, {3, 3, 3}, 1.0f, Ease::easeInCubic, LoopType::pingPong);
        std::vector<float> xs;
        for (int i = 0; i < 20; ++i) {
            w.tick(kFrame);
            xs.push_back(o->position().x);
        }
        return xs;
    };
    EXPECT_EQ(trajectory(11), trajectory(11));
    EXPECT_NE(trajectory(11), trajectory(12));
}

TEST_F(TweenServiceTest, PunchKnocksAndReturnsExactlyWithoutStoppingAMove) {
    obj->setPosition({40, 40, 1});
    tweens.punchPosition(*obj, {0, 30, 0}, 0.6f);
    float furthest = 0;
    // Half of the punch's duration. The largest distance is kept because the object swings and may
    // be near its rest in any single frame.
    for (int i = 0; i < 18; ++i) {
        world.tick(kFrame);
        furthest = std::max(furthest, std::abs(obj->position().y - 40));
    }
    EXPECT_GT(furthest, 15.0f);
    run(0.3f);
    EXPECT_EQ(obj->position(), (Vec3{40, 40, 1}));

    tweens.moveTo(*obj, {0, 0}, 0.6f, Ease::linear);
    tweens.punchPosition(*obj, {0, 30, 0}, 0.3f);
    run(0.6f);
    // The punch ended halfway through the move and has left no trace in its target; z keeps its 1.
    EXPECT_EQ(obj->position(), (Vec3{0, 0, 1}));
}

TEST_F(TweenServiceTest, PauseHoldsProgressAndDoesNotBlockNewRequests) {
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear);
    run(0.5f);
    tweens.pause(*obj);
    EXPECT_TRUE(tweens.isPaused(*obj));
    const float heldAt = obj->position().x;
    run(1.0f);
    EXPECT_EQ(obj->position().x, heldAt);

    // Another kind runs on the paused object; the paused move stays paused.
    tweens.scaleTo(*obj, {3, 3, 0}, 0.5f, Ease::linear);
    // Scaling is another kind, so the paused move neither holds it up nor is woken by it.
    run(0.5f);
    EXPECT_EQ(obj->localScale(), (Vec3{3, 3, 0}));
    EXPECT_EQ(obj->position().x, heldAt);

    tweens.resume(*obj);
    EXPECT_FALSE(tweens.isPaused(*obj));
    run(0.5f);
    // Half a second is enough to finish, because the half done before the pause was kept.
    EXPECT_EQ(obj->position().x, 100.0f);
}

TEST_F(TweenServiceTest, RepeatOfAPausedRequestRunsAnew) {
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear);
    run(0.5f);
    tweens.pause(*obj);
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear);
    EXPECT_FALSE(tweens.isPaused(*obj));
    run(0.5f);
    // Continuing would have reached 100. Unlike a repeat of a running request, a repeat of a
    // paused one starts over from the current value.
    EXPECT_NEAR(obj->position().x, 75, 0.5f);  // restarted from 50
}

TEST_F(TweenServiceTest, DestroyedObjectsAndTargetsAreLeftAlone) {
    GameObject* other = world.createObject("other");
    auto* listener = world.createObject("listener")->addComponent<Listener>();
    int functionCalls = 0;
    // Both tweens on this object would go on without end, so a count of zero later proves that the
    // destruction removed them.
    tweens.moveTo(*obj, {100, 0}, 1.0f, Ease::linear, LoopType::loop);
    tweens.shakePosition(*obj, {1, 1, 1}, 1.0f, Ease::easeInCubic, LoopType::pingPong);
    tweens.moveTo(*other, {10, 0}, 0.5f, Ease::linear, LoopType::none, {listener, "arrived", [&] { ++functionCalls; }});
    run(0.2f);

    world.destroy(obj);
    // The listener goes while the move on the other object still has 0.3 s left, so its completion
    // finds the component gone.
    world.destroy(listener->gameObject());
    run(0.5f);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(other->position().x, 10.0f);
    EXPECT_EQ(functionCalls, 1);  // the function still runs; the dead component is not called
}

TEST_F(TweenServiceTest, ACompletionThatThrowsIsDroppedAndTheOthersStillRun) {
    GameObject* other = world.createObject("other");
    int later = 0;
    tweens.moveTo(*obj, {10, 0}, 0.1f, Ease::linear, LoopType::none, {nullptr, "", [] { throw std::runtime_error("boom"); }});
    tweens.moveTo(*other, {10, 0}, 0.1f, Ease::linear, LoopType::none, {nullptr, "", [&] { ++later; }});
    // The exception must stay inside the tick, and the completion of the second move, due at the
    // same time, must still run.
    EXPECT_NO_THROW(run(0.2f));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(obj->position().x, 10.0f);
}

TEST_F(TweenServiceTest, UnknownCompletionMethodThrowsAtRequest) {
    auto* listener = world.createObject("listener")->addComponent<Listener>();
    try {
        // The misspelt name is deliberate: it is checked when the request is made, not half a
        // second later when nobody would know where it came from.
        tweens.moveTo(*obj, {1, 1}, 1.0f, Ease::linear, LoopType::none, {listener, "arived", {}});
        FAIL() << "expected a throw";
    } catch (const std::logic_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("TweenListener"), std::string::npos) << what;
        EXPECT_NE(what.find("arived"), std::string::npos) << what;
    }
    // The failed request must not leave a tween behind.
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenServiceTest, StopAllDropsEverything) {
    GameObject* other = world.createObject("other");
    tweens.moveTo(*obj, {100, 0}, 1.0f);
    tweens.shakePosition(*other, {4, 4, 0}, 1.0f, Ease::easeInCubic, LoopType::loop);
    run(0.3f);
    const float x = obj->position().x;
    tweens.stopAll();
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_EQ(other->position(), (Vec3{}));  // the shake's offset is taken back
    run(0.5f);
    // Stopping leaves a move where it was at that moment; it neither finishes nor goes back.
    EXPECT_EQ(obj->position().x, x);
}

}  // namespace
}  // namespace paw
