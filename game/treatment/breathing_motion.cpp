// SPDX-License-Identifier: MIT
#include "game/treatment/breathing_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"

namespace paw::game {

const ClassInfo& BreathingMotion::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<BreathingMotion>("BreathingMotion")
                                      .base<Component>()
                                      .field("swell", &BreathingMotion::swell)
                                      .field("halfBreath", &BreathingMotion::halfBreath);
    return info;
}

// The scale found here counts as the rest pose, so the object must have its normal size when it
// starts. With the default swell and a rest scale of 1, x grows to 1.0125 and y to 1.025; a full
// breath takes 2.8 s.
void BreathingMotion::start() {
    GameObject& o = *gameObject();
    const Vec3 rest = o.localScale();
    // A chest rises more than it widens.
    const Vec3 full{rest.x * (1 + swell * 0.5f), rest.y * (1 + swell), rest.z};
    world().service<TweenService>().scaleTo(o, full, halfBreath, Ease::easeInOutSine, LoopType::pingPong);
}

PAW_REGISTER_CLASS(BreathingMotion)

}  // namespace paw::game
