// SPDX-License-Identifier: MIT
#pragma once
// The world: every live object, the scenes, the clock, the scheduler and the
// services a frame runs, in one fixed order (the same headless and windowed):
//   1 input  2 fixed steps (physics systems, contacts, fixedUpdate)  3 start, update
//   4 due steps and routine resumptions  5 tweens  6 lateUpdate
//   7 destroys requested this frame, then a requested scene load.
// Input, physics and tweens are services (world_service.h) found by their type.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world_service.h"

namespace paw {

class Content;
struct Template;
struct TemplateNode;

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of this process (the last one made); engine services reach it here.
    static World* current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    Content* content() const { return content_.get(); }
    void setContent(std::shared_ptr<Content> content) { content_ = std::move(content); }
    /// True while the world is being destroyed (components are being finalised).
    bool tearingDown() const { return tearingDown_; }

    // --- services -------------------------------------------------------------
    /// The world's service of type T, made on first use (from the world when T
    /// takes one); services made earlier run first at each place in the frame.
    template <class T>
    T& service();
    /// The service of type T if it has been made, else null; never makes one.
    template <class T>
    T* findService() const;

    // --- objects --------------------------------------------------------------
    /// A new empty object, active, under `parent` (null: a root of the scene).
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    /// A new instance of a template at the template's own position and rotation,
    /// named exactly as the template's root; its components are awake and enabled
    /// when this returns.
    GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject* instantiate(const Template& tmpl, Vec3 worldPosition, float worldRotation);
    /// Builds and binds an instance but leaves its root inactive and asleep, so the
    /// caller can finish setting it up; `root->setActive(true)` then wakes it.
    GameObject* instantiateInactive(const Template& tmpl);
    /// Destroys at the end of the frame (children included).
    void destroy(GameObject* object);
    void destroy(Component* component);
    /// Destroys `object` once `delay` seconds of game time have passed.
    void destroy(GameObject* object, float delay);
    /// Keeps a root object (and its tree) across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    bool isAlive(std::uint64_t id) const {
        if (id < firstId_) return aliveBefore_.count(id) != 0;
        const std::uint64_t i = id - firstId_;
        return i < alive_.size() && alive_[i];
    }
    bool isAlive(const GameObject* o) const { return o && isAlive(o->id()); }
    /// True the first time `key` is given to this world (warnings said once).
    bool firstTime(const std::string& key) { return saidOnce_.insert(key).second; }
    /// First active object with this name, or a path "Root/Child/..." from a root.
    GameObject* find(const std::string& nameOrPath) const;
    GameObject* findIncludingInactive(const std::string& name) const;
    /// First component of the class on an active object (walks roots in order).
    Component* findObjectOfType(const ClassInfo& cls, bool includeInactive = false) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(findObjectOfType(T::staticClassInfo(), includeInactive));
    }
    std::vector<GameObject*> roots() const;
    /// The roots themselves, for walks that must not allocate.
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

    // --- scenes -----------------------------------------------------------------
    /// Requests a scene load by build index; it happens at the end of the frame, and a
    /// scene that fails to load throws ContentError out of that frame's tick.
    void loadScene(int buildIndex);
    /// Loads a scene now (start-up and tests); throws ContentError on bad content.
    void loadSceneNow(int buildIndex);
    int activeScene() const { return activeScene_; }
    /// The active scene's own name ("" when none is loaded).
    std::string activeSceneName() const;
    /// Requests a load of the scene with this name; false (and nothing happens) when
    /// no scene has it.
    bool loadScene(const std::string& name);
    void setSceneLoadedCallback(std::function<void(int)> cb) { sceneLoaded_ = std::move(cb); }

    // --- frames -------------------------------------------------------------------
    void tick(float dt);
    std::uint64_t frame() const { return time_.frameCount(); }
    /// How far the clock has got from the last fixed step toward the next, 0..1.
    float fixedStepFraction() const {
        const float f = fixedAccumulator_ / Time::fixedDeltaTime;
        return f < 0 ? 0 : (f > 1 ? 1 : f);
    }

    // Used by GameObject and Component.
    std::uint64_t newId();
    void registerObject(GameObject& o);
    void registerComponent(Component& c);
    void activityChanged(GameObject& o, bool wasActive);
    void componentEnabledChanged(Component& c, bool wasActive);
    void awakeTree(GameObject& root);
    void reparent(GameObject& o, GameObject* newParent);
    /// Something the frame passes depend on changed (the tree or its order, an
    /// activity, an enable, a component added or found without a hook): the
    /// cached passes are rebuilt before the next one runs.
    void passesChanged() {
        passesDirty_ = true;
        startsPending_ = true;
    }

private:
    Time time_;
    Random random_;
    Scheduler scheduler_;
    std::shared_ptr<Content> content_;
    /// One key per service type: the address of a variable made for that type.
    template <class T>
    static inline char serviceKey_ = 0;
    struct ServiceSlot {
        const void* key;
        std::unique_ptr<WorldService> service;
    };
    std::vector<ServiceSlot> services_;  // in creation order; walked by index, as a hook may add one
    std::vector<std::unique_ptr<GameObject>> roots_;
    /// Liveness by id. Ids are handed out in order and never reused, so those made
    /// since this world was: one flag each from `firstId_` on; older ones (a component
    /// made before the world and added to it) in a set.
    void setAlive(std::uint64_t id, bool alive);
    std::uint64_t firstId_;
    std::vector<bool> alive_;
    std::unordered_set<std::uint64_t> aliveBefore_;
    std::unordered_set<std::string> saidOnce_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct TimedDestroy {
        GameObject* object;
        std::uint64_t id;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    /// The frame passes, cached: every active enabled component in tree order (the
    /// order the passes run in), and those of them with each update hook. Ids are
    /// kept beside the pointers, for passes during which a component was finalised.
    struct PassEntry {
        Component* component;
        std::uint64_t id;
    };
    std::vector<Component*> frameComponents_;  // reused by rebuilds
    std::vector<PassEntry> enabledPass_, fixedPass_, updatePass_, latePass_;
    bool passesDirty_ = true;
    bool startsPending_ = true;  // a component may be waiting for its start
    std::uint64_t finalisedCount_ = 0;
    float fixedAccumulator_ = 0;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::function<void(int)> sceneLoaded_;
    bool tearingDown_ = false;

    GameObject* buildTree(const TemplateNode& node, GameObject* parent);
    void collectActiveComponents(GameObject& o, std::vector<Component*>& out);
    void ensurePasses();
    template <class Call>
    void runPass(const std::vector<PassEntry>& pass, Call call);
    void flushDestroys();
    void destroyNow(GameObject& o);
    void finalise(GameObject& o);
    void finaliseComponent(Component& c);
    std::unique_ptr<GameObject> detach(GameObject& o);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
};

template <class T>
T* World::findService() const {
    static_assert(std::is_base_of_v<WorldService, T>, "a world service derives from WorldService");
    for (const ServiceSlot& slot : services_) {
        if (slot.key == &serviceKey_<T>) return static_cast<T*>(slot.service.get());
    }
    return nullptr;
}

template <class T>
T& World::service() {
    if (T* found = findService<T>()) return *found;
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, World&>) made = std::make_unique<T>(*this);
    else made = std::make_unique<T>();
    T& ref = *made;
    services_.push_back({&serviceKey_<T>, std::move(made)});
    return ref;
}

}  // namespace paw
