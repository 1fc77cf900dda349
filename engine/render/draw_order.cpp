// SPDX-License-Identifier: MIT
#include "engine/render/draw_order.h"

#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/core/world.h"

namespace paw {

void rootsInDrawOrder(const World& world, std::vector<GameObject*>& out) {
    // An insertion sort into the caller's vector: stable, and with the few roots a
    // scene has no slower than a merge sort, which would take a buffer every frame.
    out.clear();
    const auto orderOf = [](const GameObject* o) {
        const auto* c = o->getComponent<Canvas>();
        return c ? c->sortingOrder : 0;
    };
    for (const auto& owned : world.rootObjects()) {
        GameObject* r = owned.get();
        const int order = orderOf(r);
        out.push_back(r);
        std::size_t i = out.size() - 1;
        for (; i > 0 && orderOf(out[i - 1]) > order; --i) out[i] = out[i - 1];
        out[i] = r;
    }
}

std::vector<GameObject*> rootsInDrawOrder(const World& world) {
    std::vector<GameObject*> out;
    rootsInDrawOrder(world, out);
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
