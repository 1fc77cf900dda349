// SPDX-License-Identifier: MIT
// A fault in code the engine calls by name (a step, a hook, a routine, a tween
// completion) stops at that call: one warning naming the class, the method and
// the exception's class, the call dropped, and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "tests/support/probe.h"

namespace paw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CallFaults : public ::testing::Test {
protected:
    World w;
    test::Probe* p = nullptr;
    void SetUp() override {
        Trace::get().clearRecent();
        GameObject* o = w.createObject("P");
        p = o->addComponent<test::Probe>();
        w.awakeTree(*o);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) w.tick(kFrame);
    }
    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (auto& e : Trace::get().recent()) {
            if (e.value("ev", "") == "log" && e.value("level", "") == "warning") out.push_back(e.value("text", ""));
        }
        return out;
    }
};

TEST_F(CallFaults, AThrowingStepIsLoggedOnceAndDroppedAndTheFrameGoesOn) {
    p->invokeRepeating("fail", 0.1f, 0.1f);
    p->invoke(&test::Probe::stepA, 0.1f);  // due in the same frame, after the faulty step
    p->invoke(&test::Probe::fail, 0.3f);   // a second, separate call of the same step
    ASSERT_NO_THROW(run(1.0f));
    // The repeating step ran once and was not repeated; the later single call still ran.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"fail", "stepA", "fail"}));
    EXPECT_FALSE(p->isInvoking("fail"));
    const auto warned = warnings();
    ASSERT_EQ(warned.size(), 1u) << "the same fault is said once";
    EXPECT_NE(warned[0].find("Probe.fail threw std::out_of_range (boom)"), std::string::npos) << warned[0];
}

TEST_F(CallFaults, AThrowingHookIsDroppedAndTheNextHookStillRuns) {
    p->onDone.add(p->gameObject(), test::Probe::staticClassInfo(), "fail");
    p->onDone.add(p->gameObject(), test::Probe::staticClassInfo(), "stepB");
    ASSERT_NO_THROW(p->onDone.invoke());
    EXPECT_EQ(p->calls, (std::vector<std::string>{"fail", "stepB"}));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("Probe.fail threw std::out_of_range"), std::string::npos);
}

TEST_F(CallFaults, AThrowingRoutineEndsWithOneWarning) {
    int before = 0, after = 0;
    auto r = [](int& a, int& b) -> Routine {
        ++a;
        co_await wait(0.1f);
        throw std::invalid_argument("bad fade");
        ++b;  // never reached
    };
    p->startRoutine(r(before, after));
    ASSERT_NO_THROW(run(0.5f));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(p->runningRoutines(), 0u);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("routine of Probe threw std::invalid_argument (bad fade)"), std::string::npos) << warnings()[0];
}

TEST_F(CallFaults, AThrowingTweenCompletionDoesNotStopTheOthers) {
    GameObject* other = w.createObject("Q");
    w.service<TweenService>().moveTo(*p->gameObject(), {10, 0}, 0.2f, kDefaultEase, LoopType::none, {p, "fail", {}});
    w.service<TweenService>().moveTo(*other, {10, 0}, 0.2f, kDefaultEase, LoopType::none, {p, "stepA", {}});
    ASSERT_NO_THROW(run(0.5f));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"fail", "stepA"}));
    ASSERT_EQ(warnings().size(), 1u);
}

TEST_F(CallFaults, AHookWhoseTargetIsGoneWarnsOnceWithItsPath) {
    HookList hooks;
    GameObject* gone = w.createObject("Gone");
    gone->addComponent<test::Probe>();
    hooks.add(gone, test::Probe::staticClassInfo(), "stepA");
    hooks.add(p->gameObject(), test::Probe::staticClassInfo(), "stepB");
    w.destroy(gone);
    w.tick(kFrame);
    hooks.invoke();
    hooks.invoke();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"stepB", "stepB"}));
    const auto warned = warnings();
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("hook Probe.stepA: no live object \"Gone\""), std::string::npos) << warned[0];
}

}  // namespace
}  // namespace paw
