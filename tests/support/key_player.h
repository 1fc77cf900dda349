// SPDX-License-Identifier: MIT
#pragma once
// A player without a pointer: a script of key presses, or of a gamepad's buttons, built one
// stretch at a time from a look at the game as the presses so far leave it (the run played
// again to that moment, with a dump). The dump gives the focus order, where the hand is and
// where things are, so the presses aim where the player sees things, not at numbers.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"

namespace paw::test {

enum class Device { keyboard, gamepad };

class KeyPlayer {
public:
    /// Runs start from a fresh store (<dir>/s.db, preset to `flags`) with `args` (say
    /// {"--launch", "CATVIEW"}); nothing else acts on the game but this player's presses.
    KeyPlayer(const ScratchDir& dir, Device device, std::vector<std::string> args = {}, std::map<std::string, int> flags = {});

    /// Moves the focus from where it is at `at` to the button whose path ends in `button` and
    /// presses it; returns the time after. A button the focus cannot reach fails the test.
    double press(double at, const std::string& button);

    /// Where the hand stops with a tool: an object's name (or path end), how long the hand
    /// stays there, and how many times it rubs up and down over it.
    struct Stop {
        std::string at;
        double wait = 0;
        int rubs = 0;
    };
    /// The hand goes to `tool`, closes on it, goes through `stops` and opens at the last;
    /// returns the time after.
    double carry(double at, const std::string& tool, const std::vector<Stop>& stops);

    /// When the step `name` first happens from `after` on, the presses so far played up to
    /// `until`; fails the test (and gives `until`) when it does not.
    double when(const std::string& name, double after, double until);

    /// The game at `at`, as the presses so far leave it: its dump.
    nlohmann::json look(double at);
    /// The whole run so far, up to `seconds`.
    GameRun play(double seconds);

    /// One press of a key by its script name ("tab", "enter", "left", ...). On a gamepad: the
    /// button that does the same, or for up and down the stick pushed that way and let go.
    void key(double at, const std::string& name);
    /// Arrow presses from `at` that take the hand from where the dump shows it to `to`;
    /// returns the time after.
    double walk(double at, const nlohmann::json& dump, Vec2 to);
    /// The script itself, for lines of other kinds.
    TapPlayer& script() { return script_; }

private:
    const ScratchDir& dir_;
    Device device_;
    std::vector<std::string> args_;
    std::map<std::string, int> flags_;
    TapPlayer script_;

    GameRun run(const TapPlayer& script, double seconds);
};

/// The world position of the active object whose path ends in `name` in a dump; fails the
/// test (and gives the origin) when there is none.
Vec2 activePosition(const nlohmann::json& dump, const std::string& name);

}  // namespace paw::test
