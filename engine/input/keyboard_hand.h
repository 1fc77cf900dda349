// SPDX-License-Identifier: MIT
#pragma once
// A drawn hand that the arrow keys (or a gamepad's d-pad) move over a room and that space or
// Enter (the gamepad's south button) closes on the tool under it and opens again: a drag with
// no pointer. It presses, moves and lets go as a pointer of its own through the ordinary
// pointer path, so tools follow it exactly as they follow a finger.
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace paw {

class GameObject;
class InputSystem;
class World;

class KeyboardHand {
public:
    /// The pointer id of the hand's presses.
    static constexpr int kHandPointer = 101;
    /// How far one arrow press moves the hand, in design units.
    static constexpr float kStep = 40.0f;
    /// The art manifest's sprite the hand is drawn with (its fingertip at the top).
    static constexpr const char* kSprite = "handUp";

    KeyboardHand(World& world, InputSystem& input) : world_(world), input_(input) {}

    /// Moves the hand one step that way (showing it first, at the centre, if hidden).
    void nudge(Vec2 direction);
    /// Closes the hand on what is under it, or opens it again.
    void toggleGrab();
    bool shown() const;
    /// Hides the hand (letting go first if it holds something).
    void hide();
    bool holding() const { return holding_; }
    Vec2 position() const { return position_; }

private:
    World& world_;
    InputSystem& input_;
    Vec2 position_{0, 0};
    bool holding_ = false;
    GameObject* drawn_ = nullptr;
    std::uint64_t drawnId_ = 0;

    void place();
};

}  // namespace paw
