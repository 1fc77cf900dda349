// SPDX-License-Identifier: MIT
#pragma once
// A gamepad drives what the keyboard drives: its buttons and its left stick become the
// keyboard's keys. The window's controller events and a script's "pad" lines both come in
// here, so what a test presses is what a player's pad presses.
//   d-pad (or the stick pushed past half way)  the arrows: the focus, or the hand in a room
//   south button (A)                           Enter: press the focus, or close/open the hand
//   east button (B)                            back
//   right / left shoulder                      Tab / Shift+Tab: the focus when arrows move the hand
// A direction held (the d-pad or the stick) moves once at once and then, after a short
// pause, again and again until it is let go, as a held arrow key does.
#include <string>

namespace paw {

class InputSystem;
class World;

class Gamepad {
public:
    /// Buttons and axes, numbered as SDL's game controller API numbers them.
    static constexpr int kA = 0, kB = 1, kX = 2, kY = 3, kBack = 4, kGuide = 5, kStart = 6, kLeftStick = 7, kRightStick = 8,
                         kLeftShoulder = 9, kRightShoulder = 10, kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;
    static constexpr int kLeftX = 0, kLeftY = 1;
    /// An axis's full push, either way.
    static constexpr int kAxisMax = 32767;
    /// A held direction moves again after this long, then every kRepeatEvery seconds.
    static constexpr double kRepeatDelay = 0.35, kRepeatEvery = 0.08;

    Gamepad(World& world, InputSystem& input) : world_(world), input_(input) {}

    /// A button went down; buttons with no meaning here do nothing.
    void buttonDown(int button);
    /// A button came up (ends a held d-pad direction).
    void buttonUp(int button);
    /// Moves again in the held direction when it is time (each frame, before input goes out).
    void repeat();
    /// An axis moved to `value` (-32768 to 32767; the stick's y grows downwards, as SDL's).
    void axisMoved(int axis, int value);

    /// The button of a script's name ("a", "b", "x", "y", "back", "guide", "start",
    /// "left_stick", "right_stick", "left_shoulder", "right_shoulder", "dpad_up", "dpad_down",
    /// "dpad_left", "dpad_right"); -1 for any other name.
    static int buttonOf(const std::string& name);

private:
    World& world_;
    InputSystem& input_;
    int stickX_ = 0, stickY_ = 0;  // the stick's last direction (-1, 0, 1), so a push moves once
    int heldKey_ = 0;              // the arrow a held direction repeats, 0 for none
    int heldBy_ = -1;              // what holds it: a d-pad button, or kStickX / kStickY
    double nextRepeat_ = 0;
    static constexpr int kStickX = 100, kStickY = 101;

    void hold(int key, int by);
    void release(int by);
};

}  // namespace paw
