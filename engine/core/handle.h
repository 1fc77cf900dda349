// SPDX-License-Identifier: MIT
#pragma once
// A pointer to an object or a component that knows when its target is gone.
//
// A routine that waits, or anything else kept across frames, holds a Handle rather
// than a raw pointer: the handle keeps the target's id and hands the pointer out only
// while the world still has that id alive. Ids are never reused, so a handle to a
// destroyed target stays empty even when new objects take its memory. A target that
// is only requested to be destroyed is still alive until the end of the frame.
//
//     Routine fadeOut(Handle<Image> image) {
//         while (image && image->color.a > 0) { image->color.a -= 0.03f; co_await wait(0.05f); }
//     }
//
// A handle must not outlive the world of its target (routines and components do not).
#include <cstdint>

#include "engine/core/world.h"

namespace paw {

template <class T>
class Handle {
public:
    Handle() = default;
    /// Implicit, so a routine taking a handle is called with the pointer.
    Handle(T* target)
        : target_(target), id_(target ? target->id() : 0), world_(target ? &target->world() : nullptr) {}

    /// The target, or null once it has been destroyed (or when there was none).
    T* get() const { return target_ && world_->isAlive(id_) ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    /// Only after checking the handle: a gone target gives null.
    T* operator->() const { return get(); }

private:
    T* target_ = nullptr;
    std::uint64_t id_ = 0;
    World* world_ = nullptr;
};

}  // namespace paw
