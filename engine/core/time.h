// SPDX-License-Identifier: MIT
#pragma once
// Game clock. Scaled time drives steps, routines and tweens; unscaled time drives
// real-time waits. The fixed step is the physics step.
#include <cstdint>

namespace paw {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    std::uint64_t frameCount() const { return frame_; }

    /// Advances the clock by one frame of `realSeconds`.
    void advance(float realSeconds) {
        unscaledDeltaTime_ = realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        unscaledTime_ += realSeconds;
        time_ += deltaTime_;
        ++frame_;
    }

private:
    double time_ = 0, unscaledTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace paw
