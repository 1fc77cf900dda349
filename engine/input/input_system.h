// SPDX-License-Identifier: MIT
#pragma once
// Pointer and key input. Mouse, touch and scripts all feed the same queue; at the
// start of each frame the queue becomes drag begin/move/end on the topmost drag
// handler under the pointer, clicks on buttons, and a "back key went down" flag.
// One pointer drives at a time: a second finger never takes over a drag.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/interface_cast.h"
#include "engine/core/math.h"
#include "engine/core/world_service.h"
#include "engine/input/focus_navigator.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard_hand.h"

namespace paw {

class Button;
class Component;
class GameObject;
class World;

struct PointerEventData {
    int pointerId = 0;
    Vec2 design;       // design coordinates (1920x1080, centre origin, y up)
    Vec2 world;        // the same point in world space through the main camera
    Vec2 pressWorld;   // where the press began
    Vec2 deltaWorld;   // movement since the last event
};

/// Implemented by components that follow the pointer (tools).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
};

class InputSystem : public WorldService {
public:
    static constexpr int kBackKey = 27;  // Escape, and the Android back button
    // Keys that reach the game besides back: focus moves and presses, and the digits
    // ('0' to '9', their character codes).
    static constexpr int kTab = 9, kEnter = 13, kSpace = 32;
    static constexpr int kShiftTab = 1001, kLeft = 1002, kRight = 1003, kUp = 1004, kDown = 1005;
    /// Distance in design units the pointer must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 4.0f;

    explicit InputSystem(World& world) : world_(world), focus_(world, *this), hand_(world, *this), gamepad_(world, *this) {}

    void pointerDown(int pointerId, Vec2 design) { queue_.push_back({Kind::down, pointerId, design, 0}); }
    void pointerMove(int pointerId, Vec2 design) { queue_.push_back({Kind::move, pointerId, design, 0}); }
    void pointerUp(int pointerId, Vec2 design) { queue_.push_back({Kind::up, pointerId, design, 0}); }
    void keyDown(int keyCode) { queue_.push_back({Kind::key, 0, {}, keyCode}); }

    /// Frame step 1: delivers everything queued since the last frame.
    void dispatch();
    void beginFrame() override { dispatch(); }

    /// The key code of a key's script name ("back", "tab", "shift+tab", "enter", "space",
    /// "left", "right", "up", "down", "0" to "9"); 0 for any other name.
    static int keyCodeOf(const std::string& name);
    bool backKeyDown() const { return backKeyDown_; }
    bool keyWentDown(int keyCode) const;
    bool pointerHeld() const { return activePointer_ >= 0; }
    Vec2 pointerDesign() const { return lastDesign_; }
    /// The topmost object under a design point that catches the pointer, or null.
    GameObject* hitTest(Vec2 design) const;
    Vec2 designToWorld(Vec2 design) const;
    Vec2 worldToDesign(Vec2 world) const;
    FocusNavigator& focus() { return focus_; }
    KeyboardHand& hand() { return hand_; }
    /// Where a gamepad's buttons and stick come in (the window's and a script's alike).
    Gamepad& gamepad() { return gamepad_; }

private:
    enum class Kind { down, move, up, key };
    struct Event {
        Kind kind;
        int pointerId;
        Vec2 design;
        int key;
    };
    World& world_;
    FocusNavigator focus_;
    KeyboardHand hand_;
    Gamepad gamepad_;
    std::vector<Event> queue_;
    std::vector<Event> processing_;
    std::vector<int> keysThisFrame_;
    bool backKeyDown_ = false;
    int activePointer_ = -1;
    Vec2 lastDesign_;
    PointerEventData data_;
    std::uint64_t dragId_ = 0, buttonId_ = 0;  // ids, so a destroyed target is noticed
    Component* drag_ = nullptr;
    Button* button_ = nullptr;
    bool dragging_ = false;
    mutable InterfaceCast<DragHandler> dragPart_;  // the walks over the tree ask it of every component

    void onFocusKey(int key);
    void onDown(const Event& e);
    void onMove(const Event& e);
    void onUp(const Event& e);
    DragHandler* dragHandler() const;
    Button* pressedButton() const;
};

}  // namespace paw
