// SPDX-License-Identifier: MIT
// Objects, lifecycle, destruction at the end of the frame, scenes and the
// persistent objects that survive them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "engine/components/camera.h"
#include "engine/components/rect_mask.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/input/input_system.h"
#include "engine/core/world.h"
#include "tests/support/probe.h"

namespace paw {
namespace {

// Builds small worlds in code, advances them with tick and checks what is called, in which order
// and when. Within a tick the fixed steps come first, then update and late update, and last the
// requested destructions and scene loads; several tests therefore look at the same object before
// and after a tick. Components added by hand wake through awakeTree or with the next tick. The
// scene test loads its objects from the fixture content instead.
const std::string kFixtures = std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content";
constexpr float kFrame = 1.0f / 60.0f;

TEST(Transform, WorldQueriesAndReparentKeepWorld) {
    World w;
    GameObject* a = w.createObject("A");
    a->setLocalPosition({100, 0, 0});
    a->setLocalRotation(90);
    a->setLocalScale({2, 2, 1});
    GameObject* b = w.createObject("B", a);
    b->setLocalPosition({10, 0, 0});
    const Vec3 p = b->position();
    // The local (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and moved by
    // the parent's (100, 0).
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 20, 1e-3);  // rotated 90 and scaled by 2
    EXPECT_FLOAT_EQ(b->rotation(), 90);

    GameObject* c = w.createObject("C");
    c->setLocalPosition({-50, 30, 0});
    // With true the world pose is kept, so the local values are worked out anew against C.
    // Position, angle and scale must all come out as before.
    b->setParent(c, true);
    EXPECT_NEAR(b->position().x, 100, 1e-3);
    EXPECT_NEAR(b->position().y, 20, 1e-3);
    EXPECT_NEAR(b->rotation(), 90, 1e-3);
    EXPECT_NEAR(b->lossyScale().x, 2, 1e-4);
    EXPECT_EQ(c->findChild("B"), b);
    EXPECT_EQ(a->childCount(), 0u);

