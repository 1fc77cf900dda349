// SPDX-License-Identifier: MIT
// The physics bridge on real Box2D contacts: a dragged tool (dynamic, no gravity)
// moved by code over a static spot reports begin, stay every step, and end, never
// pushes, and ends at once when either side goes away.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/components/camera.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace paw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Records every report, in one log shared by all recorders so that order across
/// objects shows.
class Recorder : public Component, public CollisionHandler {
    PAW_CLASS(Recorder)
public:
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    std::vector<std::string> events;
    Collision2D lastEnter, lastStay;
    std::function<void()> onEnter;  // runs inside onCollisionEnter2D

    void onCollisionEnter2D(const Collision2D& c) override {
        lastEnter = c;
        record("enter", c.gameObject);
        if (onEnter) onEnter();
    }
    void onCollisionStay2D(const Collision2D& c) override {
        lastStay = c;
        record("stay", c.gameObject);
    }
    void onCollisionExit2D(const Collision2D& c) override { record("exit", c.gameObject); }
    void onTriggerEnter2D(Collider2D& other) override { record("trigger-enter", other.gameObject()); }
    void onTriggerStay2D(Collider2D& other) override { record("trigger-stay", other.gameObject()); }
    void onTriggerExit2D(Collider2D& other) override { record("trigger-exit", other.gameObject()); }

    int count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.rfind(kind + ":", 0) == 0 ? 1 : 0;
        return n;
    }

private:
    void record(const std::string& kind, GameObject* other) {
        events.push_back(kind + ":" + other->name());
        log().push_back(gameObject()->name() + "." + kind + ":" + other->name());
    }
};

const ClassInfo& Recorder::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Recorder>("PhysicsTestRecorder").base<Component>();
    return info;
}

/// Counts fixed steps; made after the physics world, so it runs after the reports.
struct StepCounter : WorldService {
    int steps = 0;
    void fixedStep(float) override { ++steps; }
};

struct Spot {
    GameObject* object;
    BoxCollider2D* box;
    Recorder* log;
};

class Contacts : public ::testing::Test {
protected:
    World world;
    StepCounter* counter = nullptr;
    GameObject* tool = nullptr;
    Rigidbody2D* toolBody = nullptr;
    BoxCollider2D* toolBox = nullptr;
    Recorder* toolLog = nullptr;

    void SetUp() override {
        Recorder::log().clear();
        tool = world.createObject("Tool");
        tool->setSize({50, 50});
        tool->setPosition({-500, 0, 0});
        toolBox = tool->addComponent<BoxCollider2D>();
        toolBody = tool->addComponent<Rigidbody2D>();
        toolBody->setGravityScale(0);
        toolLog = tool->addComponent<Recorder>();
        world.awakeTree(*tool);
        counter = &world.service<StepCounter>();
    }

    Spot addSpot(const std::string& name, Vec2 at, bool trigger = false) {
        GameObject* o = world.createObject(name);
        o->setSize({100, 100});
        o->setPosition({at.x, at.y, 0});
        auto* box = o->addComponent<BoxCollider2D>();
        box->isTrigger = trigger;
        auto* log = o->addComponent<Recorder>();
        world.awakeTree(*o);
        return {o, box, log};
    }

    /// Ticks frames until one fixed step has run.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            const int before = counter->steps;
            while (counter->steps == before) world.tick(kFrame);
        }
    }
    void moveTool(Vec2 p) { tool->setPosition({p.x, p.y, 0}); }
};

class BeginStayEnd : public Contacts, public ::testing::WithParamInterface<bool> {};

TEST_P(BeginStayEnd, MovingOnStayingAndLeavingASpot) {
    const bool trigger = GetParam();
    const std::string pre = trigger ? "trigger-" : "";
    Spot spot = addSpot("Spot", {0, 0}, trigger);
    step(3);
    EXPECT_TRUE(toolLog->events.empty());

    moveTool({30, 20});
    step();
    EXPECT_EQ(toolLog->events, std::vector<std::string>{pre + "enter:Spot"});
    EXPECT_EQ(spot.log->events, std::vector<std::string>{pre + "enter:Tool"});
    EXPECT_EQ(PhysicsWorld::of(world).touchingPairs(), 1u);

    // A stay on every step after the begin; the tool stays where code put it.
    // (A moving body passing through a spot shows the missing push below.)
    step(4);
    EXPECT_EQ(toolLog->count(pre + "stay"), 4);
    EXPECT_EQ(spot.log->count(pre + "stay"), 4);
    EXPECT_EQ(tool->position(), (Vec3{30, 20, 0}));
    EXPECT_EQ(toolBody->velocity(), (Vec2{0, 0}));

    moveTool({-500, 0});
    step();
    EXPECT_EQ(toolLog->events.back(), pre + "exit:Spot");
    EXPECT_EQ(spot.log->events.back(), pre + "exit:Tool");
    step(3);
    EXPECT_EQ(toolLog->events.size(), 6u);  // enter, 4 stays, exit
    EXPECT_EQ(PhysicsWorld::of(world).touchingPairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SolidAndTrigger, BeginStayEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "trigger" : "solid"; });

