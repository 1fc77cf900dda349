// SPDX-License-Identifier: MIT
#pragma once
// The managers every treatment screen's steps reach for, each null-safe at the call:
// the sound manager, the particle manager, and the particle bursts shown on an object.
#include "engine/core/game_object.h"
#include "game/shell/particle_manger.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

inline SoundManager* sound() { return SoundManager::instance(); }
inline ParticleManger* particles() { return ParticleManger::instance(); }

/// The pointing burst on an object (where a stretch just finished); nothing for null.
inline void pointAt(GameObject* at) {
    if (auto* pm = particles(); pm && at) pm->showPointingParticle(at);
}
/// The star burst on an object; nothing for null.
inline void star(GameObject* at) {
    if (auto* pm = particles(); pm && at) pm->showStarParticle(at);
}

}  // namespace paw::game
