// SPDX-License-Identifier: MIT
#include "engine/input/gamepad.h"

#include <utility>

#include "engine/input/input_system.h"

namespace paw {

void Gamepad::buttonDown(int button) {
    switch (button) {
        case kDpadLeft: input_.keyDown(InputSystem::kLeft); break;
        case kDpadRight: input_.keyDown(InputSystem::kRight); break;
        case kDpadUp: input_.keyDown(InputSystem::kUp); break;
        case kDpadDown: input_.keyDown(InputSystem::kDown); break;
        case kA: input_.keyDown(InputSystem::kEnter); break;
        case kB: input_.keyDown(InputSystem::kBackKey); break;
        case kRightShoulder: input_.keyDown(InputSystem::kTab); break;
        case kLeftShoulder: input_.keyDown(InputSystem::kShiftTab); break;
        default: break;
    }
}

void Gamepad::axisMoved(int axis, int value) {
    constexpr int kPushed = 16384;  // half way
    const int dir = value > kPushed ? 1 : value < -kPushed ? -1 : 0;
    if (axis == kLeftX) {
        if (dir != 0 && dir != stickX_) input_.keyDown(dir > 0 ? InputSystem::kRight : InputSystem::kLeft);
        stickX_ = dir;
    } else if (axis == kLeftY) {
        if (dir != 0 && dir != stickY_) input_.keyDown(dir > 0 ? InputSystem::kDown : InputSystem::kUp);
        stickY_ = dir;
    }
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
