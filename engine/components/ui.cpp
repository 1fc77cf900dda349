// SPDX-License-Identifier: MIT
#include "engine/components/ui.h"

#include "engine/components/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace paw {

// Registers the interface components and the camera with the class system, and holds their
// behaviour: click dispatch, the choice of main camera, and the mapping between design and world
// coordinates. For smooth scrolling, a world service records each camera's position around every
// fixed step. Camera::awake enrols the camera there, and drawnPosition later blends the two
// recorded positions. References to cameras are kept as a pointer with an id, and the id is
// checked for life before the pointer is used.
const ClassInfo& Canvas::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Canvas>("Canvas")
                                      .base<Component>()
                                      .field("sortingOrder", &Canvas::sortingOrder)
                                      .field("worldSpace", &Canvas::worldSpace);
    return info;
}

Camera* Canvas::worldCamera() const {
    // The id is tested instead of the pointer, since a destroyed camera leaves the pointer
    // dangling but its id is no longer alive.
    return worldCamera_ && world().isAlive(worldCameraId_) ? worldCamera_ : nullptr;
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    // Pointer and id must change together; null clears both.
    worldCameraId_ = camera ? camera->id() : 0;
}

const ClassInfo& Image::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Image>("Image")
                                      .base<Component>()
                                      .sprite("sprite", &Image::sprite)
                                      .field("color", &Image::color)
                                      .property("fillAmount", &Image::setFillAmount, 0.0f, 1.0f)
                                      .field("fillMethod", &Image::fillMethod)
                                      .field("fillOrigin", &Image::fillOrigin)
                                      .field("raycastTarget", &Image::raycastTarget)
                                      .field("preserveAspect", &Image::preserveAspect)
                                      .field("shape", &Image::shape)
                                      .field("cornerRadius", &Image::cornerRadius)
                                      .field("outlineColor", &Image::outlineColor)
                                      .field("outlineWidth", &Image::outlineWidth);
    return info;
}

const ClassInfo& Text::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Text>("Text")
                                      .base<Component>()
                                      .field("text", &Text::text).translatable()
                                      .field("fontSize", &Text::fontSize)
                                      .field("color", &Text::color)
                                      .field("align", &Text::align)
                                      .field("bold", &Text::bold)
                                      .field("raycastTarget", &Text::raycastTarget);
    return info;
}

const ClassInfo& Button::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Button>("Button")
                                      .base<Component>()
                                      .field("interactable", &Button::interactable)
                                      .field("onClick", &Button::onClick)
                                      .field("onRefusedClick", &Button::onRefusedClick);
    return info;
}

void Button::click() {
    // A shut, inactive or disabled button does nothing here. refusedClick tests interactable the
    // other way round, so for a given state at most one of the two runs its hooks.
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.invoke();
    // The copy is made after onClick has run, so listeners the hooks add or remove already count
    // for this click.
    const auto listeners = listeners_;  // a listener may clear the list
    for (auto& l : listeners) l();
}

void Button::refusedClick() {
    if (interactable || !isActiveAndEnabled()) return;
    onRefusedClick.invoke();
}

const std::vector<std::pair<std::string, FillMethod>>* EnumNames<FillMethod>::table() {
    // Static, so the returned pointer stays valid for the whole run.
    static const std::vector<std::pair<std::string, FillMethod>> t = {
        {"none", FillMethod::none}, {"horizontal", FillMethod::horizontal}, {"vertical", FillMethod::vertical}, {"radial", FillMethod::radial}};
    return &t;
}

const std::vector<std::pair<std::string, ShapeKind>>* EnumNames<ShapeKind>::table() {
    static const std::vector<std::pair<std::string, ShapeKind>> t = {
        {"rect", ShapeKind::rect}, {"roundRect", ShapeKind::roundRect}, {"circle", ShapeKind::circle}};
    return &t;
}

const std::vector<std::pair<std::string, TextAlign>>* EnumNames<TextAlign>::table() {
    static const std::vector<std::pair<std::string, TextAlign>> t = {
        {"left", TextAlign::left}, {"center", TextAlign::center}, {"right", TextAlign::right}};
    return &t;
}

const ClassInfo& Camera::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Camera>("Camera")
                                      .base<Component>()
                                      .field("orthographicSize", &Camera::orthographicSize)
                                      .field("backgroundColor", &Camera::backgroundColor);
    return info;
}

