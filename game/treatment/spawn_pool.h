// SPDX-License-Identifier: MIT
#pragma once
// Makes what a treatment screen creates by the hundred (soap bubbles, brushing
// bubbles, the bathroom's rising bubbles): a copy of one template under a parent at
// a local point, scaled in to a size picked from a list, optionally sent to an
// anchor in a time picked from a list, and kept, recycled or let go when its work
// ends. Copies come from a pool filled ahead (reserve), so spawning while the
// player rubs makes no new objects; a copy destroyed by someone else (the shower
// washes a bubble off) simply leaves the pool.
//
// Copies waiting in the pool stay awake, parked out of sight (scale 0, far below the
// room), so a spawn moves one rather than waking it: waking an object sets up its
// physics body, which allocates.
#include <optional>
#include <vector>

#include "engine/core/field_traits.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace paw {
class GameObject;
class World;
}  // namespace paw

namespace paw::game {

/// A rectangle in the parent's space that spawned copies are kept inside.
struct SpawnBounds {
    Vec2 min, max;
    Vec2 clamp(Vec2 p) const;
};

struct SpawnSite {
    const TemplateRef* copyOf = nullptr;
    GameObject* parent = nullptr;
    const std::vector<float>* scales = nullptr;  // one of the first two entries, at random
    float scaleTime = 0.1f;
    std::optional<SpawnBounds> keepInside;
};

class SpawnPool {
public:
    explicit SpawnPool(World& world) : world_(world) {}

    /// Makes `count` hidden copies for `site` now, so that spawning them later only shows them.
    void reserve(const SpawnSite& site, int count);
    /// A copy at `local` in the site's parent (kept inside its bounds), scaling in; null
    /// when the site has no template or parent.
    GameObject* spawn(const SpawnSite& site, Vec2 local);
    /// Sends a spawned copy to `anchor` in one of the first two `times`, linear; when it
    /// arrives it goes back to the pool (hidden), so copies never pile up.
    void riseTo(GameObject* copy, GameObject* anchor, const std::vector<float>& times);
    /// Parks a copy out of sight and keeps it for the next spawn of its site.
    void recycle(GameObject* copy);

    /// Copies spawned and not parked, still alive.
    int alive() const;
    /// Copies ever made (pooled or shown).
    int made() const { return made_; }

private:
    struct Pool {
        const TemplateRef* copyOf;
        GameObject* parent;
        Vec3 startScale{1, 1, 1};  // the template's: each copy scales in from it
        std::vector<Handle<GameObject>> idle;
        std::vector<Handle<GameObject>> busy;
    };
    World& world_;
    std::vector<Pool> pools_;
    int made_ = 0;

    Pool& poolFor(const SpawnSite& site);
    GameObject* take(Pool& pool);
    float pick(const std::vector<float>* list);
    static void park(GameObject& copy);
};

}  // namespace paw::game
