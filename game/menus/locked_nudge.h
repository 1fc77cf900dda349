// SPDX-License-Identifier: MIT
#pragma once
// What a shut level or pet card does when it is pressed (its button refuses the
// click): the card shakes, the locked knock plays, and a hand points at the card's
// watch-ad badge for a moment, so a child sees how to open it. Presses while the
// card still shakes add nothing.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace paw::game {

class LockedNudge : public Component {
    PAW_CLASS(LockedNudge)
public:
    GameObject* card = nullptr;   // what shakes; its own object when unset
    GameObject* badge = nullptr;  // the watch-ad badge pointed at; none: no hand
    GameObject* hand = nullptr;   // the panel's one pointing hand, shown just above the badge

    static constexpr float kShakeSeconds = 0.45f;
    static constexpr float kHandSeconds = 1.5f;
    static constexpr float kHandGap = 85;  // from the badge's centre up to the hand's, pointing down at it

    void nudge();

private:
    Routine hideHandLater(unsigned generation);
    static unsigned handGeneration_;  // the latest nudge owns the shared hand
};

}  // namespace paw::game
