// SPDX-License-Identifier: MIT
#include "game/shell/particle_manger.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

// Binds the effect templates and their handlers by name, then spawns effects on request. Each
// public method picks a template, a lifetime and a trace name and leaves the work to show, which
// copies the template, schedules the copy's end and records the event.
const ClassInfo& ParticleManger::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<ParticleManger>("ParticleManger")
                                      .base<Component>()
                                      .field("StarParticle", &ParticleManger::StarParticle)
                                      .field("pointinParticle", &ParticleManger::pointinParticle)
                                      .field("trashParticle", &ParticleManger::trashParticle)
                                      .handler("showStarParticle", &ParticleManger::showStarParticle)
                                      .handler("showPointingParticle", &ParticleManger::showPointingParticle)
                                      .handler("showTrashParticle", &ParticleManger::showTrashParticle);
    return info;
}

void ParticleManger::awake() {
    // A later duplicate switches its whole object off, leaving the first instance in place.
    if (!claimInstance(this)) gameObject()->setActive(false);
}

void ParticleManger::show(const TemplateRef& effect, GameObject* at, float lifetime, const char* traceName) {
    // An unset template or a null object gives no copy and no trace event.
    if (!effect || !at) return;
    GameObject* copy = world().instantiate(*effect.tmpl, at->position(), 0);
    // The end is scheduled at birth, so no caller has to keep the copy: a star gets 0.8.
    world().destroy(copy, lifetime);
    Trace::get().event("particle", {{"effect", traceName}});
}

void ParticleManger::showStarParticle(GameObject* obj) {
    // Played before show makes its checks, so the sound does not depend on the effect appearing.
    if (auto* sound = SoundManager::instance()) sound->PlaySparkleSound();
    show(StarParticle, obj, kStarLifetime, "star");
}

void ParticleManger::showPointingParticle(GameObject* obj) {
    if (auto* sound = SoundManager::instance()) sound->PlaySparkleSound();
    show(pointinParticle, obj, kPointingLifetime, "pointing");
}

void ParticleManger::showTrashParticle(GameObject* obj) { show(trashParticle, obj, kTrashLifetime, "trash"); }

PAW_REGISTER_CLASS(ParticleManger)

}  // namespace paw::game
