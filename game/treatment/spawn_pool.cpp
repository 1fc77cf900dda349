// SPDX-License-Identifier: MIT
#include "game/treatment/spawn_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"

namespace paw::game {

namespace {
// Far below the room, in the parent's space: nothing is drawn or touched there.
constexpr Vec3 kParking{0, -20000, 0};
}  // namespace

// Hands out copies of templates from pools, one pool for each pair of template reference and
// parent. reserve fills a pool with parked copies; spawn takes one, or makes a new one when the
// pool has none, places it and starts its scaling; riseTo moves a copy and recycles it on arrival;
// recycle parks it again. Copies pass between their pool's idle and busy lists as handles, which
// go empty when something else destroys the object, so both lists may hold dead entries.
void SpawnPool::park(GameObject& copy) {
    copy.setLocalPosition(kParking);
    copy.setLocalScale({0, 0, 1});
}

Vec2 SpawnBounds::clamp(Vec2 p) const { return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)}; }

// Pools are matched by the address of the TemplateRef, not by what it names. The returned
// reference holds only until another pool is added, since pools_ may then move its elements.
SpawnPool::Pool& SpawnPool::poolFor(const SpawnSite& site) {
    for (Pool& p : pools_) {
        if (p.copyOf == site.copyOf && p.parent == site.parent) return p;
    }
    Pool& p = pools_.emplace_back();
    p.copyOf = site.copyOf;
    p.parent = site.parent;
    p.startScale = site.copyOf->tmpl->root.scale;
    return p;
}

void SpawnPool::reserve(const SpawnSite& site, int count) {
    if (!site.copyOf || !*site.copyOf || !site.parent) return;
    Pool& pool = poolFor(site);
    pool.idle.reserve(pool.idle.size() + count);
    // Room for every copy being out at once, so spawn's emplace_back does not have to grow the
    // list.
    pool.busy.reserve(pool.busy.size() + pool.idle.size() + count);
    for (int i = 0; i < count; ++i) {
        GameObject* copy = world_.instantiate(*site.copyOf->tmpl, site.parent);
        park(*copy);
        pool.idle.emplace_back(copy);
        ++made_;
    }
}

GameObject* SpawnPool::take(Pool& pool) {
    // Handles of copies destroyed while parked are thrown away until a live one turns up; made_
    // counts only new objects.
    while (!pool.idle.empty()) {
        Handle<GameObject> h = pool.idle.back();
        pool.idle.pop_back();
        if (h) return h.get();
    }
    ++made_;
    return world_.instantiate(*pool.copyOf->tmpl, pool.parent);
}

float SpawnPool::pick(const std::vector<float>* list) {
    if (!list || list->empty()) return 1;
    if (list->size() == 1) return list->front();
    // Takes entry 0 or 1: a list of {0.8, 1, 1.2} never yields 1.2.
    return (*list)[world_.random().range(0, 2)];
}

GameObject* SpawnPool::spawn(const SpawnSite& site, Vec2 local) {
    if (!site.copyOf || !*site.copyOf || !site.parent) return nullptr;
    Pool& pool = poolFor(site);
    GameObject* copy = take(pool);
    if (site.keepInside) local = site.keepInside->clamp(local);
    copy->setLocalPosition({local.x, local.y, 0});
    copy->setRotation(0);
    copy->setLocalScale(pool.startScale);
    const float s = pick(site.scales);
    world_.service<TweenService>().scaleTo(*copy, {s, s, 0}, site.scaleTime, Ease::linear);
    // Dead entries (washed off) are dropped here rather than searched for when they go.
    if (pool.busy.size() == pool.busy.capacity()) {
        pool.busy.erase(std::remove_if(pool.busy.begin(), pool.busy.end(), [](const Handle<GameObject>& h) { return !h; }),
                        pool.busy.end());
    }
    pool.busy.emplace_back(copy);
    return copy;
}

void SpawnPool::riseTo(GameObject* copy, GameObject* anchor, const std::vector<float>& times) {
    if (!copy || !anchor) return;
    Handle<GameObject> h(copy);
    world_.service<TweenService>().moveTo(*copy, anchor->position().xy(), pick(&times), Ease::linear, LoopType::none,
                                          {.target = nullptr, .method = {}, .function = [this, h] {
                                              if (h) recycle(h.get());
                                          }});
}

void SpawnPool::recycle(GameObject* copy) {
    if (!copy) return;
    for (Pool& pool : pools_) {
        auto it = std::find_if(pool.busy.begin(), pool.busy.end(), [copy](const Handle<GameObject>& h) { return h.get() == copy; });
        if (it == pool.busy.end()) continue;
        // Only a copy on a busy list gets here, so recycling it twice adds it to idle once. Its
        // tweens stop before parking, or a running move would carry it out of its parking place.
        pool.busy.erase(it);
        world_.service<TweenService>().stop(*copy);
        park(*copy);
        pool.idle.emplace_back(copy);
        return;
    }
}

int SpawnPool::alive() const {
    int n = 0;
    for (const Pool& pool : pools_) {
        for (const Handle<GameObject>& h : pool.busy) n += h ? 1 : 0;
    }
    return n;
}

}  // namespace paw::game