TEST_F(Contacts, AToolRestingLongOnASpotHearsItMoveAway) {
    Spot spot = addSpot("Spot", {0, 0});
    moveTool({10, 0});
    step(60);  // longer than Box2D takes to put an idle body to sleep
    spot.object->setPosition({600, 0, 0});
    step();
    EXPECT_EQ(toolLog->events.back(), "exit:Spot");
}

TEST_F(Contacts, LayersKeepSpotsThatReportOnlyWithOneKindOfTool) {
    // Bubbles a tool leaves behind report with the tool meant to wash them only: the tool
    // that made them passes over them without a report, so its own contact goes on.
    Spot body = addSpot("Body", {0, 0});
    Spot bubble = addSpot("Bubble", {20, 0});
    bubble.box->layer = 1;
    bubble.box->reportsWith = 1 << 2;  // the washer's layer
    world.awakeTree(*bubble.object);
    bubble.object->setActive(false);
    bubble.object->setActive(true);  // placed again with its layer
    moveTool({10, 0});
    step(2);
    EXPECT_EQ(toolLog->events, (std::vector<std::string>{"enter:Body", "stay:Body"}));
    EXPECT_TRUE(bubble.log->events.empty());
    EXPECT_EQ(body.log->count("enter"), 1);

    toolBox->layer = 2;  // the tool becomes the washer
    tool->setActive(false);
    tool->setActive(true);
    toolLog->events.clear();
    step();
    EXPECT_EQ(toolLog->count("enter"), 2) << "the body and the bubble";
    EXPECT_EQ(bubble.log->events, std::vector<std::string>{"enter:Tool"});
}

TEST_F(Contacts, EdgesTouchWhereTheRectanglesDo) {
    addSpot("Spot", {0, 0});
    moveTool({76, 0});  // rectangles 1 unit apart: Box2D's skin must not make them touch
    step();
    EXPECT_TRUE(toolLog->events.empty());
    moveTool({74, 0});
    step();
    EXPECT_EQ(toolLog->events, std::vector<std::string>{"enter:Spot"});
}

TEST_F(Contacts, PointsAreInWorldUnitsAtTheOverlap) {
    Spot spot = addSpot("Spot", {200, 100});
    moveTool({260, 110});  // tool spans x 235..285; the spot ends at 250
    step();
    ASSERT_EQ(toolLog->count("enter"), 1);
    const Collision2D& c = toolLog->lastEnter;
    EXPECT_EQ(c.collider, toolBox);
    EXPECT_EQ(c.otherCollider, spot.box);
    EXPECT_EQ(c.gameObject, spot.object);
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint2D& p : c.contacts) {
        EXPECT_GE(p.point.x, 230);
        EXPECT_LE(p.point.x, 255);
        EXPECT_GE(p.point.y, 80);
        EXPECT_LE(p.point.y, 140);
        EXPECT_NEAR(p.normal.x, 1, 1e-4);  // from the spot toward the tool
        EXPECT_NEAR(p.normal.y, 0, 1e-4);
        EXPECT_EQ(p.collider, toolBox);
        EXPECT_EQ(p.otherCollider, spot.box);
    }
    EXPECT_NEAR(spot.log->lastEnter.contacts.at(0).normal.x, -1, 1e-4);
}