    GameObject* d = w.createObject("D", c);
    // B is already a child of C, so D is added behind it at index 1.
    EXPECT_EQ(d->siblingIndex(), 1);
    d->setSiblingIndex(0);
    EXPECT_EQ(c->child(0), d);
}

/// The world pose folded down from the root afresh, with nothing kept.
GameObject::Pose freshPose(const GameObject& o) {
    // Without a parent the local values are the world values, which ends the recursion.
    if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
    const GameObject::Pose p = freshPose(*o.parent());
    const Vec3 l = o.localPosition(), s = o.localScale();
    // The order matters: the local position is scaled by the parent, then turned, then moved.
    // Angles add up and scales multiply per axis, while z is only added and not scaled. This is
    // worked out separately from worldPose, so that it can serve as its reference.
    const Vec2 w = rotate({l.x * p.scale.x, l.y * p.scale.y}, p.rotation) + p.position.xy();
    return {{w.x, w.y, p.position.z + l.z}, p.rotation + o.localRotation(), {p.scale.x * s.x, p.scale.y * s.y, p.scale.z * s.z}};
}

TEST(Transform, KeptWorldPosesFollowEveryChangeAboveThem) {
    World w;
    GameObject* root = w.createObject("Root");
    GameObject* mid = w.createObject("Mid", root);
    GameObject* leaf = w.createObject("Leaf", mid);
    GameObject* other = w.createObject("Other");
    GameObject* sibling = w.createObject("Sibling", mid);
    for (GameObject* o : {root, mid, leaf, other, sibling}) o->setLocalPosition({10, 5, 1});
    // The edits run one after another on the same tree, each starting from what the one before it
    // left.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"root moved", [&] { root->setLocalPosition({-40, 25, 2}); }},
        {"root turned", [&] { root->setLocalRotation(33); }},
        {"root scaled", [&] { root->setLocalScale({2, 0.5f, 1}); }},
        {"middle moved in world space", [&] { mid->setPosition({7, -3, 0}); }},
        {"middle turned in world space", [&] { mid->setRotation(-12); }},
        {"leaf's own move, its sibling read in between", [&] {
             // Reading the sibling brings the shared parent's pose up to date. The leaf must still
             // count as changed after that.
             leaf->setLocalPosition({3, 4, 0});
             (void)sibling->position();
         }},
        {"middle moved under another root, keeping its world place", [&] { mid->setParent(other, true); }},
        {"middle moved back, taking its place from the new parent", [&] { mid->setParent(root, false); }},
        {"the other root moved after the middle left it", [&] { other->setLocalPosition({90, 90, 0}); }},
        {"middle made a root", [&] { mid->setParent(nullptr, false); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Fills whatever the objects keep before the edit. With nothing kept, a pose that should
        // have been dropped could not show up as wrong.
        for (GameObject* o : {root, mid, leaf, other, sibling}) (void)o->worldPose();  // every pose kept
        edit();
        for (GameObject* o : {leaf, sibling, mid, root, other}) {  // the deepest first: no parent read before
            SCOPED_TRACE(o->name());
            const GameObject::Pose kept = o->worldPose(), fresh = freshPose(*o);
            // Compared exactly, so the kept pose has to be computed with the same operations in
            // the same order as the reference.
            EXPECT_EQ(kept.position, fresh.position);
            EXPECT_EQ(kept.rotation, fresh.rotation);
            EXPECT_EQ(kept.scale, fresh.scale);
            EXPECT_EQ(o->rotation(), fresh.rotation);
            EXPECT_EQ(o->lossyScale(), fresh.scale);
        }
    }
}

TEST(Lifecycle, OrderAndDestroyAtEndOfFrame) {
    World w;
    // The log is shared by all probes of the program and may hold entries from earlier tests,
    // hence the clear.
    auto& log = test::Probe::lifecycle();
    log.clear();
    GameObject* o = w.createObject("P");
    o->addComponent<test::Probe>();
    w.awakeTree(*o);
    // Waking runs awake and onEnable right away, while start waits for the first tick.
    EXPECT_EQ(log, (std::vector<std::string>{"P.awake", "P.onEnable"}));
    w.tick(kFrame);
    EXPECT_EQ(log.back(), "P.start");
    // Switching an object on or off calls its components at once, without a tick in between.
    o->setActive(false);
    EXPECT_EQ(log.back(), "P.onDisable");
    o->setActive(true);
    EXPECT_EQ(log.back(), "P.onEnable");

    w.destroy(o);
    EXPECT_TRUE(w.isAlive(o));  // still there until the frame ends
    w.tick(kFrame);
    EXPECT_EQ(log.back(), "P.onDestroy");
    // Once the frame has ended, the object can no longer be found by name.
    EXPECT_EQ(w.find("P"), nullptr);
}

/// Logs its object's name in each update pass; may run a callback in its update.
class PassProbe : public Component {
public:
    // One list for all instances, also used by UpdateOnly, so that the order between different
    // objects and types can be read from it.
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    std::function<void()> duringUpdate;
    void start() override { log().push_back(gameObject()->name() + ".start"); }
    void fixedUpdate() override { log().push_back(gameObject()->name() + ".fixed"); }
    void update() override {
        log().push_back(gameObject()->name());
        // The callback is taken out of the member before it runs, so it runs in one update only
        // and leaves the member empty for the next row.
        if (duringUpdate) std::exchange(duringUpdate, nullptr)();
    }
    void lateUpdate() override { log().push_back(gameObject()->name() + ".late"); }
};

/// Only an update: its fixed and late passes stay empty.
class UpdateOnly : public Component {
public:
    void update() override { PassProbe::log().push_back(gameObject()->name() + ".only"); }
};

TEST(Lifecycle, PassesFollowTheTreeAsItChanges) {
    World w;
    auto& log = PassProbe::log();
    GameObject* root = w.createObject("Root");
    std::map<std::string, PassProbe*> probes;
    for (const char* name : {"A", "B", "C"}) probes[name] = w.createObject(name, root)->addComponent<PassProbe>();
    GameObject* a = probes["A"]->gameObject();
    GameObject* b = probes["B"]->gameObject();
    GameObject* c = probes["C"]->gameObject();
    w.createObject("D", root)->addComponent<UpdateOnly>();
    w.tick(0.02f);  // one fixed step, before anything has started
    // The fixed pass comes before start in a frame and skips components that have not started, so
    // no ".fixed" entry appears here although the frame holds a fixed step.
    EXPECT_EQ(log, (std::vector<std::string>{"A.start", "B.start", "C.start", "A", "B", "C", "D.only", "A.late", "B.late",
                                             "C.late"}));
    log.clear();
    w.tick(0.02f);
    // Now that all have started, the same frame length gives the fixed pass as well, ahead of the
    // updates. D takes part in the update pass alone.
    EXPECT_EQ(log, (std::vector<std::string>{"A.fixed", "B.fixed", "C.fixed", "A", "B", "C", "D.only", "A.late", "B.late",
                                             "C.late"}));

    // Each row: a change, then the update pass of the next frame (fixed steps left out).
    const struct {
        // Names the row in failure messages. The rows share one tree and build on each other: B,
        // moved under C in the third row, stays there for the rest. The expected order puts a
        // parent before its children and siblings by index, so that move gives C, B, A.
        const char* what;
        std::function<void()> change;
        std::vector<std::string> updates;
    } rows[] = {
        {"unchanged", [] {}, {"A", "B", "C", "D.only"}},
        {"reordered", [&] { c->setSiblingIndex(0); }, {"C", "A", "B", "D.only"}},
        {"reparented", [&] { b->setParent(c); }, {"C", "B", "A", "D.only"}},
        {"hidden", [&] { a->setActive(false); }, {"C", "B", "D.only"}},
        {"disabled", [&] { probes["B"]->setEnabled(false); }, {"C", "D.only"}},
        {"shown and enabled", [&] { a->setActive(true), probes["B"]->setEnabled(true); }, {"C", "B", "A", "D.only"}},
        // Added during the pass: it starts and updates from the next frame on.
        {"added in an update",
         [&] { probes["C"]->duringUpdate = [&] { w.createObject("E", a)->addComponent<PassProbe>(); }; },
         {"C", "B", "A", "D.only"}},
        {"after the addition", [] {}, {"E.start", "C", "B", "A", "E", "D.only"}},
        // Disabled by an earlier update of the same pass: skipped at once.
        {"disabled in an update", [&] { probes["C"]->duringUpdate = [&] { b->setActive(false); }; }, {"C", "A", "E", "D.only"}},
        // Destroyed by an earlier update: still there until the frame ends.
        {"destroyed in an update", [&] { probes["C"]->duringUpdate = [&] { w.destroy(a); }; }, {"C", "A", "E", "D.only"}},
        {"after the destroy", [] {}, {"C", "D.only"}},
    };
    for (auto& row : rows) {
        // For the rows named "in an update" this only sets the callback, which then runs in the
        // middle of the tick below. The log is cleared afterwards so that it holds that tick
        // alone.
        row.change();
        log.clear();
        w.tick(1.0f / 60.0f);
        std::vector<std::string> updates;
        for (const std::string& e : log) {
            // Whether a frame of 1/60 s holds a fixed step depends on the time gathered so far, so
            // those entries are left out. Entries of start are kept, because the row after the
            // addition expects "E.start" ahead of the updates.
            if (e.find(".fixed") == std::string::npos && e.find(".late") == std::string::npos) updates.push_back(e);
        }
        EXPECT_EQ(updates, row.updates) << row.what;
    }
}

TEST(Lifecycle, HandlesEmptyWhenTheirTargetIsGone) {
    World w;
    GameObject* parent = w.createObject("Parent");
    GameObject* child = w.createObject("Child", parent);
    auto* probe = child->addComponent<test::Probe>();
    w.awakeTree(*parent);
    const Handle<GameObject> object(child);
    const Handle<test::Probe> component(probe);
    // A handle made without a target counts as empty from the beginning.
    EXPECT_FALSE(Handle<GameObject>());

    // Only the parent is destroyed by name; the child and its probe have to go with it, and both
    // handles must notice.
    w.destroy(parent);
    EXPECT_EQ(object.get(), child);  // only requested: alive until the frame ends
    w.tick(kFrame);
    EXPECT_EQ(object.get(), nullptr);     // destroyed with its parent
    EXPECT_EQ(component.get(), nullptr);  // and the component with its object
    EXPECT_FALSE(object);
}

/// Records where the world calls it; a second type shows the per-type lookup.
struct FrameLog : WorldService {
    // The service keeps a reference to the world that made it; the test compares its address with
    // the world's own.
    explicit FrameLog(World& w) : world(w) {}
    World& world;
    std::vector<std::string> calls;
    void beginFrame() override { calls.push_back("begin"); }
    void fixedStep(float) override { calls.push_back("fixed"); }
    void afterSteps(float) override { calls.push_back("after"); }
    // The name is read here, so the object must still be intact when services hear of its
    // destruction.
    void onObjectDestroyed(GameObject& o) override { calls.push_back("destroyed " + o.name()); }
};
struct Other : WorldService {};

TEST(Services, OnePerTypeCalledAtTheirPlacesInTheFrame) {
    World w;
    EXPECT_EQ(w.findService<FrameLog>(), nullptr);  // lookup alone makes nothing
    FrameLog& log = w.service<FrameLog>();
    // A second request gives the same instance instead of a new one.
    EXPECT_EQ(&w.service<FrameLog>(), &log);
    EXPECT_EQ(&log.world, &w);
    // Cast to the common base, because pointers to two unrelated types cannot be compared.
    EXPECT_NE(static_cast<WorldService*>(&w.service<Other>()), static_cast<WorldService*>(&log));

    w.destroy(w.createObject("Gone"));
    // Exactly one fixed step long, so "fixed" is logged once. The destruction requested before the
    // tick is carried out last, after the steps.
    w.tick(Time::fixedDeltaTime);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "fixed", "after", "destroyed Gone"}));
}

