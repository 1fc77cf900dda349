// SPDX-License-Identifier: MIT
#pragma once
// Buttons without a pointer: Tab and the arrow keys (or a gamepad's d-pad) move a drawn
// focus between the buttons a press could reach now, in reading order; Enter or space (the
// gamepad's south button) presses the focused one through the ordinary pointer path (a
// press and release at its centre by a pointer of its own), so every button behaves as
// under a finger. Nothing is drawn or focused until a navigation key is used.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace paw {

class Button;
class GameObject;
class InputSystem;
class World;

class FocusNavigator {
public:
    /// The pointer id of presses made by the keyboard or a gamepad.
    static constexpr int kKeyboardPointer = 100;

    FocusNavigator(World& world, InputSystem& input) : world_(world), input_(input) {}

    enum class Move { next, previous, left, right, up, down };
    /// Moves the focus; with nothing focused yet, focuses the first button in reading order.
    void move(Move how);
    /// Presses the focused button (nothing when none is focused or it has gone).
    void press();
    /// Drops the focus and its drawn ring.
    void clear() { focus(nullptr); }

    /// The focused button, or null (also once it has gone or can no longer be reached).
    Button* focused() const;
    /// Hides the drawn focus while its button cannot be reached, and shows it again once it
    /// can (each frame).
    void refresh();
    /// The buttons a press at their centre would reach now, in reading order: top row first,
    /// left to right.
    std::vector<Button*> reachableButtons() const;

private:
    World& world_;
    InputSystem& input_;
    Button* focused_ = nullptr;
    std::uint64_t focusedId_ = 0;
    GameObject* ring_ = nullptr;  // the drawn focus, a child of the focused button
    std::uint64_t ringId_ = 0;

    void focus(Button* b);
    bool reachable(const Button& b) const;
    void placeRing();
    Vec2 centreDesign(const Button& b) const;
};

}  // namespace paw
