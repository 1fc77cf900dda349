// SPDX-License-Identifier: MIT
#include "engine/core/component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/call_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace paw {

// Carries out a component's switching on and off, its steps by name and its routines. Steps are
// looked up in the class table and handed to the world's scheduler, while routines are kept here
// and resumed by the scheduler after a wait. World access goes through the owning object, so a
// component must be attached before it uses steps or waits.
const ClassInfo& Component::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<Component>("Component");
    return info;
}

Component::Component() : id_(World::current() ? World::current()->newId() : 0) {}

Component::~Component() = default;

World& Component::world() const { return gameObject_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Read before the flag changes, so the world can compare the old state with the new one.
    const bool was = isActiveAndEnabled();
    enabled_ = on;
    if (!gameObject_) return;
    world().passesChanged();
    world().componentEnabledChanged(*this, was);
}

void Component::lacksHook(Hook hook) {
    // Clears only the bit of this hook: with all three set (7), losing hookFixedUpdate (2) leaves
    // 5.
    hooks_ &= static_cast<std::uint8_t>(~hook);
    if (gameObject_) world().passesChanged();
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

std::string Component::stepNameOf(void (Component::*method)()) const {
    const MethodInfo* m = classInfo().findStep(method);
    if (!m) throw std::logic_error("class " + classInfo().name() + ": invoke of a method that is not in its class table");
    return m->name;
}

void Component::invokeNamed(const std::string& name, float delay, float interval) {
    const MethodInfo* m = classInfo().findMethod(name);
    if (!m || m->arg != ArgKind::None) {
        throw std::logic_error("class " + classInfo().name() + " has no step named \"" + name + "\"");
    }
    world().scheduler().scheduleStep(*this, *m, delay, interval);
}

void Component::cancelInvoke(const std::string& name) { world().scheduler().cancel(*this, name); }
void Component::cancelAllInvokes() { world().scheduler().cancelAllSteps(*this); }
bool Component::isInvoking(const std::string& name) const { return world().scheduler().has(*this, name); }

void Component::startRoutine(Routine routine) {
    // Finished routines are removed only here, so until the next start they stay in the list;
    // runningRoutines therefore skips them when counting.
    std::erase_if(routines_, [](const Routine& r) { return r.done(); });
    if (routine.done()) return;
    // Must be set before the first resume, because a wait in the body finds the scheduler through
    // its owner.
    routine.handle().promise().owner = this;
    Routine::Handle h = routine.handle();
    routines_.push_back(std::move(routine));
    h.resume();  // the first iteration runs inside this call
}

void Component::stopAllRoutines() {
    // Goes before the clear, or the scheduler would keep handles to coroutines that no longer
    // exist.
    world().scheduler().dropResumptions(*this);
    routines_.clear();
}

std::size_t Component::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.done(); }));
}

// A routine that throws ends there, under the same rule as a step (call_guard.h).
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const ContentError&) {
        throw;  // broken content ends the run (call_guard.h)
    } catch (...) {
        reportCallFailure("routine of " + (owner ? owner->classInfo().name() : std::string("an unowned component")));
    }
}

void Wait::await_suspend(Routine::Handle h) const {
    Component* owner = h.promise().owner;
    owner->world().scheduler().scheduleResume(*owner, h, seconds, realtime);
}

}  // namespace paw
