// SPDX-License-Identifier: MIT
#include "engine/runtime/script_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace paw {

// Replays script actions as input, one frame at a time. add() keeps a queue sorted by time, and
// applyDue() hands whatever is due to the world's InputSystem through apply(). Anything that
// outlasts one frame is parked in drags_, pendingUps_ or pendingPadUps_ and finished by later
// applyDue() calls, so a release needs another frame to arrive. Actions in front of next_ have
// been played and are not visited again.
ScriptPlayer::ScriptPlayer(World& world, Hooks hooks) : world_(world), hooks_(std::move(hooks)) {
    if (!hooks_.missing) {
        hooks_.missing = [](const ScriptAction& a, const std::string& object) {
            Log::warning("script line " + std::to_string(a.line) + ": no active object \"" + object + "\"");
        };
    }
}

void ScriptPlayer::add(std::vector<ScriptAction> actions, double offset) {
    for (ScriptAction& a : actions) {
        a.at += offset;
        script_.push_back(std::move(a));
    }
    // Sorting starts at next_, so played actions keep their places and the index stays right.
    // Stability matters: a "down" and an "up" that share a time stay in the order they were added.
    std::stable_sort(script_.begin() + static_cast<long>(next_), script_.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
}

void ScriptPlayer::applyDue() {
    const double now = world_.time().time();
    // Releases run before new actions, so a pointer that clicked last frame is up again before
    // this frame can press it.
    for (const auto& [id, p] : pendingUps_) world_.service<InputSystem>().pointerUp(id, p);
    pendingUps_.clear();
    for (int button : pendingPadUps_) world_.service<InputSystem>().gamepad().buttonUp(button);
    pendingPadUps_.clear();
    // Drags move before new actions are applied, so a drag that starts in this call gets its first
    // move in a later one.
    advanceDrags(now);
    while (next_ < script_.size() && script_[next_].at <= now + 1e-9) apply(script_[next_++], now);
}

bool ScriptPlayer::designPoint(const ScriptAction& a, const std::string& name, Vec2& out) {
    GameObject* o = world_.find(name);
    if (!o) {
        hooks_.missing(a, name);
        return false;
    }
    out = world_.service<InputSystem>().worldToDesign(o->position().xy());
    return true;
}

void ScriptPlayer::apply(const ScriptAction& a, double now) {
    InputSystem& in = world_.service<InputSystem>();
    switch (a.kind) {
        case ScriptAction::Kind::pointer:
            if (a.phase == "down") in.pointerDown(a.pointerId, a.point);
            else if (a.phase == "move") in.pointerMove(a.pointerId, a.point);
            else in.pointerUp(a.pointerId, a.point);
            break;
        case ScriptAction::Kind::drag: {
            Drag d;
            // Both ends are looked up before the press, so a missing object leaves no pointer held
            // down. They are looked up once: a target that moves later is not followed.
            if (!designPoint(a, a.object, d.from)) break;
            if (a.toPoint) d.to = a.point;
            else if (!designPoint(a, a.toObject, d.to)) break;
            d.start = now;
            d.duration = a.duration;
            d.pointerId = a.pointerId;
            in.pointerDown(a.pointerId, d.from);
            drags_.push_back(d);
            break;
        }
        case ScriptAction::Kind::click: {
            Vec2 p;
            if (!designPoint(a, a.object, p)) break;
            in.pointerDown(a.pointerId, p);
            pendingUps_.push_back({a.pointerId, p});  // a quick tap: released on the next frame
            break;
        }
        case ScriptAction::Kind::key: in.keyDown(InputSystem::keyCodeOf(a.key)); break;
        case ScriptAction::Kind::pad:
            if (a.padButton >= 0) {
                in.gamepad().buttonDown(a.padButton);
                pendingPadUps_.push_back(a.padButton);  // a quick press: up on the next frame
            } else {  // the stick's y grows downwards, as a real pad reports it
                in.gamepad().axisMoved(Gamepad::kLeftX, int(std::lround(a.point.x * Gamepad::kAxisMax)));
                in.gamepad().axisMoved(Gamepad::kLeftY, int(std::lround(-a.point.y * Gamepad::kAxisMax)));
            }
            break;
        case ScriptAction::Kind::screenshot:
            if (hooks_.screenshot) hooks_.screenshot(a.file);
            break;
        case ScriptAction::Kind::dump:
            if (hooks_.dump) hooks_.dump(a.file);
            break;
        case ScriptAction::Kind::quit:
            if (hooks_.quit) hooks_.quit();
            break;
    }
}

void ScriptPlayer::advanceDrags(double now) {
    InputSystem& in = world_.service<InputSystem>();
    for (auto it = drags_.begin(); it != drags_.end();) {
        // Progress from 0 to 1: a drag started at 1.0 lasting 0.5 is at 0.5 when now is 1.25, and
        // is capped at 1 when now is 1.6. A duration of zero counts as complete and avoids the
        // division.
        const float t = it->duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (now - it->start) / it->duration));
        if (now > it->start) in.pointerMove(it->pointerId, it->from + (it->to - it->from) * t);
        // Even a drag of zero duration waits for the clock to pass its start, so press and release
        // fall at different times.
        if (t >= 1.0f && now > it->start) {
            in.pointerUp(it->pointerId, it->to);
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace paw
