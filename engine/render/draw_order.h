// SPDX-License-Identifier: MIT
#pragma once
// The order in which root objects are drawn, and so the order pointer hits look
// through them: by the sorting order of their Canvas (none counts as 0), then in
// creation order. Later entries draw on top.
//
// Which camera a root is seen through: a canvas through its own `worldCamera`,
// a canvas without one in screen space (it stays put whatever the cameras do)
// unless it is marked world-space,
// any other root through the main camera; the root that carries the main camera
// through that camera where it really is (what it carries stays put on screen).
// Cameras are otherwise seen from their drawn
// position (between fixed steps), so presses hit what is drawn where it is drawn.
#include <vector>

#include "engine/core/math.h"

namespace paw {

class GameObject;
class World;

std::vector<GameObject*> rootsInDrawOrder(const World& world);
/// The same into `out` (cleared first), which keeps its storage from call to call.
void rootsInDrawOrder(const World& world, std::vector<GameObject*>& out);

/// The view a root is drawn in: world point w shows at design point
/// (w - position) / unitsPerDesign.
struct RootView {
    Vec2 position;
    float unitsPerDesign = 1;
    Vec2 toDesign(Vec2 world) const { return (world - position) * (1.0f / unitsPerDesign); }
    Vec2 toWorld(Vec2 design) const { return position + design * unitsPerDesign; }
    bool operator==(const RootView&) const = default;
};

RootView viewOf(const World& world, const GameObject& root);

}  // namespace paw
