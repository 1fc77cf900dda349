// SPDX-License-Identifier: MIT
#pragma once
// A gamepad drives what the keyboard drives: its buttons and its left stick become the
// keyboard's keys. The window's controller events and a script's "pad" lines both come in
// here, so what a test presses is what a player's pad presses.
//   d-pad (or the stick pushed past half way)  the arrows: the focus, or the hand in a room
//   south button (A)                           Enter: press the focus, or close/open the hand
//   east button (B)                            back
//   right / left shoulder                      Tab / Shift+Tab: the focus when arrows move the hand
// One push of the stick is one move, however long it is held.
#include <string>

namespace paw {

class InputSystem;

class Gamepad {
public:
    /// Buttons and axes, numbered as SDL's game controller API numbers them.
    static constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 4, kGuide = 5, kStart = 6, kLeftStick = 7, kRightStick = 8,
                         kLeftShoulder = 9, kRightShoulder = 10, kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;
    static constexpr int kLeftX = 0, kLeftY = 1;
    /// An axis's full push, either way.
    static constexpr int kAxisMax = 32767;

    explicit Gamepad(InputSystem& input) : input_(input) {}

    /// A button went down; buttons with no meaning here do nothing.
    void buttonDown(int button);
    /// An axis moved to `value` (-32768 to 32767; the stick's y grows downwards, as SDL's).
    void axisMoved(int axis, int value);

    /// The button of a script's name ("a", "b", "x", "y", "back", "guide", "start",
    /// "left_stick", "right_stick", "left_shoulder", "right_shoulder", "dpad_up", "dpad_down",
    /// "dpad_left", "dpad_right"); -1 for any other name.
    static int buttonOf(const std::string& name);

private:
    InputSystem& input_;
    int stickX_ = 0, stickY_ = 0;  // the stick's last direction (-1, 0, 1), so a push moves once
};

}  // namespace paw