TEST(Scenes, LoadReplacesAllButPersistentObjects) {
    World w;
    w.setContent(std::make_shared<Content>(kFixtures));
    // Loads within the call, unlike loadScene below, which only leaves a request.
    w.loadSceneNow(0);
    GameObject* keeper = w.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    w.dontDestroyOnLoad(keeper);
    w.loadScene(1);
    EXPECT_EQ(w.activeScene(), 0);  // a requested load happens at the end of the frame
    w.tick(kFrame);
    EXPECT_EQ(w.activeScene(), 1);
    // The same pointer as before: the object was carried over, not made again under the same name.
    EXPECT_EQ(w.find("Keeper"), keeper);
    EXPECT_NE(w.find("Local"), nullptr);
    // Of the probes, the one on the kept object is found after the change.
    EXPECT_EQ(w.findObjectOfType<test::Probe>()->gameObject(), keeper);
}

class Steps : public ::testing::Test {
protected:
    World w;
    test::Probe* p = nullptr;
    void SetUp() override {
        // The world owns the object and its probe; p only points to it and is invalid once a test
        // has destroyed the object and ticked.
        GameObject* o = w.createObject("P");
        p = o->addComponent<test::Probe>();
        w.awakeTree(*o);
    }
    void run(float seconds) {
        // Adding a half before the cast rounds to the nearest frame count: 0.5 s gives 30.5, cut
        // to 30.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) w.tick(kFrame);
    }
};

