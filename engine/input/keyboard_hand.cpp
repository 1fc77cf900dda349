// SPDX-License-Identifier: MIT
#include "engine/input/keyboard_hand.h"

#include <algorithm>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace paw {
namespace {
// Turns key steps and grabs into queued pointer events under the hand's own id, and draws a sprite
// at the same point. Position and holding state live here, while InputSystem decides at its next
// dispatch what a press hits.
constexpr float kHandSize = 110.0f;
constexpr int kOnTop = 1000;  // above every screen's canvas
constexpr Vec2 kDesignHalf{960.0f, 540.0f};
}  // namespace

// The id is checked before the pointer is followed, since the world may have destroyed the object.
bool KeyboardHand::shown() const { return drawn_ && world_.isAlive(drawnId_) && drawn_->activeSelf(); }

void KeyboardHand::nudge(Vec2 direction) {
    if (!shown()) {
        position_ = {0, 0};
    } else {
        // Going up from the centre, 13 steps reach 520 and the 14th stops at 540.
        position_ = {std::clamp(position_.x + direction.x * kStep, -kDesignHalf.x, kDesignHalf.x),
                     std::clamp(position_.y + direction.y * kStep, -kDesignHalf.y, kDesignHalf.y)};
    }
    place();
    input_.pointerMove(kHandPointer, position_);
}

void KeyboardHand::hide() {
    // Release comes before hiding, because toggleGrab on a hidden hand would show it again.
    if (holding_) toggleGrab();
    if (shown()) drawn_->setActive(false);
}

void KeyboardHand::toggleGrab() {
    if (!shown()) place();
    if (holding_) input_.pointerUp(kHandPointer, position_);
    else input_.pointerDown(kHandPointer, position_);
    // Flips even if the press catches nothing.
    holding_ = !holding_;
    if (drawn_) drawn_->setLocalScale(holding_ ? Vec3{0.85f, 0.85f, 1} : Vec3{1, 1, 1});  // a closed hand looks smaller
}

void KeyboardHand::place() {
    if (!drawn_ || !world_.isAlive(drawnId_)) {
        // A screen-space canvas of its own, so it stays where it is drawn whatever the camera does.
        drawn_ = world_.createObject("KeyboardHand");
        drawn_->addComponent<Canvas>()->sortingOrder = kOnTop;
        GameObject* art = world_.createObject("KeyboardHandArt", drawn_);
        art->setSize({kHandSize, kHandSize});
        art->setLocalPosition({0, -kHandSize * 0.45f, 0});  // the fingertip on the point
        auto* image = art->addComponent<Image>();
        image->sprite = kSprite;
        // As a raycast target, the topmost hand would be hit instead of the tool beneath.
        image->raycastTarget = false;
        drawnId_ = drawn_->id();
        holding_ = false;
    }
    drawn_->setActive(true);
    drawn_->setLocalPosition({position_.x, position_.y, 0});
}

}  // namespace paw
