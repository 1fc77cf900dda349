// SPDX-License-Identifier: MIT
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace paw {

// Keeps steps and routine resumptions waiting on two clocks, game time and unscaled time, until
// runDue is called with a late enough time. Scheduling goes through add, which numbers the entry,
// stamps it with the frame of the latest run and lowers that clock's soonest due time. Cancelling
// marks entries in the waiting list and in the batch now running; the next sweep in runDue erases
// the marked ones that wait.
std::uint64_t Scheduler::add(Entry e) {
    e.seq = nextSeq_++;
    e.frame = frame_;
    double& soonest = e.realtime ? soonestReal_ : soonest_;
    soonest = std::min(soonest, e.due);
    entries_.push_back(e);
    return e.seq;
}

void Scheduler::scheduleStep(Component& owner, const MethodInfo& method, float delay, float interval) {
    const Time& t = owner.world().time();
    add({&owner, owner.id(), &method, {}, t.time() + std::max(0.0f, delay), interval, false, 0, t.frameCount()});
}

// The null method marks the entry as a resumption, which is how dropResumptions and cancelAllSteps
// tell the two kinds apart.
void Scheduler::scheduleResume(Component& owner, std::coroutine_handle<> routine, float delay, bool realtime) {
    const Time& t = owner.world().time();
    const double base = realtime ? t.unscaledTime() : t.time();
    add({&owner, owner.id(), nullptr, routine, base + std::max(0.0f, delay), -1.0f, realtime, 0, t.frameCount()});
}

void Scheduler::cancel(const Component& owner, const std::string& name) {
    for (auto& e : entries_) {
        if (e.ownerId == owner.id() && e.method && e.method->name == name) e.cancelled = cancelledSinceSweep_ = true;
    }
    // Reaches steps of the running batch that are still to come; runDue clears due_ itself, so no
    // sweep is asked for.
    for (auto& e : due_) {
        if (e.ownerId == owner.id() && e.method && e.method->name == name) e.cancelled = true;
    }
}

void Scheduler::cancelAllSteps(const Component& owner) {
    for (auto* list : {&entries_, &due_}) {
        for (auto& e : *list) {
            if (e.ownerId == owner.id() && e.method) e.cancelled = cancelledSinceSweep_ = true;
        }
    }
}

void Scheduler::dropResumptions(const Component& owner) {
    for (auto* list : {&entries_, &due_}) {
        for (auto& e : *list) {
            if (e.ownerId == owner.id() && !e.method) e.cancelled = cancelledSinceSweep_ = true;
        }
    }
}

void Scheduler::purge(const Component& owner) {
    for (auto* list : {&entries_, &due_}) {
        for (auto& e : *list) {
            if (e.ownerId == owner.id()) e.cancelled = cancelledSinceSweep_ = true;
        }
    }
}

// A repeating step finds its own next run here while it is being called, as runDue queues the
// repeat first.
bool Scheduler::has(const Component& owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.ownerId == owner.id() && e.method && e.method->name == name;
    });
}

void Scheduler::runDue(const Time& time) {
    // Set before the early return, so that idle frames move frame_ on too and add stamps later
    // entries with it.
    now_ = time.time();
    nowReal_ = time.unscaledTime();
    frame_ = time.frameCount();
    if (!cancelledSinceSweep_ && now_ + 1e-9 < soonest_ && nowReal_ + 1e-9 < soonestReal_) return;  // nothing due
    // Move due entries out first: what runs may schedule more, which must wait.
    due_.clear();
    auto isDue = [&](const Entry& e) {
        return !e.cancelled && e.frame < frame_ && (e.realtime ? nowReal_ : now_) + 1e-9 >= e.due;
    };
    for (auto& e : entries_) {
        if (isDue(e)) due_.push_back(e);
    }
    std::erase_if(entries_, [&](const Entry& e) { return e.cancelled || isDue(e); });
    cancelledSinceSweep_ = false;
    soonest_ = soonestReal_ = kNever;
    for (const Entry& e : entries_) {
        double& soonest = e.realtime ? soonestReal_ : soonest_;
        soonest = std::min(soonest, e.due);
    }
    // std::sort is not stable, so the sequence number settles equal due times.
    std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    World& world = *World::current();
    for (std::size_t i = 0; i < due_.size(); ++i) {
        Entry e = due_[i];
        // Tested at its turn, since an earlier entry may have cancelled this one or destroyed its
        // owner; the id is checked before the owner pointer is used.
        if (e.cancelled || !world.isAlive(e.ownerId)) continue;
        if (e.method) {
            // The repeat is queued before the call so that the step can cancel it.
            std::uint64_t repeatSeq = 0;
            if (e.interval >= 0) {
                Entry again = e;
                // Counted from the due time, not from now, so lateness does not add up: due at 1.0
                // with interval 0.5 and run at 1.03, it is next due at 1.5.
                again.due = e.due + std::max(e.interval, 1e-4f);
                repeatSeq = add(again);
            }
            Trace::get().event("step", {{"component", e.owner->classInfo().name()}, {"name", e.method->name}});
            if (!e.method->call(*e.owner, HookArg{}) && e.interval >= 0) {
                for (auto& other : entries_) {
                    if (other.seq == repeatSeq) other.cancelled = cancelledSinceSweep_ = true;  // a step that threw is not repeated
                }
            }
        } else {
            e.routine.resume();
        }
    }
    due_.clear();
}

}  // namespace paw
