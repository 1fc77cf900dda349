// SPDX-License-Identifier: MIT
#include "engine/render/raster_workers.h"

#include <algorithm>

namespace paw {

// Runs jobs from two queues, the background one served only while the other is empty. Submitting
// wakes a worker through work_; finishing a job signals progress_, on which waiting callers sleep.
// One mutex guards the queues, the pool, the running count and the stop flag. With threads 0, 16
// cores give 7 workers and an unknown core count (0) gives 1.
RasterWorkers::RasterWorkers(unsigned threads)
    : threads_(threads ? threads : std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1) {}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        background_.clear();
    }
    work_.notify_all();
    for (std::thread& t : pool_) t.join();
}

void RasterWorkers::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        start();
    }
    work_.notify_one();
}

void RasterWorkers::submitBackground(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        background_.push_back(std::move(job));
        start();
    }
    work_.notify_one();
}

void RasterWorkers::start() {
    // Called with mutex_ held, so two submitters can't both fill the pool.
    if (pool_.empty()) {
        for (unsigned i = 0; i < threads_; ++i) pool_.emplace_back([this] { loop(); });
    }
}

void RasterWorkers::runFront(std::deque<std::function<void()>>& from, std::unique_lock<std::mutex>& lock) {
    std::function<void()> job = std::move(from.front());
    from.pop_front();
    // Counted before the lock is released, so waitIdle can't see empty queues and return while
    // this job is in hand.
    ++running_;
    lock.unlock();  // the job runs while others queue and take jobs
    job();
    lock.lock();
    --running_;
    progress_.notify_all();
}

void RasterWorkers::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || !queue_.empty() || !background_.empty(); });
        if (stopping_) return;
        auto& from = queue_.empty() ? background_ : queue_;
        runFront(from, lock);
    }
}

void RasterWorkers::helpUntil(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    while (!done()) {
        if (queue_.empty()) {
            // A finishing job needs the lock to notify, so its wake-up can't slip in between the
            // check of done() and this sleep.
            progress_.wait(lock);
            continue;
        }
        runFront(queue_, lock);
    }
}

void RasterWorkers::waitIdle() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto& from = queue_.empty() ? background_ : queue_;
        if (from.empty()) {
            // A running job may still submit more, so empty queues alone don't mean idle.
            if (running_ == 0) return;
            progress_.wait(lock);
            continue;
        }
        runFront(from, lock);
    }
}

}  // namespace paw
