// SPDX-License-Identifier: MIT
#include "engine/services/toast.h"

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/service_host.h"

namespace paw {
namespace {

// Keeps at most one toast in a single static state. Showing a toast traces it, removes the
// previous one, builds a new object tree and posts its removal to the service queue. The state
// pairs the object pointer with its id, and the pointer is used only after the world confirms that
// the id is still alive.
struct ToastState {
    GameObject* object = nullptr;
    std::uint64_t objectId = 0;
    std::string text;
    ServiceQueue::Id removal = 0;
};

ToastState& toast() {
    static ToastState s;
    return s;
}

// The id is checked because the object can be destroyed elsewhere, which would leave the stored
// pointer dangling.
bool alive(const ToastState& s) {
    World* w = World::current();
    return s.object && w && !w->tearingDown() && w->isAlive(s.objectId);
}

void removeCurrent() {
    ToastState& s = toast();
    if (alive(s)) World::current()->destroy(s.object);
    // Cancels the old timer when a toast is replaced early; 0 means none was posted.
    if (s.removal) ServiceQueue::cancel(s.removal);
    s = ToastState{};
}

GameObject* build(World& w, const std::string& text) {
    GameObject* root = w.createObject("Toast");
    root->setSize({1920, 1080});
    root->addComponent<Canvas>()->sortingOrder = Toast::kSortingOrder;
    GameObject* strip = w.createObject("Strip", root);
    strip->setLocalPosition({0, -380, 0});
    strip->setSize({1200, 110});
    auto* img = strip->addComponent<Image>();
    img->shape = ShapeKind::roundRect;
    img->cornerRadius = 55;
    img->color = {0.15f, 0.15f, 0.15f, 0.85f};
    img->raycastTarget = false;
    auto* label = strip->addComponent<Text>();
    label->text = text;
    label->fontSize = 44;
    label->color = {1, 1, 1, 1};
    w.awakeTree(*root);
    w.dontDestroyOnLoad(root);
    ServiceQueue::addOverlay(root);
    return root;
}

}  // namespace

void Toast::show(const std::string& text, ToastLength length) {
    const float seconds = length == ToastLength::Long ? kLongSeconds : kShortSeconds;
    // Traced before the world check, so a toast requested without a world is still recorded though
    // nothing is drawn.
    Trace::get().event("toast", {{"text", text}, {"duration", seconds}});
    removeCurrent();
    World* w = World::current();
    if (!w || w->tearingDown()) return;
    ToastState& s = toast();
    s.object = build(*w, text);
    s.objectId = s.object->id();
    s.text = text;
    const std::uint64_t id = s.objectId;
    s.removal = ServiceQueue::post(seconds, [id] {
        // The captured id ties the timer to its own toast: if another has replaced it, the ids
        // differ and the newer one stays.
        if (toast().objectId == id) removeCurrent();
    });
}

std::string Toast::current() { return alive(toast()) ? toast().text : ""; }
GameObject* Toast::object() { return alive(toast()) ? toast().object : nullptr; }

void Toast::reset() {
    ToastState& s = toast();
    if (alive(s)) World::current()->destroy(s.object);
    s = ToastState{};  // pending removals were dropped with the queue
}

}  // namespace paw
