// SPDX-License-Identifier: MIT
#pragma once
// Due-time queue of steps (a component's methods by name) and routine resumptions.
// Entries run on the first frame at or after their due time, never on the frame
// that scheduled them, in order of due time and then of scheduling.
#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

namespace paw {

class Component;
struct MethodInfo;
class Time;

class Scheduler {
public:
    void scheduleStep(Component& owner, const MethodInfo& method, float delay, float interval);
    void scheduleResume(Component& owner, std::coroutine_handle<> routine, float delay, bool realtime);
    void cancel(const Component& owner, const std::string& name);
    void cancelAllSteps(const Component& owner);
    void dropResumptions(const Component& owner);
    void purge(const Component& owner);
    bool has(const Component& owner, const std::string& name) const;
    std::size_t pending() const { return entries_.size(); }

    /// Runs every entry due at the current frame time (scheduling inside a run lands
    /// in a later frame).
    void runDue(const Time& time);

private:
    struct Entry {
        Component* owner;
        std::uint64_t ownerId;
        const MethodInfo* method;  // null for a routine resumption
        std::coroutine_handle<> routine;
        double due;
        float interval;  // < 0: once
        bool realtime;
        std::uint64_t seq;
        std::uint64_t frame;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> due_;  // reused buffer
    std::uint64_t nextSeq_ = 0;
    double now_ = 0, nowReal_ = 0;
    std::uint64_t frame_ = 0;
    bool running_ = false;
    // The soonest due time of the waiting entries on each clock (never later than the
    // true one), and whether any was cancelled since the last sweep: a frame before
    // both has nothing to run or drop and leaves the queue untouched.
    double soonest_ = kNever, soonestReal_ = kNever;
    bool cancelledSinceSweep_ = false;
    static constexpr double kNever = 1e300;

    std::uint64_t add(Entry e);  // returns the entry's sequence number
};

}  // namespace paw