Camera* Camera::main() {
    World* w = World::current();
    return w ? mainOf(*w) : nullptr;
}

// Walks the root objects in order. A usable camera tagged "MainCamera" returns at once, even when
// an untagged one came earlier; otherwise the first usable one is the answer, or null if there is
// none.
Camera* Camera::mainOf(const World& world) {
    Camera* first = nullptr;
    for (auto& root : world.rootObjects()) {
        GameObject* r = root.get();
        // Skips roots that are switched off or already marked for destruction, so a dying screen's
        // camera is not chosen.
        if (!r->activeSelf() || r->destroyRequested()) continue;
        auto* c = r->getComponentInChildren<Camera>();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

namespace {

/// Remembers each camera's position as every fixed step begins and ends, for
/// drawing between steps.
class CameraSteps final : public WorldService {
public:
    struct Entry {
        Camera* camera;
        // Kept beside the pointer because a new camera could be allocated at a dead one's address;
        // matching both tells them apart.
        std::uint64_t id;
        Vec2 stepStart, stepEnd;
    };

    explicit CameraSteps(World& world) : world_(world) {}
    void fixedStep(float) override {
        // Must come before the loop below, which dereferences every remaining camera.
        std::erase_if(cameras_, [&](const Entry& e) { return !world_.isAlive(e.id); });
        for (Entry& e : cameras_) e.stepStart = e.camera->gameObject()->position().xy();
    }
    void afterFixedStep() override {
        for (Entry& e : cameras_) {
            // Checked again because a camera may have been destroyed during the step, after the
            // list was pruned.
            if (world_.isAlive(e.id)) e.stepEnd = e.camera->gameObject()->position().xy();
        }
    }
    void add(Camera& c) {
        for (const Entry& e : cameras_) {
            // A camera already enrolled is not added twice.
            if (e.camera == &c && e.id == c.id()) return;
        }
        const Vec2 p = c.gameObject()->position().xy();
        // Start and end begin equal, so the camera is drawn where it stands until a step has moved
        // it.
        cameras_.push_back({&c, c.id(), p, p});
    }
    const Entry* find(const Camera& c) const {
        for (const Entry& e : cameras_) {
            if (e.camera == &c && e.id == c.id() && world_.isAlive(e.id)) return &e;
        }
        return nullptr;
    }

private:
    World& world_;
    std::vector<Entry> cameras_;
};

}  // namespace

void Camera::awake() { world().service<CameraSteps>().add(*this); }

// Blends only when the last fixed step itself moved the camera. The exact comparisons work because
// stepStart and stepEnd are plain copies of the same position, with no arithmetic in between.
Vec2 Camera::drawnPosition() const {
    const Vec2 now = gameObject()->position().xy();
    const CameraSteps* steps = world().findService<CameraSteps>();
    const CameraSteps::Entry* e = steps ? steps->find(*this) : nullptr;
    // Moved outside the fixed step (placed by code), or standing: where it is.
    if (!e || e->stepEnd != now || e->stepStart == now) return now;
    // From x 100 to 110 with the fraction at 0.25, the camera is drawn at 102.5. Drawing therefore
    // trails the real position by up to one step.
    return e->stepStart + (now - e->stepStart) * world().fixedStepFraction();
}

Vec2 Camera::designToWorld(Vec2 design) const {
    // World units per design unit: a size of 270 gives 0.5, so design x 960 lands 480 units right
    // of the camera.
    const float k = orthographicSize / 540.0f;
    // Uses the real position, not drawnPosition, so mid-step the result can differ slightly from
    // what is on screen.
    return gameObject()->position().xy() + design * k;
}

Vec2 Camera::worldToDesign(Vec2 world) const {
    const float k = orthographicSize / 540.0f;
    // Exact reverse of designToWorld: subtract the position first, then undo the scale. Needs a
    // nonzero orthographicSize.
    return (world - gameObject()->position().xy()) * (1.0f / k);
}

PAW_REGISTER_CLASS(Canvas)
PAW_REGISTER_CLASS(Image)
PAW_REGISTER_CLASS(Text)
PAW_REGISTER_CLASS(Button)
PAW_REGISTER_CLASS(Camera)

}  // namespace paw
