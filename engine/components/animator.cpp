// SPDX-License-Identifier: MIT
#include "engine/components/animator.h"

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/trace.h"

namespace paw {

// Holds named booleans on one component and lets another on the same object turn them into an
// image's sprite. setBool fills the map; each lateUpdate, AnimatorPoses reads it back through
// poseSprite and writes the result into the Image. The two share no state beyond getBool.
const ClassInfo& Animator::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Animator>("Animator").base<Component>();
    return info;
}

void Animator::setBool(const std::string& name, bool value) {
    bools_[name] = value;
    Trace::get().event("animator", {{"object", gameObject()->name()}, {"bool", name}, {"value", value}});
}

bool Animator::getBool(const std::string& name) const {
    // Uses find because indexing would insert the name; one that was never set reads as false.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const ClassInfo& AnimatorPoses::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AnimatorPoses>("AnimatorPoses")
                                      .base<Component>()
                                      .sprite("idleSprite", &AnimatorPoses::idleSprite)
                                      .field("bools", &AnimatorPoses::bools)
                                      .sprite("sprites", &AnimatorPoses::sprites);
    return info;
}

const std::string& AnimatorPoses::poseSprite() const {
    if (const auto* anim = gameObject()->getComponent<Animator>()) {
        // List order is priority: with the first two booleans both true, sprites[0] wins. The loop
        // ends at the shorter list, so a boolean without a sprite is ignored.
        for (std::size_t i = 0; i < bools.size() && i < sprites.size(); ++i) {
            if (anim->getBool(bools[i])) return sprites[i];
        }
    }
    return idleSprite;
}

void AnimatorPoses::lateUpdate() {
    const auto* anim = gameObject()->getComponent<Animator>();
    // Only a disabled animator freezes the pose; with no animator at all, poseSprite falls back to
    // idleSprite.
    if (anim && !anim->enabled()) return;
    auto* image = gameObject()->getComponent<Image>();
    if (!image) return;
    const std::string& want = poseSprite();
    // An empty name leaves the current sprite in place.
    if (!want.empty() && image->sprite != want) image->sprite = want;
}

PAW_REGISTER_CLASS(Animator)
PAW_REGISTER_CLASS(AnimatorPoses)

}  // namespace paw
