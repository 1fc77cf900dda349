// SPDX-License-Identifier: MIT
#pragma once
// An animal's breathing while it waits on the table: its body art swells a little
// and settles again, slowly and for ever, from the first frame it is active. Put it
// on an art-only object (no collider under it): the tween scales that object only,
// so hit areas and contacts never move.
#include "engine/core/component.h"

namespace paw::game {

class BreathingMotion : public Component {
    PAW_CLASS(BreathingMotion)
public:
    float swell = 0.025f;     // fraction the body grows at the top of a breath (height; width half as much)
    float halfBreath = 1.4f;  // seconds to breathe in (and again to breathe out)

    void start() override;
};

}  // namespace paw::game