// Steps in which nothing moves are skipped, and a spot moved by code is only collided,
// not solved (and only its own contacts are updated): the reports must be those of full
// steps all the same, for the moving pair and for a pair at rest beside it.
TEST_F(Contacts, ASpotMovedOntoAQuietToolBeginsStaysWithFreshPointsAndEnds) {
    Spot spot = addSpot("Spot", {0, 0});
    Spot resting = addSpot("Resting", {-440, 0});  // spans x -490..-390: over the tool's right edge
    step(10);
    ASSERT_EQ(resting.log->events.front(), "enter:Tool");
    const std::vector<ContactPoint2D> restingPoints = resting.log->lastStay.contacts;
    ASSERT_FALSE(restingPoints.empty());
    toolLog->events.clear();
    resting.log->events.clear();
    spot.object->setPosition({-560, 0, 0});  // spans x -610..-510; the tool -525..-475
    step();
    EXPECT_EQ(toolLog->events, (std::vector<std::string>{"enter:Spot", "stay:Resting"}));
    for (const float x : {-550.0f, -540.0f, -530.0f, -530.0f, -530.0f}) {
        spot.object->setPosition({x, 0, 0});
        step();
        ASSERT_EQ(spot.log->events.back(), "stay:Tool") << x;
        const std::vector<ContactPoint2D>& moving = spot.log->lastStay.contacts;
        ASSERT_FALSE(moving.empty());
        // Between the tool's left edge and the spot's right edge, wherever the spot is now.
        for (const ContactPoint2D& p : moving) EXPECT_NEAR(p.point.x, (-525 + x + 50) / 2, 1.5) << x;
        ASSERT_EQ(resting.log->events.back(), "stay:Tool") << x;
        const std::vector<ContactPoint2D>& now = resting.log->lastStay.contacts;
        ASSERT_EQ(now.size(), restingPoints.size()) << x;
        for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].point, restingPoints[i].point) << x;
    }
    EXPECT_EQ(resting.log->count("stay"), 6) << "one every step, the moving pair's steps included";
    step(5);  // quiet again: a stay every step
    EXPECT_EQ(std::count(toolLog->events.begin(), toolLog->events.end(), "stay:Spot"), 10);
    spot.object->setPosition({0, 0, 0});
    step();
    EXPECT_EQ(toolLog->events.back(), "exit:Spot");
    EXPECT_EQ(spot.log->events.back(), "exit:Tool");
}

