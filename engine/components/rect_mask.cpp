// SPDX-License-Identifier: MIT
#include "engine/components/rect_mask.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace paw {

// Tests points against a rectangle fixed to an object. containsWorldPoint brings the point into
// the object's space and compares it with halfExtents, so the object's transform applies to the
// mask too.
const ClassInfo& RectMask::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<RectMask>("RectMask").base<Component>().field("offset", &RectMask::offset).field("size", &RectMask::size);
    return info;
}

Vec2 RectMask::halfExtents() const {
    const Vec2 own = gameObject()->size();
    // Each axis falls back separately: size (300, 0) on a 200 by 80 object gives (150, 40).
    return {(size.x > 0 ? size.x : own.x) * 0.5f, (size.y > 0 ? size.y : own.y) * 0.5f};
}

bool RectMask::containsWorldPoint(Vec2 world) const {
    const GameObject& o = *gameObject();
    const Vec3 s = o.lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    const Vec2 l = o.worldToLocal(world) - offset;
    const Vec2 h = halfExtents();
    return std::abs(l.x) <= h.x && std::abs(l.y) <= h.y;
}

const RectMask* RectMask::on(const GameObject& o) {
    const auto* m = o.getComponent<RectMask>();
    return m && m->enabled() ? m : nullptr;
}

PAW_REGISTER_CLASS(RectMask)

}  // namespace paw
