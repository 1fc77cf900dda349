// SPDX-License-Identifier: MIT
// The tool applicator driven the way a player drives it: pointer drags over a
// template of tools and spots, with real physics contacts between them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/platform/frontend.h"
#include "engine/render/design_view.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/treatment/applicator_listener.h"
#include "tests/support/hook_recorder.h"

namespace paw::game {
namespace {

// Drives tool dragging through the input system, the physics contacts and the hooks they fire,
// with a small template standing in for a treatment screen. A test opens a template under a screen
// name, switches on the tools it needs, drags them with simulated pointers, and then reads
// positions, component states, the current item, recorded hooks or trace events. The game manager,
// launch override and trace are shared by the whole process, so setup and teardown reset what
// would carry over. Ticks matter throughout: input and contacts show their results only once the
// world has advanced.
constexpr float kFrame = 1.0f / 60.0f;

class Applicator : public ::testing::Test {
protected:
    World w;
    // The benches come from the test fixtures, while the world itself runs on the game's real
    // content, so the managers and camera are the ones the game uses.
    Content fixtures{std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content"};
    GameObject* bench = nullptr;
    test::HookRecorder* hooks = nullptr;

    void SetUp() override {
        NavigationManager::setLaunchOverride(GameScene::MAINMENU);  // no cat spots in the way
        // The trace outlives a test, and counts made later would otherwise include events from
        // earlier ones.
        Trace::get().clearRecent();
        w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
        w.loadSceneNow(1);  // the managers, the camera
        w.tick(kFrame);
    }
    // The override is static, so it would still decide the start scene for tests that run
    // afterwards.
    void TearDown() override { NavigationManager::setLaunchOverride(std::nullopt); }
    void open(const std::string& rules, const std::string& screen) {
        // The screen name selects which effects a contact has: the same template under another
        // name can behave differently, as the unknown-screen test shows. It is set before the
        // bench exists.
        GameManager::instance()->currentScene = screen;
        bench = w.instantiate(*fixtures.templateNamed(rules));
        hooks = bench->getComponent<test::HookRecorder>();
        w.tick(kFrame);  // applicators record where their tools rest
    }
    GameObject* obj(const std::string& name) { return bench->findChild(name); }
    // Gives the position at the moment of the call. A place needed after a drag has to be saved
    // beforehand, because the object may have moved or gone.
    Vec2 at(const std::string& name) { return obj(name)->position().xy(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.tick(kFrame);
    }
    /// Presses on `from`, moves in `steps` frames to `to`, and lets go there.
    void drag(Vec2 from, Vec2 to, int steps = 20, bool release = true) {
        InputSystem& in = w.service<InputSystem>();
        in.pointerDown(0, from);
        w.tick(kFrame);
        // The path is cut into one move per frame so the tool passes through the points between
        // and physics can find contacts on the way. The last step has a fraction of 1 and lands
        // exactly on the target.
        for (int i = 1; i <= steps; ++i) {
            in.pointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            w.tick(kFrame);
        }
        // Without the release, pointer 0 stays down so a test can look at the held state; the
        // caller then sends the lift itself.
        if (release) {
            in.pointerUp(0, to);
            w.tick(kFrame);
        }
    }
    std::string item() { return GameManager::instance()->currentItem; }
    int traced(const std::string& kind, const std::string& key, const nlohmann::json& value) {
        int n = 0;
        // The contains check comes first because json's operator[] must not be used to probe for a
        // missing key: it inserts a null, or is undefined on a const object.
        for (auto& e : Trace::get().recent()) n += e["ev"] == kind && e.contains(key) && e[key] == value;
        return n;
    }
};

TEST_F(Applicator, DropAnywhereSnapsBackToRestingPlaceAndRotation) {
    open("catrules", "CatView");
    GameObject* tweezers = obj("Tweezers");
    const Vec3 rest = tweezers->position();
    tweezers->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    // The finger is kept down to check the pose in the hand first; the template rests the tweezers
    // at 30 degrees, and the lift below must restore both place and angle.
    drag(rest.xy(), {-300, 0}, 10, false);
    EXPECT_FLOAT_EQ(tweezers->rotation(), 0);  // the tweezers are held level
    EXPECT_NEAR(tweezers->position().x, -300, 0.01);
    w.service<InputSystem>().pointerUp(0, {-300, 0});
    frames(1);
    EXPECT_NEAR(tweezers->position().x, rest.x, 0.01);
    EXPECT_NEAR(tweezers->position().y, rest.y, 0.01);
    EXPECT_NEAR(tweezers->rotation(), 30, 1e-3);
    // The exact list also proves that no contact fired on the way: only the hold and the release
    // were reported.
    EXPECT_EQ(hooks->hits, (std::vector<std::string>{"Tweezers:staying", "Tweezers:exit"}));
}

// A second finger that presses, moves and lifts during a drag (elsewhere, then on the dragged
// tool itself) never takes the tool over, ends the drag or moves the tool. Scripts name the
// finger by "id".
TEST_F(Applicator, SecondFingerNeverTakesOverAScriptedDrag) {
    open("catrules", "CatView");
    GameObject* tweezers = obj("Tweezers");
    const Vec3 rest = tweezers->position();
    tweezers->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    // Builds one line of a script; the time is in seconds counted from the start time given to the
    // player below.
    auto point = [](const char* phase, int id, float x, float y, double at) {
        return "{\"at\": " + std::to_string(at) + ", \"pointer\": \"" + phase + "\", \"id\": " + std::to_string(id) +
               ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}\n";
    };
    // Events are 0.1 s apart: finger 0 presses at 0.1 and drags at 0.2, finger 1 has its six
    // events from 0.3 to 0.8, and finger 0 moves again at 0.9 and lifts at 1.0.
    const std::string script = point("down", 0, rest.x, rest.y, 0.1) + point("move", 0, -300, 0, 0.2) +
                               point("down", 1, 200, 100, 0.3) + point("move", 1, 400, -200, 0.4) + point("up", 1, 400, -200, 0.5) +
                               point("down", 1, -300, 0, 0.6) + point("move", 1, 100, 100, 0.7) + point("up", 1, 100, 100, 0.8) +
                               point("move", 0, -250, 50, 0.9) + point("up", 0, -250, 50, 1.0);
    ScriptPlayer player(w);
    player.add(parseScript("fingers.jsonl", script), w.time().time());
    // The argument is a span from the current time, not a point on the script's clock. Due events
    // are applied before the tick so that the same frame acts on them.
    auto playUntil = [&](double t) {
        const double end = w.time().time() + t;
        while (w.time().time() < end) {
            player.applyDue();
            w.tick(kFrame);
        }
    };
    // Stopping at 0.25 puts the checks about halfway between events, so each 0.1 s span that
    // follows takes in one more event.
    playUntil(0.25);
    ASSERT_NEAR(tweezers->position().x, -300, 0.01) << "the first finger drags";
    for (int step = 0; step < 6; ++step) {  // the second finger's six events
        playUntil(0.1);
        EXPECT_NEAR(tweezers->position().x, -300, 0.01) << step;
        EXPECT_NEAR(tweezers->position().y, 0, 0.01) << step;
    }
    playUntil(0.1);
    EXPECT_NEAR(tweezers->position().x, -250, 0.01) << "still the first finger's drag";
    EXPECT_NEAR(tweezers->position().y, 50, 0.01);
    playUntil(0.1);
    EXPECT_NEAR(tweezers->position().x, rest.x, 0.01) << "the first finger's lift ends the drag";
}

// The same through the desktop frontend's event handling: touch and mouse together. A finger
// drags while the mouse and a second finger come and go, then the mouse drags while a finger does.
TEST_F(Applicator, SecondPointerNeverTakesOverADragOnTheDesktop) {
    FrontendOptions options;
    options.contentDir = std::string(PAW_SOURCE_DIR) + "/content";
    std::unique_ptr<Frontend> window = makeWindowFrontend(options);
    ASSERT_NE(window, nullptr) << "no SDL window on the dummy video driver";
    open("catrules", "CatView");
    GameObject* tweezers = obj("Tweezers");
    const Vec3 rest = tweezers->position();
    tweezers->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    // Fitted to the window's own size, so that design positions turned into pixels here come back
    // as the same design positions after the frontend's conversion.
    const DesignView view = DesignView::fit(float(options.windowWidth), float(options.windowHeight));
    auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 design) {
        const Vec2 px = view.toPixel(design);
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL reports touches as fractions of the window, unlike the mouse, which uses whole
        // pixels.
        e.tfinger.x = px.x / float(options.windowWidth);
        e.tfinger.y = px.y / float(options.windowHeight);
        SDL_PushEvent(&e);
    };
    auto mouse = [&](Uint32 type, Vec2 design) {
        const Vec2 px = view.toPixel(design);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The cut to whole pixels loses part of the position, which is why the checks below
            // allow 2 units.
            e.motion.x = int(px.x);
            e.motion.y = int(px.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(px.x);
            e.button.y = int(px.y);
        }
        SDL_PushEvent(&e);
    };
    // Pushed SDL events reach the input system only when they are pumped, so that comes before the
    // tick.
    auto frame = [&] {
        ASSERT_TRUE(window->pumpEvents(w));
        w.tick(kFrame);
    };
    auto expectAt = [&](Vec2 p, const std::string& when) {
        EXPECT_NEAR(tweezers->position().x, p.x, 2) << when;
        EXPECT_NEAR(tweezers->position().y, p.y, 2) << when;
    };

