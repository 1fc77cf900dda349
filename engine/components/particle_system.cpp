// SPDX-License-Identifier: MIT
#include "engine/components/particle_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace paw {

// Spawns particles at the object's position and moves, fades and expires them each frame. start
// empties the list and emits one burst; update ages what is there, drops the expired, and when
// looping calls emit again for a steady flow. Both paths share particles_ and emitCarry_, the
// fraction of a particle still owed.
const ClassInfo& ParticleSystem::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<ParticleSystem>("ParticleSystem")
                                      .base<Component>()
                                      .sprite("sprite", &ParticleSystem::sprite)
                                      .field("count", &ParticleSystem::count)
                                      .field("speed", &ParticleSystem::speed)
                                      .field("speedJitter", &ParticleSystem::speedJitter)
                                      .field("spread", &ParticleSystem::spread)
                                      .field("direction", &ParticleSystem::direction)
                                      .field("gravity", &ParticleSystem::gravity)
                                      .field("particleLifetime", &ParticleSystem::particleLifetime)
                                      .field("size", &ParticleSystem::size)
                                      .field("endSize", &ParticleSystem::endSize)
                                      .field("startColor", &ParticleSystem::startColor)
                                      .field("endColor", &ParticleSystem::endColor)
                                      .field("loop", &ParticleSystem::loop)
                                      .field("sortingOrder", &ParticleSystem::sortingOrder);
    return info;
}

void ParticleSystem::emit(int n) {
    // Every draw comes from the world's seeded source, so a run replays exactly.
    Random& rnd = world().random();
    // Taken once in world space, so particles already in flight do not follow the object when it
    // moves.
    const Vec2 origin = gameObject()->position().xy();
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        // Half the cone lies on each side of direction: 90 with a spread of 60 gives 60 to 120
        // degrees. The order of the random draws in this loop is part of the replay; reordering
        // them changes the result for a given seed.
        const float angle = direction + rnd.range(-spread / 2, spread / 2);
        // With speed 400 and jitter 0.5 this gives 200 to 600.
        const float s = speed * (1.0f + rnd.range(-speedJitter, speedJitter));
        p.velocity = rotate({s, 0}, angle);
        p.rotation = rnd.range(0.0f, 360.0f);
        p.spin = rnd.range(-240.0f, 240.0f);
        // A little spread in lifetime keeps a burst from vanishing in one frame.
        p.lifetime = std::max(0.01f, particleLifetime * rnd.range(0.75f, 1.0f));
        p.size = size;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::start() {
    particles_.clear();
    emitCarry_ = 0;
    emit(count);
}

void ParticleSystem::update() {
    const float dt = world().time().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // movement.
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        // Share of life used up, 0 to 1. The division relies on emit keeping lifetime at 0.01 or
        // more.
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = lerp(size, endSize, t);
        p.color = {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t), lerp(startColor.b, endColor.b, t),
                   lerp(startColor.a, endColor.a, t)};
    }
    // Runs before the looping emit, so new particles keep age 0 and their starting look until the
    // next update.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (loop) {
        // Carries the fraction over so that slow rates still emit: count 24 at a dt of 1/60 adds
        // 0.4 a frame, giving 0, 0, then 1 particle with 0.2 left.
        emitCarry_ += static_cast<float>(count) * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
    }
}

PAW_REGISTER_CLASS(ParticleSystem)

}  // namespace paw
