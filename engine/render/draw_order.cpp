#include "engine/render/draw_order.h"

#include <algorithm>

#include "engine/components/canvas.h"
#include "engine/core/world.h"

namespace paw {

std::vector<GameObject*> rootsInDrawOrder(const World& world) {
    std::vector<GameObject*> out = world.roots();
    std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
        auto* ca = a->getComponent<Canvas>();
        auto* cb = b->getComponent<Canvas>();
        return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
    });
    return out;
}

}  // namespace paw
