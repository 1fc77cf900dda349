// SPDX-License-Identifier: MIT
#pragma once
// Spawns the three short-lived particle effects at the world position of an
// object: a copy of the effect template with no rotation and no parent, so it
// outlives the screen that asked for it, destroyed after a fixed lifetime
// whatever its own animation is doing.
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/singleton.h"

namespace paw::game {

class ParticleManger : public Component, public Singleton<ParticleManger> {
    PAW_CLASS(ParticleManger)
public:
    TemplateRef StarParticle;
    TemplateRef pointinParticle;
    TemplateRef trashParticle;

    static constexpr float kStarLifetime = 0.8f;
    static constexpr float kPointingLifetime = 2.0f;
    static constexpr float kTrashLifetime = 1.5f;

    void showStarParticle(GameObject* obj);      // with the sparkle sound
    void showPointingParticle(GameObject* obj);  // with the sparkle sound
    void showTrashParticle(GameObject* obj);     // silent

    void awake() override;

private:
    void show(const TemplateRef& effect, GameObject* at, float lifetime, const char* traceName);
};

}  // namespace paw::game