TEST_F(Steps, DelayZeroRunsNextFrameAndDueOrderHolds) {
    p->invoke(&test::Probe::stepB, 0.5f);
    // A delay of zero does not mean now: the step waits for the next tick, as the empty list below
    // shows.
    p->invoke(&test::Probe::stepA, 0.0f);
    p->invoke(&test::Probe::stepA, 0.5f);  // same due time as stepB: scheduling order decides
    EXPECT_TRUE(p->calls.empty());
    w.tick(kFrame);
    EXPECT_EQ(p->calls, std::vector<std::string>{"stepA"});
    run(0.5f);
    // At 0.5 s stepB comes before stepA because it was scheduled first, although a stepA had
    // already run in between.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"stepA", "stepB", "stepA"}));
}

TEST_F(Steps, RepeatingAndCancel) {
    // First after 0.1 s, then every 0.25 s. The fifth call would be due at 1.1 s, just after the
    // run below.
    p->invokeRepeating("stepA", 0.1f, 0.25f);
    run(1.0f);
    EXPECT_EQ(p->calls.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
    // Scheduled by name and cancelled by method pointer: both lead to the same registered method.
    p->cancelInvoke(&test::Probe::stepA);
    EXPECT_FALSE(p->isInvoking("stepA"));
    run(1.0f);
    EXPECT_EQ(p->calls.size(), 4u);
}

TEST_F(Steps, UnknownNamesAndUnregisteredMethodsAreRejected) {
    EXPECT_THROW(p->invoke("stepC", 1.0f), std::logic_error);
    EXPECT_THROW(p->invoke("takeInt", 1.0f), std::logic_error);  // needs an argument
    // A method pointer is not enough. Without a registered name the request is refused right away,
    // before anything is scheduled.
    EXPECT_THROW(p->invoke(&test::Probe::unregistered, 1.0f), std::logic_error);
}

TEST_F(Steps, PendingStepsAndRoutinesDieWithTheirComponent) {
    p->invoke(&test::Probe::stepA, 0.1f);
    int ticks = 0;
    // The counter is passed as a parameter and not captured. A coroutine keeps its parameters for
    // as long as it lives, while captures belong to the lambda object.
    auto routine = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await wait(0.05f);
        }
    };
    p->startRoutine(routine(ticks));
    EXPECT_EQ(ticks, 1);  // the first iteration runs inside the call
    w.destroy(p->gameObject());
    w.tick(kFrame);  // destroyed at the end of this frame
    // Read after the tick in which the object goes, so that a last round within that frame would
    // not count as an error.
    const int after = ticks;
    run(1.0f);
    EXPECT_EQ(ticks, after);
    // Neither the delayed step nor the waiting routine may stay behind in the scheduler.
    EXPECT_EQ(w.scheduler().pending(), 0u);
}

