#include "engine/render/draw_order.h"

#include <algorithm>

#include "engine/components/camera.h"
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

namespace {
RootView through(const Camera* camera) {
    if (!camera || !camera->gameObject()) return {};
    const float size = camera->orthographicSize > 0 ? camera->orthographicSize : 540.0f;
    return {camera->drawnPosition(), size / 540.0f};
}
}  // namespace

RootView viewOf(const World& world, const GameObject& root) {
    if (const auto* canvas = root.getComponent<Canvas>()) {
        const Camera* cam = canvas->worldCamera();
        if (cam && cam->isActiveAndEnabled()) return through(cam);
        if (!canvas->worldSpace) return {};  // screen space
    }
    const Camera* main = Camera::mainOf(world);
    if (main && main->gameObject()) {
        const GameObject* top = main->gameObject();
        while (top->parent()) top = top->parent();
        if (top == &root) {
            // What the camera carries moves with it exactly: seen from where the
            // camera really is, it stays put on screen.
            RootView v = through(main);
            v.position = main->gameObject()->position().xy();
            return v;
        }
    }
    return through(main);
}

}  // namespace paw
