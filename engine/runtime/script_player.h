// SPDX-License-Identifier: MIT
#pragma once
// Plays script actions into a world's input the way a player's hand would: a click
// presses this frame and lets go the next, a drag presses on its object, moves a
// little every frame for its duration and lets go on its target. The runner, the
// benchmarks and in-process tests all drive the game through this one player.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/runtime/script.h"

namespace paw {

class World;

class ScriptPlayer {
public:
    /// What the actions that are not input do; unset hooks leave them out.
    struct Hooks {
        std::function<void(const std::string& file)> screenshot;
        std::function<void(const std::string& file)> dump;
        std::function<void()> quit;
        /// An action named an object that is not there (default: a log warning).
        std::function<void(const ScriptAction& action, const std::string& object)> missing;
    };

    explicit ScriptPlayer(World& world, Hooks hooks = {});

    /// Adds actions, their times shifted by `offset`, among those not yet played.
    void add(std::vector<ScriptAction> actions, double offset = 0);
    /// Queues this frame's input: last frame's click releases, drag moves, then every
    /// action due at the world's current time. Call it before World::tick.
    void applyDue();
    /// Time of the last action (0 with none).
    double lastActionAt() const { return script_.empty() ? 0.0 : script_.back().at; }

private:
    struct Drag {
        Vec2 from, to;
        double start = 0;
        float duration = 0;
        int pointerId = 0;
    };
    World& world_;
    Hooks hooks_;
    std::vector<ScriptAction> script_;
    std::size_t next_ = 0;
    std::vector<Drag> drags_;
    std::vector<std::pair<int, Vec2>> pendingUps_;  // pointer id, where it lets go
    std::vector<int> pendingPadUps_;                // pad buttons pressed last frame

    void apply(const ScriptAction& a, double now);
    void advanceDrags(double now);
    bool designPoint(const ScriptAction& a, const std::string& name, Vec2& out);
};

}  // namespace paw
