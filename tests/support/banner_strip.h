// SPDX-License-Identifier: MIT
#pragma once
// The bottom-centre strip a banner ad may cover, and a walk of a screen's tree that
// names what a player touches or reads there. The screens' layout tests use it.
#include <cmath>
#include <set>
#include <string>

#include "engine/components/ui.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/test_ad_views.h"

namespace paw::test {

/// A rectangle in design units.
struct Strip {
    Vec2 min, max;
    bool overlaps(Vec2 lo, Vec2 hi) const { return lo.x < max.x && hi.x > min.x && lo.y < max.y && hi.y > min.y; }
};

inline Strip bannerStrip() {
    const ads::AdSize banner = ads::AdSize::banner();
    const float w = banner.width * ads::detail::kDesignUnitsPerDp, h = banner.height * ads::detail::kDesignUnitsPerDp;
    return {{-w / 2, -540}, {w / 2, -540 + h}};
}

/// Active objects of the tree a player touches or reads (an enabled collider, a button,
/// a text) whose rectangle reaches into the strip, by name.
inline void collectUnderBanner(World& w, GameObject& o, const Strip& strip, std::set<std::string>& out) {
    if (!o.activeSelf()) return;
    auto* box = o.getComponent<BoxCollider2D>();
    auto* text = o.getComponent<Text>();
    const bool touched = (box && box->enabled()) || o.getComponent<Button>();
    const bool read = text && text->enabled() && !text->text.empty();
    if (touched || read) {
        const Vec3 s = o.lossyScale();
        const Vec2 half{std::abs(o.size().x * s.x) / 2, std::abs(o.size().y * s.y) / 2};
        const Vec2 c = o.position().xy();
        const Vec2 lo = w.service<InputSystem>().worldToDesign(c - half), hi = w.service<InputSystem>().worldToDesign(c + half);
        if (half.x > 0 && half.y > 0 && strip.overlaps(lo, hi)) out.insert(o.name());
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectUnderBanner(w, *o.child(i), strip, out);
}

/// The names, for a failure message.
inline std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
}

}  // namespace paw::test
