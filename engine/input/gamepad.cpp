// SPDX-License-Identifier: MIT
#include "engine/input/gamepad.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace paw {

// Turns controller input into key presses on the InputSystem. A d-pad or stick direction goes
// through hold(), which sends its key at once and records it with its source; repeat() then sends
// it again on time until release() is called for that source. There is one held direction, and the
// newest replaces the one before. Other mapped buttons send their key once.
void Gamepad::hold(int key, int by) {
    input_.keyDown(key);
    heldKey_ = key;
    heldBy_ = by;
    nextRepeat_ = world_.time().unscaledTime() + kRepeatDelay;
}

void Gamepad::release(int by) {
    // With left pressed, then right, letting go of left must not stop right's repeat.
    if (heldBy_ != by) return;
    heldKey_ = 0;
    heldBy_ = -1;
}

void Gamepad::repeat() {
    if (heldKey_ == 0) return;
    const double now = world_.time().unscaledTime();
    if (now + 1e-9 < nextRepeat_) return;
    input_.keyDown(heldKey_);
    // Counted from now, not from the missed time, so a long frame gives one repeat and no burst.
    nextRepeat_ = now + kRepeatEvery;
}

void Gamepad::buttonDown(int button) {
    switch (button) {
        case kDpadLeft: hold(InputSystem::kLeft, button); break;
        case kDpadRight: hold(InputSystem::kRight, button); break;
        case kDpadUp: hold(InputSystem::kUp, button); break;
        case kDpadDown: hold(InputSystem::kDown, button); break;
        case kA: input_.keyDown(InputSystem::kEnter); break;
        case kB: input_.keyDown(InputSystem::kBackKey); break;
        case kRightShoulder: input_.keyDown(InputSystem::kTab); break;
        case kLeftShoulder: input_.keyDown(InputSystem::kShiftTab); break;
        default: break;
    }
}

void Gamepad::buttonUp(int button) { release(button); }

void Gamepad::axisMoved(int axis, int value) {
    constexpr int kPushed = 16384;  // half way
    const int dir = value > kPushed ? 1 : value < -kPushed ? -1 : 0;
    int& last = axis == kLeftX ? stickX_ : stickY_;
    // Other axes are turned away before `last` is written, as it refers to stickY_ for them. An
    // unchanged direction is dropped too: moving from 20000 to 25000 sends nothing.
    if ((axis != kLeftX && axis != kLeftY) || dir == last) return;
    last = dir;
    // These ids lie outside the button numbers, so a d-pad release cannot end a stick's hold.
    const int by = axis == kLeftX ? kStickX : kStickY;
    if (dir == 0) release(by);
    else if (axis == kLeftX) hold(dir > 0 ? InputSystem::kRight : InputSystem::kLeft, by);
    else hold(dir > 0 ? InputSystem::kDown : InputSystem::kUp, by);  // the stick's y grows downwards
}

int Gamepad::buttonOf(const std::string& name) {
    static const std::pair<const char*, int> kNames[] = {
        {"a", kA},
        {"b", kB},
        {"x", kX},
        {"y", kY},
        {"back", kBack},
        {"guide", kGuide},
        {"start", kStart},
        {"left_stick", kLeftStick},
        {"right_stick", kRightStick},
        {"left_shoulder", kLeftShoulder},
        {"right_shoulder", kRightShoulder},
        {"dpad_up", kDpadUp},
        {"dpad_down", kDpadDown},
        {"dpad_left", kDpadLeft},
        {"dpad_right", kDpadRight},
    };
    for (const auto& [n, b] : kNames) {
        if (name == n) return b;
    }
    return -1;
}

}  // namespace paw
