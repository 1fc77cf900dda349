// SPDX-License-Identifier: MIT
#pragma once
// One point of a contact between two colliders, as contact reports give it.
#include "engine/core/math.h"

namespace paw {

class Component;

struct ContactPoint2D {
    Vec2 point;   // world
    Vec2 normal;
    Component* collider = nullptr;
    Component* otherCollider = nullptr;
};

}  // namespace paw
