// SPDX-License-Identifier: MIT
#pragma once
// The tween service: timed moves, scalings, rotations, shakes and punches of objects.
// One running request per kind and object: a new request of a kind replaces the
// running one (an identical repeat of the running request is ignored); requests of
// different kinds on one object run together. Pause and resume act per object and
// do not block new requests. Tweens advance with game time, once per frame.
//
// When a tween reads its start: the target is fixed when the request is made, the
// start value (position, scale, angle) when the tween first runs, in the next tween
// pass of the frame. Whatever else moves the object between the request and that
// pass counts: a tool snapped back to its rest after a drag-end hook asked it to
// leave glides out from its rest, not from where the finger let go.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world_service.h"
#include "engine/tween/easing.h"

namespace paw {

class Component;
class GameObject;
class World;

enum class LoopType { none, loop, pingPong };

enum class TweenKind { move, scale, rotate, rotateBy, flipY, shakePosition, punchPosition };

/// What to call when a request with loop type none finishes: a method of the
/// target's class table by name (checked when the request is made), or a function.
struct TweenCompletion {
    Component* target = nullptr;
    std::string method;
    std::function<void()> function;
};

class TweenService : public WorldService {
public:
    explicit TweenService(World& world);
    ~TweenService() override;

    /// World x and y glide to `target`; z is not touched.
    void moveTo(GameObject& o, Vec2 target, float time, Ease ease = kDefaultEase, LoopType loop = LoopType::none,
                TweenCompletion done = {});
    /// Local scale glides to `scale`.
    void scaleTo(GameObject& o, Vec3 scale, float time, Ease ease = kDefaultEase, LoopType loop = LoopType::none,
                 TweenCompletion done = {});
    /// World rotation about z glides to `degrees` the short way round.
    void rotateTo(GameObject& o, float degrees, float time, Ease ease = kDefaultEase, LoopType loop = LoopType::none,
                  TweenCompletion done = {});
    /// World rotation about z turns by `degrees` (may exceed 360).
    void rotateBy(GameObject& o, float degrees, float time, Ease ease = kDefaultEase, LoopType loop = LoopType::none,
                  TweenCompletion done = {});
    /// Jitters around the position by up to `amount` on each axis, fading out along
    /// the curve; the object is back where it was when each run ends.
    void shakePosition(GameObject& o, Vec3 amount, float time, Ease ease = Ease::easeInCubic,
                       LoopType loop = LoopType::none, TweenCompletion done = {});
    /// Turns the object by `degrees` about its vertical axis, seen edge-on: the width
    /// is the x scale it had when the tween started times cos(angle). Stopping puts
    /// the width back; pausing holds it where it is.
    void flipY(GameObject& o, float degrees, float time, Ease ease = kDefaultEase, LoopType loop = LoopType::none,
               TweenCompletion done = {});
    /// Knocks the object by `amount` and springs it back to where it was; the curve
    /// shapes the run's progress, and a looping punch knocks again at every run.
    void punchPosition(GameObject& o, Vec3 amount, float time, Ease ease = Ease::linear, LoopType loop = LoopType::none,
                       TweenCompletion done = {});

    void pause(GameObject& o);
    void resume(GameObject& o);
    void stop(GameObject& o);
    void stopAll();

    bool isRunning(const GameObject& o, TweenKind kind) const;
    bool isPaused(const GameObject& o) const;
    std::size_t count() const;

    /// Frame step: advances every unpaused tween by `dt` seconds and fires completions.
    void advance(float dt);
    void afterSteps(float dt) override { advance(dt); }
    /// Drops the object's tweens (called by the world when it destroys the object).
    void onObjectDestroyed(GameObject& o) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace paw