    finger(SDL_FINGERDOWN, 11, rest.xy());
    frame();
    finger(SDL_FINGERMOTION, 11, {-300, 0});
    frame();
    expectAt({-300, 0}, "finger drags");
    // Mouse first, then a second finger that lands on the held tool itself. One event is played
    // per frame, so a failure names the event that disturbed the drag.
    const std::vector<std::function<void()>> others = {
        [&] { mouse(SDL_MOUSEBUTTONDOWN, {200, 100}); },  [&] { mouse(SDL_MOUSEMOTION, {400, -200}); },
        [&] { mouse(SDL_MOUSEBUTTONUP, {400, -200}); },   [&] { finger(SDL_FINGERDOWN, 12, {-300, 0}); },
        [&] { finger(SDL_FINGERMOTION, 12, {100, 100}); }, [&] { finger(SDL_FINGERUP, 12, {100, 100}); },
    };
    for (std::size_t i = 0; i < others.size(); ++i) {
        others[i]();
        frame();
        expectAt({-300, 0}, "while another pointer acts, event " + std::to_string(i));
    }
    finger(SDL_FINGERMOTION, 11, {-250, 50});
    frame();
    expectAt({-250, 50}, "the first finger still drags");
    finger(SDL_FINGERUP, 11, {-250, 50});
    frame();
    expectAt(rest.xy(), "its lift ends the drag");

