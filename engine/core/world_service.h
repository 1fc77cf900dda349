// SPDX-License-Identifier: MIT
#pragma once
// Services of a world: input, tweens, physics and whatever else a frame runs. The
// world owns one service per type, made on first lookup (`world.service<T>()`) and
// destroyed after every object is gone, and calls each at its place in the frame.
// The world knows only this interface, so the folders of the services build on the
// core and the core on none of them.

namespace paw {

class GameObject;

class WorldService {
public:
    virtual ~WorldService() = default;
    /// Frame step 1, before anything else of the frame (input).
    virtual void beginFrame() {}
    /// Frame step 2, every fixed step, before the components' fixedUpdate (physics).
    virtual void fixedStep(float /*dt*/) {}
    /// Frame step 2, after the components' fixedUpdate of each fixed step.
    virtual void afterFixedStep() {}
    /// Frame step 5, after the due steps and routine resumptions (tweens).
    virtual void afterSteps(float /*dt*/) {}
    /// `o` is being destroyed (not called while the world itself is torn down).
    virtual void onObjectDestroyed(GameObject& /*o*/) {}
};

}  // namespace paw
