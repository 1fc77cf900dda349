#pragma once
// The order in which root objects are drawn, and so the order pointer hits look
// through them: by the sorting order of their Canvas (none counts as 0), then in
// creation order. Later entries draw on top.
#include <vector>

namespace paw {

class GameObject;
class World;

std::vector<GameObject*> rootsInDrawOrder(const World& world);
/// The same into `out` (cleared first), which keeps its storage from call to call.
void rootsInDrawOrder(const World& world, std::vector<GameObject*>& out);

}  // namespace paw