TEST_F(Steps, RoutineWaitsLastAtLeastOneFrameAndRealtimeIgnoresScale) {
    int n = 0;
    auto r = [](int& k, bool real) -> Routine {
        for (int i = 0; i < 3; ++i) {
            ++k;
            // Even a wait of zero ends in the next frame at the earliest. Otherwise the loop would
            // run through within the call, and n would be 3 before the tick.
            co_await (real ? waitRealtime(0.0f) : wait(0.0f));
        }
    };
    p->startRoutine(r(n, false));
    w.tick(kFrame);
    // One round inside startRoutine and one in the tick.
    EXPECT_EQ(n, 2);
    // From here on game time stands still while ticks go on.
    w.time().setTimeScale(0);
    int m = 0;
    p->startRoutine(r(m, true));
    int scaled = 0;
    auto s = [](int& k) -> Routine {
        ++k;
        co_await wait(0.1f);
        ++k;
    };
    p->startRoutine(s(scaled));
    // Thirty frames: more than enough for the two zero waits of the real-time routine, and in real
    // time also longer than the scaled wait of 0.1 s.
    run(0.5f);
    EXPECT_EQ(m, 3);       // real-time waits go on while the game is frozen
    EXPECT_EQ(scaled, 1);  // scaled waits do not
}

TEST(Input, DragGoesToTopmostHandlerAndSecondPointerCannotTakeOver) {
    World w;
    GameObject* cam = w.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    // The Image gives the pointer something to hit, and the DragHandler part receives the calls.
    // Each drag is logged with its x, cut to a whole number.
    struct Dragger : Image, DragHandler {
        std::vector<std::string> events;
        void onBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
        void onDrag(const PointerEventData& e) override { events.push_back("drag" + std::to_string(static_cast<int>(e.world.x))); }
        void onEndDrag(const PointerEventData&) override { events.push_back("end"); }
    };
    GameObject* under = w.createObject("Under");
    auto* lower = static_cast<Dragger*>(under->addComponent(std::make_unique<Dragger>()));
    // Created after "Under" and at the same place, so it lies on top.
    GameObject* over = w.createObject("Over");
    auto* upper = static_cast<Dragger*>(over->addComponent(std::make_unique<Dragger>()));
    w.awakeTree(*under);
    w.awakeTree(*over);
    InputSystem& in = w.service<InputSystem>();
    in.pointerDown(0, {0, 0});
    in.pointerDown(1, {0, 0});  // a second finger
    // If the second finger could take over the drag, "drag300" would appear in the list.
    in.pointerMove(1, {300, 0});
    in.pointerMove(0, {20, 0});
    in.pointerUp(0, {20, 0});
    // The pointer calls above are handed to the objects in this tick.
    w.tick(kFrame);
    EXPECT_TRUE(lower->events.empty());
    EXPECT_EQ(upper->events, (std::vector<std::string>{"begin", "drag20", "end"}));
}