    // Now the roles are swapped: the mouse holds the tool while a finger presses on it, moves away
    // and lifts.
    mouse(SDL_MOUSEBUTTONDOWN, rest.xy());
    frame();
    mouse(SDL_MOUSEMOTION, {-300, 0});
    frame();
    expectAt({-300, 0}, "mouse drags");
    finger(SDL_FINGERDOWN, 13, {-300, 0});
    frame();
    finger(SDL_FINGERMOTION, 13, {300, 300});
    frame();
    finger(SDL_FINGERUP, 13, {300, 300});
    frame();
    expectAt({-300, 0}, "a finger during the mouse drag");
    mouse(SDL_MOUSEBUTTONUP, {-300, 0});
    frame();
    expectAt(rest.xy(), "the mouse lets go");
}

TEST_F(Applicator, TrapStopsFollowingOnContactAndIsNotSnappedBack) {
    open("catrules", "CatView");
    GameObject* trap = obj("RatTrap");
    auto* app = trap->getComponent<ApplicatorListener>();
    // The target at x = 700 lies well past the rat, so a trap that kept following would end far
    // outside the range checked below. Contact turns off its applicator and collider, and the
    // release that ends this drag must not send it home.
    drag(trap->position().xy(), {700, trap->position().y});
    EXPECT_FALSE(app->enabled());
    EXPECT_FALSE(trap->getComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(hooks->count("RatTrap:enter"), 1);
    // It stays where the contact found it: short of the rat, far from both ends.
    EXPECT_GT(trap->position().x, -100);
    EXPECT_LT(trap->position().x, 300);
}

TEST_F(Applicator, CatRecordsWhatWasTouched) {
    open("catrules", "CatView");
    struct Case {
        const char* tool;
        const char* spot;
        const char* item;
    };
    // The rows pin the exact spelling recorded, including case: some spots give their object name
    // and others a lower-case word.
    const Case cases[] = {
        {"Leaf3", "Trash", "Leaf3"},        // the leaf's own name, not "trash"
        {"RashBrush", "Rash2", "Rash2"},    // the rash's name
        {"RashCream", "RashGerm2", "rashgerm2"},
        {"Tweezers", "Thorn2", "Thorn2"},
        {"Tweezers", "Tray", "tray"},
    };
    // The rows share one bench, so a tool is switched on again before its turn, in case an earlier
    // contact turned it off.
    for (const Case& c : cases) {
        obj(c.tool)->getComponent<ApplicatorListener>()->setEnabled(true);
        frames(1);
        drag(obj(c.tool)->position().xy(), at(c.spot));
        EXPECT_EQ(item(), c.item) << c.tool << " on " << c.spot;
        EXPECT_GE(hooks->count(std::string(c.tool) + ":enter"), 1) << c.tool;
    }
    // A treated germ loses its collider, so it can't be touched a second time.
    EXPECT_FALSE(obj("RashGerm2")->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(Applicator, BandageGoesOnTheTailWithAStar) {
    open("catrules", "CatView");
    obj("Bandage")->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    drag(at("Bandage"), at("TaleBandage"));
    // The tool itself vanishes and the picture on the tail appears in its place, with one burst of
    // stars and one hook call for the contact.
    EXPECT_FALSE(obj("Bandage")->activeSelf());
    EXPECT_TRUE(obj("TaleBandage")->getComponent<Image>()->enabled());
    EXPECT_EQ(traced("particle", "effect", "star"), 1);
    EXPECT_EQ(hooks->count("Bandage:enter"), 1);
}

TEST_F(Applicator, EatingItemRidesOnTheEatingItemsObjectWhileDragged) {
    open("catrules", "CatView");
    GameObject* item = obj("Item");
    GameObject* home = item->parent();
    // Saved before the drag, because the item's position follows the finger from then on.
    const Vec2 start = item->position().xy();
    drag(start, {0, start.y}, 10, false);
    // While held, the item hangs under another parent; the lift must return it to its first parent
    // as well as to its place.
    EXPECT_EQ(item->parent(), obj("EatingItems"));
    w.service<InputSystem>().pointerUp(0, {0, start.y});
    frames(1);
    EXPECT_EQ(item->parent(), home);
    EXPECT_NEAR(item->position().x, start.x, 0.01);
    EXPECT_EQ(hooks->count("Item:touchEnd"), 1);
}

TEST_F(Applicator, DogPickerRecordsNameButTrashTagAndScannerLoops) {
    open("dogrules", "DogView");
    obj("Picker")->getComponent<ApplicatorListener>()->setEnabled(true);
    obj("Scanner")->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    drag(at("Picker"), at("Bone"));
    EXPECT_EQ(item(), "Bone");
    drag(at("Picker"), at("TrashCan"), 30);
    // The can's object name is TrashCan, yet the recorded item is "trash", whereas the bone gave
    // its own name.
    EXPECT_EQ(item(), "trash");
    drag(at("Scanner"), {-200, at("Scanner").y});
    int on = 0, off = 0;
    for (auto& e : Trace::get().recent()) {
        // The event kind is compared first, so the source is read only from loop events.
        if (e["ev"] != "loop" || e["source"] != "ScanningLoop") continue;
        (e["on"] == true ? on : off) += 1;
    }
    // One drag must start the scanning sound once and stop it once, however many frames it lasts.
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
}

TEST_F(Applicator, TigerToothBrushActsOnEveryMoveOnlyWhileTouching) {
    open("tigerrules", "TigerView");
    GameObject* brush = obj("ToothBrush");
    brush->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    const Vec2 dirt = at("UpperDirt");
    drag(brush->position().xy(), dirt, 20, false);
    // A baseline taken with the brush already on the dirt, so the contact made on arrival isn't
    // counted as rubbing.
    const int whileOver = hooks->count("ToothBrush:enter");
    // Rub on the dirt: every move calls the handler.
    InputSystem& in = w.service<InputSystem>();
    for (int i = 0; i < 5; ++i) {
        // Swings 10 units to either side of the dirt's centre, small enough to stay in contact
        // while still being a real move each frame.
        in.pointerMove(0, dirt + Vec2{static_cast<float>(i % 2 ? 10 : -10), 0});
        w.tick(kFrame);
    }
    EXPECT_GE(hooks->count("ToothBrush:enter"), whileOver + 5);
    EXPECT_EQ(item(), "TeethUpperDirt");
    // Move away: the contact ends and moves no longer call it.
    in.pointerMove(0, {dirt.x, dirt.y - 400});
    w.tick(kFrame);
    // The second tick lets the end of the contact take effect before the new baseline is read.
    w.tick(kFrame);
    const int after = hooks->count("ToothBrush:enter");
    for (int i = 0; i < 5; ++i) {
        in.pointerMove(0, {dirt.x + i * 5.0f, dirt.y - 400});
        w.tick(kFrame);
    }
    EXPECT_EQ(hooks->count("ToothBrush:enter"), after);
    in.pointerUp(0, {dirt.x, dirt.y - 400});
    w.tick(kFrame);
}

TEST_F(Applicator, DirtFallsAndGoesBubbleGoesAtOnce) {
    open("tigerrules", "TigerView");
    for (const char* t : {"DirtPicker", "Shower"}) obj(t)->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    GameObject* dirt = obj("Dirt1");
    // The object is destroyed later in the test, so its life is followed by id; the pointer is
    // used only while the id is known to be alive.
    const std::uint64_t dirtId = dirt->id();
    const float y0 = dirt->position().y;
    drag(at("DirtPicker"), at("Dirt1"));
    // One second after the drag the piece is still falling. The 130 frames further on make 190,
    // about 3.2 s, which is past the 3 s limit.
    frames(60);
    ASSERT_TRUE(w.isAlive(dirtId));
    EXPECT_LT(dirt->position().y, y0 - 50);  // falling
    frames(130);
    EXPECT_FALSE(w.isAlive(dirtId));  // gone 3 s after the touch

    const std::uint64_t bubble = obj("Bubble")->id();
    GameObject* shower = obj("Shower");
    // Held without a release, because the water is the shower's first child and shows only during
    // the drag. The bubble disappears within a frame, with no fall.
    drag(shower->position().xy(), at("Bubble"), 20, false);
    EXPECT_TRUE(shower->child(0)->activeSelf());  // the water runs while held
    frames(1);
    EXPECT_FALSE(w.isAlive(bubble));
    w.service<InputSystem>().pointerUp(0, {0, 0});
    frames(1);
    EXPECT_FALSE(shower->child(0)->activeSelf());
}

TEST_F(Applicator, PandaCrackDisablesBothCollidersAndBoneGoesIn) {
    open("pandarules", "PandaView");
    for (const char* t : {"XRay", "BoneTool2"}) obj(t)->getComponent<ApplicatorListener>()->setEnabled(true);
    frames(1);
    drag(at("XRay"), at("Crack1"));
    // The crack is looked up by the base collider type, so the check doesn't depend on its shape.
    // With both colliders off, the same contact can't fire again.
    EXPECT_FALSE(obj("Crack1")->getComponent<Collider2D>()->enabled());
    EXPECT_FALSE(obj("XRay")->getComponent<Collider2D>()->enabled());
    drag(at("BoneTool2"), at("Bone2Spot"));
    // The loose bone is hidden and the spot shows its own picture instead; the spot's collider
    // goes off so it takes no second bone.
    EXPECT_FALSE(obj("BoneTool2")->activeSelf());
    EXPECT_TRUE(obj("Bone2Spot")->getComponent<Image>()->enabled());
    EXPECT_FALSE(obj("Bone2Spot")->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(Applicator, UnknownScreenDragsAndSnapsBackWithNoEffects) {
    open("catrules", "MainView");
    GameObject* trap = obj("RatTrap");
    const Vec3 rest = trap->position();
    // The trap is carried onto the rat itself, the contact that stops it under CatView. Here it
    // must stay enabled, return to rest and report no hooks, not even for being held or let go.
    drag(rest.xy(), at("Rat"));
    EXPECT_TRUE(trap->getComponent<ApplicatorListener>()->enabled());
    EXPECT_NEAR(trap->position().x, rest.x, 0.01);
    EXPECT_TRUE(hooks->hits.empty());
}

}  // namespace
}  // namespace paw::game
