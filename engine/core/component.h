// SPDX-License-Identifier: MIT
#pragma once
// Components: behaviour attached to an object, with the lifecycle screens rely on:
// awake (created and bound), onEnable, start (before the first update), update,
// fixedUpdate, lateUpdate, onDisable and onDestroy. A component also owns its
// scheduled steps and its routines; both end with it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace paw {

class GameObject;
class World;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

    GameObject* gameObject() const { return gameObject_; }
    World& world() const;
    std::uint64_t id() const { return id_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // --- lifecycle hooks (override what you need) ---------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base update hooks tell the world the component has none, so its frame
    // passes skip the component from then on.
    virtual void update() { lacksHook(hookUpdate); }
    virtual void fixedUpdate() { lacksHook(hookFixedUpdate); }
    virtual void lateUpdate() { lacksHook(hookLateUpdate); }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Whether the object's rectangle catches pointer hits because of this component.
    virtual bool isRaycastTarget() const { return false; }

    // --- steps: argument-less methods scheduled by name --------------------
    /// Runs `method` once after `delay` seconds of game time (0: the next frame).
    /// The method must be registered in the class table; its name is what is
    /// traced and what cancel matches.
    template <class M>
        requires std::is_member_function_pointer_v<M>
    void invoke(M method, float delay) { invokeNamed(stepName(method), delay, -1.0f); }
    template <class M>
        requires std::is_member_function_pointer_v<M>
    void invokeRepeating(M method, float delay, float interval) { invokeNamed(stepName(method), delay, interval); }
    template <class M>
        requires std::is_member_function_pointer_v<M>
    void cancelInvoke(M method) { cancelInvoke(stepName(method)); }
    /// By-name forms; an unknown name throws std::logic_error naming the class.
    void invoke(const std::string& name, float delay) { invokeNamed(name, delay, -1.0f); }
    void invokeRepeating(const std::string& name, float delay, float interval) { invokeNamed(name, delay, interval); }
    void cancelInvoke(const std::string& name);
    void cancelAllInvokes();
    bool isInvoking(const std::string& name) const;

    // --- routines -------------------------------------------------------------
    /// Starts a routine owned by this component: its body runs at once up to its
    /// first wait; it is destroyed with the component.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    std::size_t runningRoutines() const;

private:
    friend class GameObject;
    friend class World;
    enum Hook : std::uint8_t { hookUpdate = 1, hookFixedUpdate = 2, hookLateUpdate = 4 };
    GameObject* gameObject_ = nullptr;
    std::uint64_t id_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledFired_ = false;  // onEnable delivered and onDisable not yet
    std::uint8_t hooks_ = hookUpdate | hookFixedUpdate | hookLateUpdate;  // until found empty
    std::vector<Routine> routines_;

    template <class M>
    std::string stepName(M method) const {
        return stepNameOf(static_cast<void (Component::*)()>(method));
    }
    std::string stepNameOf(void (Component::*method)()) const;
    void invokeNamed(const std::string& name, float delay, float interval);
    void lacksHook(Hook hook);
};

}  // namespace paw
