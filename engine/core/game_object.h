// SPDX-License-Identifier: MIT
#pragma once
// Objects of the scene tree: a name, a tag, an active flag, a parent and children, a
// 2D transform (with z kept for ordering) and owned components. Destruction is
// requested and takes effect at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace paw {

class Component;
class ClassInfo;
class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // --- activity ---------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Shows or hides the object; components get onEnable / onDisable as their
    /// effective state changes (children included).
    void setActive(bool active);

    // --- tree ---------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_[i].get(); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    /// Moves the object under `newParent` (null: a root of its scene). With
    /// `keepWorld` the world position, rotation and scale stay as they were.
    void setParent(GameObject* newParent, bool keepWorld = true);
    /// Finds a descendant by a path of names ("Panel/Button"); "" is this object.
    GameObject* findChild(const std::string& path) const;
    /// Path from the root of the tree, for messages and dumps.
    std::string path() const;

    // --- transform ----------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        invalidatePose();
    }
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        invalidatePose();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        invalidatePose();
    }
    /// Size of the object's rectangle (drawing and pointer hits), centred on it.
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    /// Where the object is in the world, all at once. Kept from one call to the next
    /// until the object's or an ancestor's local transform or parent changes.
    struct Pose {
        Vec3 position;
        float rotation;  // degrees
        Vec3 scale;
    };
    const Pose& worldPose() const {
        if (poseStale_) refreshPose();
        return pose_;
    }
    Vec3 position() const { return worldPose().position; }  // world
    void setPosition(Vec3 world);
    // The world rotation and scale are the pose's: each is the same fold down the tree
    // (rotations summed, scales multiplied from the root), so the values are the same.
    float rotation() const { return worldPose().rotation; }  // world, degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const { return worldPose().scale; }
    /// World point of a point given in this object's local space, and back.
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    /// Whether a world point falls inside this object's rectangle.
    bool containsWorldPoint(Vec2 world) const;

    // --- components -------------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args>
    T* addComponent(Args&&... args);
    Component* addComponent(std::unique_ptr<Component> c);
    Component* getComponent(const ClassInfo& cls) const;
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    T* getComponentInParent() const;

    // --- lifetime -----------------------------------------------------------
    bool destroyRequested() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }

private:
    friend class World;
    World& world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Vec2 size_{100, 100};
    // The world pose as last computed. A clean pose implies a clean parent pose (a pose
    // is computed from its parent's), so marking stale stops at the first stale object.
    mutable Pose pose_{};
    mutable bool poseStale_ = true;

    void invalidatePose();
    void refreshPose() const;
    void propagateActivity(bool wasActive);
};

}  // namespace paw

#include "engine/core/component.h"

namespace paw {

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::getComponent() const {
    return static_cast<T*>(getComponent(T::staticClassInfo()));
}

template <class T>
T* GameObject::getComponentInChildren() const {
    if (auto* c = getComponent<T>()) return c;
    for (auto& ch : children_) {
        if (auto* c = ch->getComponentInChildren<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (auto* c = o->getComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace paw