/// Ways a touching pair is ended by code: the end is reported before the call returns
/// and no stay follows; undoing it begins the pair again on the next step.
struct EndCase {
    const char* name;
    std::function<void(Spot&, Rigidbody2D&)> act, undo;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndedByCode : public Contacts, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedByCode, ReportsTheEndAtOnceAndBeginsAgainWhenUndone) {
    Spot spot = addSpot("Spot", {0, 0});
    moveTool({10, 0});
    step(3);
    ASSERT_EQ(toolLog->count("stay"), 2);

    GetParam().act(spot, *toolBody);
    EXPECT_EQ(toolLog->events.back(), "exit:Spot");
    EXPECT_EQ(PhysicsWorld::of(world).touchingPairs(), 0u);
    step(3);
    EXPECT_EQ(toolLog->count("stay"), 2);
    EXPECT_EQ(toolLog->count("exit"), 1);

    GetParam().undo(spot, *toolBody);
    step();
    EXPECT_EQ(toolLog->events.back(), "enter:Spot");
    EXPECT_EQ(toolLog->count("enter"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndedByCode,
    ::testing::Values(EndCase{"SpotColliderDisabled", [](auto& s, auto&) { s.box->setEnabled(false); },
                              [](auto& s, auto&) { s.box->setEnabled(true); }},
                      EndCase{"SpotObjectHidden", [](auto& s, auto&) { s.object->setActive(false); },
                              [](auto& s, auto&) { s.object->setActive(true); }},
                      EndCase{"ToolBodyDisabled", [](auto&, auto& rb) { rb.setEnabled(false); },
                              [](auto&, auto& rb) { rb.setEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, DestroyingTheSpotEndsTheContactWithTheFrame) {
    Spot spot = addSpot("Spot", {0, 0});
    moveTool({10, 0});
    step(2);
    world.destroy(spot.object);
    world.tick(kFrame);
    EXPECT_EQ(toolLog->events.back(), "exit:Spot");
    step(2);
    EXPECT_EQ(toolLog->count("exit"), 1);
    EXPECT_EQ(PhysicsWorld::of(world).touchingPairs(), 0u);
}

TEST_F(Contacts, DisablingFromAnEnterHandlerEndsRightAfterThatReport) {
    Spot spot = addSpot("Spot", {0, 0});
    toolLog->onEnter = [&] { spot.box->setEnabled(false); };
    moveTool({10, 0});
    step();
    // Both sides hear the begin (in Box2D's pair order), then both hear the end;
    // nothing stays.
    const auto& log = Recorder::log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ((std::multiset<std::string>{log[0], log[1]}), (std::multiset<std::string>{"Tool.enter:Spot", "Spot.enter:Tool"}));
    EXPECT_EQ((std::multiset<std::string>{log[2], log[3]}), (std::multiset<std::string>{"Tool.exit:Spot", "Spot.exit:Tool"}));
    step(2);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(Contacts, APairWhoseBeginWasNotYetDeliveredIsDroppedWhole) {
    addSpot("A", {0, 0});
    addSpot("B", {40, 0});
    toolLog->onEnter = [&] { toolBox->setEnabled(false); };
    moveTool({20, 0});  // over both spots at once
    step(2);
    // The first begin delivered disables the tool: that pair ends; the other pair
    // was never heard of and reports nothing.
    ASSERT_EQ(toolLog->events.size(), 2u);
    const std::string first = toolLog->events[0].substr(std::string("enter:").size());
    EXPECT_EQ(toolLog->events[1], "exit:" + first);
    const std::string other = first == "A" ? "B" : "A";
    for (auto& e : Recorder::log()) EXPECT_EQ(e.find(other + "."), std::string::npos) << e;
}

TEST_F(Contacts, DisabledHandlersStillHearButHiddenObjectsDoNot) {
    Spot spot = addSpot("Spot", {0, 0});
    auto* second = tool->addComponent<Recorder>();
    world.awakeTree(*tool);
    // A handler switched off by an earlier report keeps hearing its contacts.
    toolLog->onEnter = [&] { second->setEnabled(false); };
    moveTool({10, 0});
    step(2);
    EXPECT_EQ(second->count("enter"), 1);
    EXPECT_EQ(spot.log->count("stay"), 1);
    // Hiding the object ends its contacts and nothing more reaches it.
    const std::size_t heard = second->events.size();
    tool->setActive(false);
    step(2);
    EXPECT_EQ(second->events.size(), heard);
}

/// A spot with its own body, held until released (as a dirt piece that falls).
struct FallCase {
    const char* name;
    int constraints;
    Vec2 velocity;
    bool xMoves, yFalls;
    bool colliderOff = false;  // the game turns the piece's box off as it lets it fall
};

void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name; }

class Falling : public Contacts, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Falling, ReleasedBodiesMoveUnderPhysicsAsTheirConstraintsAllow) {
    GameObject* dirt = world.createObject("Dirt");
    dirt->setPosition({100, 300, 5});
    auto* box = dirt->addComponent<BoxCollider2D>();
    auto* rb = dirt->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setConstraints(freezeAll);
    world.awakeTree(*dirt);
    step(60);  // longer than Box2D takes to put an idle body to sleep
    EXPECT_EQ(dirt->position(), (Vec3{100, 300, 5}));

    if (GetParam().colliderOff) box->setEnabled(false);
    rb->setGravityScale(1);
    rb->setConstraints(GetParam().constraints);
    rb->setVelocity(GetParam().velocity);
    step(25);  // half a second
    const Vec3 p = dirt->position();
    if (GetParam().yFalls) {
        EXPECT_LT(p.y, 300 - 0.5f * 981 * 0.25f * 0.8f);  // about g t^2 / 2
    } else {
        EXPECT_FLOAT_EQ(p.y, 300);
    }
    if (GetParam().xMoves) {
        EXPECT_NEAR(p.x, 150, 5);
    } else {
        EXPECT_FLOAT_EQ(p.x, 100);
    }
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_FLOAT_EQ(dirt->rotation(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Falling,
                         ::testing::Values(FallCase{"Free", constraintsNone, {0, 0}, false, true},
                                           FallCase{"FreezeY", freezePositionY, {100, 0}, true, false},
                                           FallCase{"FreezeX", freezePositionX, {100, 0}, false, true},
                                           FallCase{"FreezeAll", freezeAll, {100, 0}, false, false},
                                           FallCase{"FreeWithItsColliderOff", constraintsNone, {0, 0}, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, AFallingBodyPassesThroughASpotUnpushedReportingIt) {
    Spot spot = addSpot("Spot", {0, -200});
    GameObject* dirt = world.createObject("Dirt");
    dirt->setSize({20, 20});
    dirt->addComponent<BoxCollider2D>();
    dirt->addComponent<Rigidbody2D>();
    world.awakeTree(*dirt);
    step(50);
    EXPECT_LT(dirt->position().y, -400);
    EXPECT_EQ(spot.log->count("enter"), 1);
    EXPECT_EQ(spot.log->count("exit"), 1);
}

TEST_F(Contacts, ScaleAndSizeChangesReshapeTheColliders) {
    Spot spot = addSpot("Spot", {0, 0});
    moveTool({70, 0});
    step();
    ASSERT_EQ(toolLog->count("enter"), 1);
    tool->setLocalScale({0.5f, 0.5f, 1});  // the tool now spans 57.5..82.5: apart
    step();
    EXPECT_EQ(toolLog->events.back(), "exit:Spot");
    spot.box->size = {200, 200};  // the spot grows under it
    step(2);
    EXPECT_EQ(toolLog->count("enter"), 2);
    EXPECT_EQ(toolLog->events.back(), "stay:Spot");
    spot.box->size = {300, 300};  // resized while touching: the contact goes on
    step();
    EXPECT_EQ(toolLog->count("exit"), 1);
    EXPECT_EQ(toolLog->events.back(), "stay:Spot");
}

// Solid colliders push each other: a runner lands on solid ground and stays on it,
// a force (not an impulse) lifts it, and a trigger on the way reports without pushing.
struct Runner {
    GameObject* object;
    Rigidbody2D* body;
    Recorder* log;
};

class SolidContacts : public Contacts {
protected:
    Spot ground;
    Runner runner;

    void SetUp() override {
        Contacts::SetUp();
        ground = addSpot("Ground", {0, -300});
        ground.object->setSize({2000, 100});  // top at y -250
        ground.box->solid = true;
        GameObject* o = world.createObject("Runner");
        o->setSize({80, 80});
        o->setPosition({0, 0, 0});
        auto* box = o->addComponent<BoxCollider2D>();
        box->solid = true;
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->setConstraints(freezeRotation);
        auto* log = o->addComponent<Recorder>();
        world.awakeTree(*o);
        runner = {o, rb, log};
    }
    float bottom() const { return runner.object->position().y - 40; }
};

TEST_F(SolidContacts, ARunnerLandsOnSolidGroundAndStaysOnIt) {
    step(60);
    EXPECT_NEAR(bottom(), -250, 2);  // on the ground's top, not through it
    EXPECT_NEAR(runner.body->velocity().y, 0, 1);
    EXPECT_EQ(runner.log->count("enter"), 1);
    EXPECT_EQ(runner.log->events.front(), "enter:Ground");
    ASSERT_FALSE(runner.log->lastStay.contacts.empty());  // solid contacts carry their points
    EXPECT_NEAR(runner.log->lastStay.contacts[0].normal.y, 1, 1e-3);
    step(30);
    EXPECT_EQ(runner.log->count("exit"), 0);
    EXPECT_NEAR(bottom(), -250, 2);
}

TEST_F(SolidContacts, AForceLiftsForOneStepAndGravityBringsItBack) {
    step(60);
    // One step's force of m * 12000 units/s^2 over 0.02 s: 240 units/s upwards, a small hop.
    runner.body->addForce({0, runner.body->mass * 12000.0f});
    step();
    const float v = runner.body->velocity().y;
    EXPECT_GT(v, 150);
    EXPECT_LT(v, 300);  // a force, not an impulse of the same size (which gives 12000)
    step(5);
    EXPECT_GT(bottom(), -250 + 5);
    EXPECT_EQ(runner.log->count("exit"), 1);
    step(60);
    EXPECT_NEAR(bottom(), -250, 2);
    EXPECT_EQ(runner.log->count("enter"), 2);
}

TEST_F(SolidContacts, TriggersAndReportOnlyCollidersLetARunnerThroughAndReport) {
    for (bool trigger : {true, false}) {
        Spot item = addSpot(trigger ? "Item" : "Mat", {0, -150}, trigger);  // between runner and ground
        step(60);
        EXPECT_NEAR(bottom(), -250, 2) << item.object->name();
        const std::string pre = trigger ? "trigger-" : "";
        EXPECT_EQ(runner.log->count(pre + "enter"), 1 + (trigger ? 0 : 1)) << item.object->name();
        EXPECT_EQ(item.log->count(pre + "enter"), 1);
        EXPECT_EQ(item.object->position(), (Vec3{0, -150, 0}));
        world.destroy(item.object);
        runner.object->setPosition({0, 0, 0});
        runner.body->setVelocity({0, 0});
        step();
        runner.log->events.clear();
    }
}

TEST_F(SolidContacts, ADynamicToolStaysUnpushedOnASolidSpot) {
    // A solid spot does not push a report-only tool: the pair needs two solid sides.
    ground.object->setPosition({0, 0, 0});
    moveTool({0, 20});
    step(5);
    EXPECT_EQ(tool->position(), (Vec3{0, 20, 0}));
    EXPECT_EQ(toolBody->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(std::count(toolLog->events.begin(), toolLog->events.end(), "enter:Ground"), 1);
}

TEST(PhysicsWorld, AColliderCarriedByACameraMeetsStaticObjects) {
    World world;
    GameObject* cam = world.createObject("Main Camera");
    cam->addComponent<Camera>();
    GameObject* wall = world.createObject("Wall", cam);
    wall->setSize({40, 1000});
    wall->setLocalPosition({-1000, 0, 0});
    wall->addComponent<BoxCollider2D>()->isTrigger = true;
    GameObject* item = world.createObject("Item");
    item->setSize({60, 60});
    item->setPosition({-600, 0, 0});
    item->addComponent<BoxCollider2D>()->isTrigger = true;
    auto* log = item->addComponent<Recorder>();
    world.awakeTree(*cam);
    world.awakeTree(*item);
    for (int i = 0; i < 30; ++i) {
        cam->setPosition({cam->position().x + 20, 0, 0});  // the wall reaches the item at 400
        world.tick(0.02f);
    }
    EXPECT_EQ(log->count("trigger-enter"), 1);
    EXPECT_EQ(wall->position().x, cam->position().x - 1000);  // carried by code only, no gravity
    EXPECT_EQ(wall->position().y, 0);
}

TEST(PhysicsWorld, TablesBindAndABareColliderCannotBePlaced) {
    World world;
    Content content(std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content");
    auto tmpl = content.parse("tool", "tool.json", R"({"name": "Tool", "components": [
        {"type": "BoxCollider2D", "size": [40, 30], "offset": [1, 2], "isTrigger": true},
        {"type": "Rigidbody2D", "bodyType": "kinematic", "mass": 2, "gravityScale": 0, "constraints": 7}]})");
    GameObject* o = world.instantiate(*tmpl);
    auto* box = o->getComponent<BoxCollider2D>();
    auto* rb = o->getComponent<Rigidbody2D>();
    ASSERT_TRUE(box && rb);
    EXPECT_EQ(box->size, (Vec2{40, 30}));
    EXPECT_EQ(box->offset, (Vec2{1, 2}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(o->getComponent<Collider2D>(), box);
    EXPECT_EQ(rb->bodyType, BodyType::kinematic);
    EXPECT_FLOAT_EQ(rb->mass, 2);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    EXPECT_EQ(rb->constraints(), freezeAll);
    EXPECT_THROW(content.parse("bare", "bare.json", R"({"name": "A", "components": [{"type": "Collider2D"}]})"),
                 ContentError);
}

TEST(PhysicsWorld, GravityDefaultsToEarthsInUnits) {
    World world;
    EXPECT_FLOAT_EQ(PhysicsWorld::of(world).gravity().x, 0);
    EXPECT_NEAR(PhysicsWorld::of(world).gravity().y, -981, 1e-3);
    PhysicsWorld::of(world).setGravity({0, -100});
    EXPECT_NEAR(PhysicsWorld::of(world).gravity().y, -100, 1e-3);
}

TEST(PhysicsWorld, TeardownAndReleaseWithTouchingBodies) {
    for (bool release : {false, true}) {
        World world;
        GameObject* a = world.createObject("A");
        a->addComponent<BoxCollider2D>();
        a->addComponent<Rigidbody2D>()->setGravityScale(0);
        GameObject* b = world.createObject("B");
        b->addComponent<BoxCollider2D>();
        world.awakeTree(*a);
        world.awakeTree(*b);
        for (int i = 0; i < 3; ++i) world.tick(kFrame);
        ASSERT_EQ(PhysicsWorld::of(world).touchingPairs(), 1u);
        if (release) {
            // A fresh physics world takes in the colliders already enabled.
            PhysicsWorld::release(world);
            EXPECT_EQ(PhysicsWorld::of(world).touchingPairs(), 0u);
            for (int i = 0; i < 3; ++i) world.tick(kFrame);
            EXPECT_EQ(PhysicsWorld::of(world).touchingPairs(), 1u);
        }
    }  // the world goes with bodies touching
}

}  // namespace
}  // namespace paw
