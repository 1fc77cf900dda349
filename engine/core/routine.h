// SPDX-License-Identifier: MIT
#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the component that
// starts it (Component::startRoutine), runs its body at once up to its first wait,
// and is resumed by the world's scheduler when the wait is over:
//
//     Routine FadeOut(Image* img) {
//         while (img->color.a > 0) { img->color.a -= 0.03f; co_await wait(0.05f); }
//     }
//
// Every wait lasts at least one frame. Destroying the owner destroys the routine.
#include <coroutine>
#include <utility>

namespace paw {

class Component;

class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
};

/// Awaitable pause of a routine, in game time or in real (unscaled) time.
struct Wait {
    float seconds = 0;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline Wait wait(float seconds) { return {seconds, false}; }
inline Wait waitRealtime(float seconds) { return {seconds, true}; }
inline Wait nextFrame() { return {0, false}; }

}  // namespace paw
