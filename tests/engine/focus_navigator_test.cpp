// SPDX-License-Identifier: MIT
// The keyboard's focus on a button that a panel then covers: Enter presses nothing (not the
// panel's button drawn over it) and the frame is hidden until the panel goes. And the hand of
// a room goes once its tool has gone and the arrows move the focus again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace paw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

GameObject* makeButton(World& w, const char* name, GameObject* parent, int& clicks) {
    GameObject* o = w.createObject(name, parent);
    o->setSize({200, 200});
    o->addComponent<Image>();
    o->addComponent<Button>()->addListener([&clicks] { ++clicks; });
    return o;
}

bool frameShown(GameObject* button) {
    GameObject* ring = button->findChild("KeyboardFocus");
    return ring && ring->activeSelf();
}

TEST(FocusNavigator, AFocusedButtonUnderAPanelIsNoLongerPressedOrFramed) {
    World w;
    int under = 0, over = 0;
    GameObject* play = makeButton(w, "Play", nullptr, under);
    w.awakeTree(*play);
    InputSystem& in = w.service<InputSystem>();
    const auto key = [&](int code) {
        in.keyDown(code);
        w.tick(kFrame);
        w.tick(kFrame);  // the press's release
    };
    key(InputSystem::kTab);
    ASSERT_EQ(in.focus().focused(), play->getComponent<Button>());
    EXPECT_TRUE(frameShown(play));

    // A panel opens over it, with a button of its own where the focused one is.
    GameObject* panel = w.createObject("Panel");
    panel->setSize({800, 600});
    panel->addComponent<Image>();
    makeButton(w, "Close", panel, over);
    w.awakeTree(*panel);
    w.tick(kFrame);
    EXPECT_EQ(in.focus().focused(), nullptr);
    EXPECT_FALSE(frameShown(play));
    key(InputSystem::kEnter);
    EXPECT_EQ(over, 0) << "Enter pressed a button that had no frame";
    EXPECT_EQ(under, 0);

    // The panel goes: the focus and its frame are back, and Enter presses the framed button.
    panel->setActive(false);
    w.tick(kFrame);
    EXPECT_TRUE(frameShown(play));
    key(InputSystem::kEnter);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
}

TEST(FocusNavigator, TheHandGoesWhenTheArrowsMoveTheFocusAgain) {
    World w;
    int clicks = 0;
    GameObject* next = makeButton(w, "Next", nullptr, clicks);
    next->setLocalPosition({300, 0, 0});
    struct Tool : Image, DragHandler {};
    GameObject* tool = w.createObject("Tool");
    tool->setSize({100, 100});
    tool->setLocalPosition({-300, 0, 0});
    tool->addComponent(std::make_unique<Tool>());
    w.awakeTree(*next);
    w.awakeTree(*tool);
    InputSystem& in = w.service<InputSystem>();
    in.keyDown(InputSystem::kRight);  // a tool to drag: the hand comes out
    w.tick(kFrame);
    ASSERT_TRUE(in.hand().shown());
    tool->setActive(false);  // the stretch is over
    in.keyDown(InputSystem::kRight);
    w.tick(kFrame);
    EXPECT_EQ(in.focus().focused(), next->getComponent<Button>());
    EXPECT_FALSE(in.hand().shown()) << "the hand stays over the buttons the arrows now move between";
}

}  // namespace
}  // namespace paw
