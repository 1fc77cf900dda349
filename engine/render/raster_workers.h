// SPDX-License-Identifier: MIT
#pragma once
// A few worker threads for rasterising sprites off the drawing thread. Jobs run
// in the order they were handed in; a thread that waits for a result runs queued
// jobs itself meanwhile, so waiting never leaves a core idle. The threads start
// with the first job (a run that draws nothing starts none) and are joined when
// the workers are destroyed; jobs still queued then are dropped.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace paw {

class RasterWorkers {
public:
    /// `threads` workers (0: one fewer than the machine's cores, at least one).
    explicit RasterWorkers(unsigned threads = 0);
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    void submit(std::function<void()> job);
    /// A job no one waits for (writing a cache file): run only when no other is
    /// queued, never by a thread in `helpUntil`.
    void submitBackground(std::function<void()> job);
    /// Runs queued jobs on this thread, or sleeps until a job finishes, until
    /// `done()` is true (checked under the workers' lock after every job).
    void helpUntil(const std::function<bool()>& done);
    /// Returns once no job is queued or running (helping with background ones too).
    void waitIdle();

    unsigned threadCount() const { return threads_; }

private:
    unsigned threads_;
    std::mutex mutex_;
    std::condition_variable work_, progress_;
    std::deque<std::function<void()>> queue_, background_;
    std::vector<std::thread> pool_;
    unsigned running_ = 0;
    bool stopping_ = false;

    void loop();
    void start();
    /// Takes the first job of `from` and runs it with the lock released; `lock` holds mutex_.
    void runFront(std::deque<std::function<void()>>& from, std::unique_lock<std::mutex>& lock);
};

}  // namespace paw
