// SPDX-License-Identifier: MIT
#pragma once
// The singleton rule of persistent managers, as one reusable piece:
//  - when a component is created (awake): if no instance is recorded, record this
//    one and keep its object across scene loads; if another is recorded, destroy
//    this component's whole object (the later duplicate goes, the first stays);
//  - instance(): if none is recorded, find the first loaded object of the type,
//    record it and keep it across loads; return the recorded one;
//  - an instance whose object has been destroyed counts as none.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace paw {

template <class T>
class Singleton {
public:
    static T* instance() {
        World* w = World::current();
        if (!w) return nullptr;
        if (!recorded(*w)) {
            T* found = w->findObjectOfType<T>();
            if (!found) return nullptr;
            record(found);
            w->dontDestroyOnLoad(found->gameObject());
        }
        return instance_;
    }
    /// True when an instance is recorded and alive (does not search).
    static bool hasInstance() {
        World* w = World::current();
        return w && recorded(*w);
    }

protected:
    /// Applies the creation half of the rule; true when `self` is the instance.
    static bool claimInstance(T* self) {
        World& w = self->world();
        if (!recorded(w)) {
            record(self);
            w.dontDestroyOnLoad(self->gameObject());
            return true;
        }
        if (instance_ != self) {
            w.destroy(self->gameObject());
            return false;
        }
        return true;
    }

private:
    static inline T* instance_ = nullptr;
    static inline std::uint64_t id_ = 0;
    static inline const World* world_ = nullptr;

    static bool recorded(const World& w) { return instance_ && world_ == &w && w.isAlive(id_); }
    static void record(T* self) {
        instance_ = self;
        id_ = self->id();
        world_ = &self->world();
    }
};

}  // namespace paw
