// SPDX-License-Identifier: MIT
#pragma once
// A window onto an object's children: what they draw, and where they catch the
// pointer, is cut to a rectangle in the object's own space. The object's own image
// and text are not cut. Masks nest: a child of a masked child is cut by both.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace paw {

class GameObject;

class RectMask : public Component {
    PAW_CLASS(RectMask)
public:
    Vec2 offset;  // the rectangle's centre in the object's space
    Vec2 size;    // its width and height; 0 on an axis takes the object's own size

    /// Half the rectangle's width and height, in the object's space.
    Vec2 halfExtents() const;
    /// Whether a world point lies in the rectangle (nothing, when the object is scaled to 0).
    bool containsWorldPoint(Vec2 world) const;

    /// The enabled mask on `o`, or null.
    static const RectMask* on(const GameObject& o);
};

}  // namespace paw
