// SPDX-License-Identifier: MIT
#pragma once
// A burst of short-lived particles around its object: emitted when the component
// starts, simulated every frame, drawn by the frontend as sprites or dots.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace paw {

struct Particle {
    Vec2 position;   // world
    Vec2 velocity;   // world units per second
    float size = 24;
    float rotation = 0;
    float spin = 0;  // degrees per second
    float age = 0;
    float lifetime = 1;
    Color color;
};

class ParticleSystem : public Component {
    PAW_CLASS(ParticleSystem)
public:
    std::string sprite;           // art name; empty draws round dots
    int count = 24;               // particles per burst
    float speed = 400;            // initial speed, world units per second
    float speedJitter = 0.5f;     // fraction of speed varied at random
    float spread = 360;           // degrees of the emission cone, centred on `direction`
    float direction = 90;         // degrees, 90 is up
    float gravity = -600;         // world units per second squared along y
    float particleLifetime = 0.7f;
    float size = 36;
    float endSize = 8;
    Color startColor{1, 0.9f, 0.3f, 1};
    Color endColor{1, 1, 1, 0};
    bool loop = false;            // keep emitting `count` per second
    int sortingOrder = 100;

    const std::vector<Particle>& particles() const { return particles_; }
    void emit(int n);

    void start() override;
    void update() override;

private:
    std::vector<Particle> particles_;
    float emitCarry_ = 0;
};

}  // namespace paw
