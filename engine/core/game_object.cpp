// SPDX-License-Identifier: MIT
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace paw {

// Holds the tree side of an object: active state, order among siblings, parentage, world pose and
// components. Each object stores its position, rotation and scale relative to its parent, and the
// world pose is computed from these and cached until marked stale. Setters that take world values
// convert them back through the parent's pose. Changes to activity, order or components are passed
// on to the world, which runs the frame passes.
GameObject::GameObject(World& world, std::string name) : world_(world), id_(world.newId()), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the switch: under an inactive parent the object is inactive both before and
    // after, and the world needs the old value to tell.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    world_.passesChanged();
    world_.activityChanged(*this, was);
}

int GameObject::siblingIndex() const {
    if (!parent_) {
        auto roots = world_.roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    sib.erase(it);
    // Clamped after the removal, so the size is already one less: with four siblings, index 10
    // becomes 3, which puts the object last.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, std::move(self));
    world_.passesChanged();  // the passes run in tree order
}

// Relies on the clamp in setSiblingIndex to turn this huge index into the end of the list.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose must be read before the move, because afterwards it would be worked out from
    // the new parent.
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    const bool was = activeInHierarchy();
    world_.reparent(*this, newParent);
    if (keepWorld) {
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Divides out the new parent's scale: a world scale of 3 under a parent of scale 2 becomes
        // 1.5 locally. Where the parent's scale is 0 no local value can restore the old one, so
        // the world scale is stored as it is.
        setLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
        setRotation(wr);
        setPosition(wp);
    }
    // Moving between two active parents, or two inactive ones, changes nothing for the components,
    // so the world is told only of a real change.
    if (was != activeInHierarchy()) world_.activityChanged(*this, was);
}

GameObject* GameObject::findChild(const std::string& path) const {
    // An empty path or "." names the object itself.
    if (path.empty() || path == ".") return const_cast<GameObject*>(this);
    const GameObject* cur = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        // Among children of the same name the first in sibling order wins, and the search does not
        // go back to try a later one if the rest of the path fails under it.
        for (auto& c : cur->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// Keeps the rule that below a stale object everything is stale, which lets the walk stop early at
// one already marked.
void GameObject::invalidatePose() {
    if (poseStale_) return;  // its descendants are stale already
    poseStale_ = true;
    for (auto& c : children_) c->invalidatePose();
}

void GameObject::refreshPose() const {
    if (!parent_) {
        pose_ = {localPosition_, localRotation_, localScale_};
    } else {
        const Pose& p = parent_->worldPose();
        // The local offset is scaled, then turned, then moved. With a parent at x 10, scale 2 and
        // no rotation, local x 3 gives 16.
        const Vec2 w = rotate({localPosition_.x * p.scale.x, localPosition_.y * p.scale.y}, p.rotation) + p.position.xy();
        pose_ = {{w.x, w.y, p.position.z + localPosition_.z},
                 p.rotation + localRotation_,
                 {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z}};
    }
    poseStale_ = false;
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const Pose& p = parent_->worldPose();
    // Undoes refreshPose in reverse order: with that same parent, world x 16 loses 10, then is
    // halved to 3. An axis the parent scales to 0 gets local 0 instead of a division by zero.
    const Vec2 r = rotate(world.xy() - p.position.xy(), -p.rotation);
    const Vec2 l{p.scale.x != 0 ? r.x / p.scale.x : 0.0f, p.scale.y != 0 ? r.y / p.scale.y : 0.0f};
    setLocalPosition({l.x, l.y, world.z - p.position.z});
}

void GameObject::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec2 GameObject::localToWorld(Vec2 local) const {
    const Pose& p = worldPose();
    return rotate({local.x * p.scale.x, local.y * p.scale.y}, p.rotation) + p.position.xy();
}

Vec2 GameObject::worldToLocal(Vec2 world) const {
    const Pose& p = worldPose();
    const Vec2 r = rotate(world - p.position.xy(), -p.rotation);
    return {p.scale.x != 0 ? r.x / p.scale.x : 0.0f, p.scale.y != 0 ? r.y / p.scale.y : 0.0f};
}

bool GameObject::containsWorldPoint(Vec2 world) const {
    // A rectangle scaled to nothing covers nothing (a popup hidden by scale 0 must not
    // catch the pointer).
    const Vec3 s = lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    const Vec2 l = worldToLocal(world);
    // The rectangle is centred on the object's position and its edges count as inside: a width of
    // 100 covers local x from -50 to 50.
    return std::abs(l.x) <= size_.x * 0.5f && std::abs(l.y) <= size_.y * 0.5f;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the world hears of the component, since Component::world() goes through this
    // pointer.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    world_.registerComponent(*raw);
    world_.passesChanged();
    return raw;
}

// Returns the first match in the order of adding; a component of a derived class matches too.
Component* GameObject::getComponent(const ClassInfo& cls) const {
    for (auto& c : components_) {
        if (c->classInfo().isA(cls)) return c.get();
    }
    return nullptr;
}

}  // namespace paw