TEST(Input, MovesOfOnePointerWithinAFrameMakeOneDragMove) {
    // However fast the mouse reports, a frame moves a drag once, to the last position.
    World w;
    struct Dragger : Image, DragHandler {
        std::vector<std::string> events;
        void onBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
        void onDrag(const PointerEventData& e) override { events.push_back("drag" + std::to_string(static_cast<int>(e.world.x))); }
        void onEndDrag(const PointerEventData&) override { events.push_back("end"); }
    };
    GameObject* o = w.createObject("Tool");
    o->setSize({100, 100});
    auto* d = static_cast<Dragger*>(o->addComponent(std::make_unique<Dragger>()));
    w.awakeTree(*o);
    InputSystem& in = w.service<InputSystem>();
    in.pointerDown(0, {0, 0});
    // The press gets a frame of its own, so that the moves after it belong to a drag already under
    // way.
    w.tick(kFrame);
    for (int x = 10; x <= 50; x += 10) in.pointerMove(0, {float(x), 0});  // five reports in one frame
    // The five positions become one call with the last of them, 50.
    w.tick(kFrame);
    in.pointerMove(0, {60, 0});
    in.pointerUp(0, {60, 0});  // a release between moves keeps its own place
    // Comes after the release and belongs to no drag. If it were merged with the move before the
    // release, the list would show "drag70" instead of "drag60".
    in.pointerMove(0, {70, 0});
    w.tick(kFrame);
    EXPECT_EQ(d->events, (std::vector<std::string>{"begin", "drag50", "drag60", "end"}));
}

TEST(Input, AnObjectScaledToNothingCatchesNoPointer) {
    // A popup hidden by scale 0 sits over the screen and must let presses through.
    World w;
    GameObject* button = w.createObject("Button");
    button->setSize({200, 200});
    button->addComponent<Button>();
    GameObject* popup = w.createObject("Popup");
    popup->setSize({1920, 1080});
    popup->addComponent<Image>();
    popup->setLocalScale({0, 0, 0});
    w.awakeTree(*button);
    w.awakeTree(*popup);
    // The popup was created later and covers the button, so without regard to its scale it would
    // be the one hit.
    EXPECT_EQ(w.service<InputSystem>().hitTest({0, 0}), button);
    popup->setLocalScale({1, 1, 1});
    // At full size the same popup takes the press, which shows that the scale alone let it through
    // before.
    EXPECT_EQ(w.service<InputSystem>().hitTest({0, 0}), popup);
}

TEST(Input, NothingOutsideAMaskCatchesThePointer) {
    // Behind the window, a button; in it, a picture wider than the window (turned and
    // scaled with its holder): a press on the picture's part outside the window reaches
    // the button, and inside the window the picture takes it.
    for (float turn : {0.0f, 90.0f}) {
        // The turned pass makes sure that the mask is tested in the window's own directions and
        // not along the screen's axes.
        SCOPED_TRACE(turn);
        World w;
        GameObject* button = w.createObject("Button");
        button->setSize({1920, 1080});
        button->addComponent<Button>();
        GameObject* holder = w.createObject("Holder");
        holder->setRotation(turn);
        holder->setLocalScale({2, 2, 1});
        GameObject* window = w.createObject("Window", holder);
        window->setSize({100, 50});
        window->addComponent<RectMask>();
        GameObject* picture = w.createObject("Picture", window);
        picture->setSize({300, 50});
        // In the window's coordinates the picture reaches from -50 to 250 and the window from -50
        // to 50. So x = 40 lies in both, and x = 120 lies in the picture only.
        picture->setLocalPosition({100, 0, 0});
        picture->addComponent<Image>();
        w.awakeTree(*button);
        w.awakeTree(*holder);
        InputSystem& in = w.service<InputSystem>();
        // The points are given in the window's coordinates and follow the holder's turn and scale:
        // (40, 0) becomes (80, 0) without a turn and (0, 80) with 90 degrees.
        EXPECT_EQ(in.hitTest(window->localToWorld({40, 0})), picture);
        EXPECT_EQ(in.hitTest(window->localToWorld({120, 0})), button) << "outside the window";
        // Same point, mask switched off: the picture now takes it, so nothing but the mask had
        // kept it from doing so.
        window->getComponent<RectMask>()->setEnabled(false);
        EXPECT_EQ(in.hitTest(window->localToWorld({120, 0})), picture) << "no mask, no cut";
    }
}

}  // namespace
}  // namespace paw
