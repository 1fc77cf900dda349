// SPDX-License-Identifier: MIT
#pragma once
// Where the buttons the tests press are on screen: the menu's and the reception's
// generators write each button's design position to tests/e2e/scripts/*_targets.json
// with the layout, so a test presses where the player sees the button.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "tests/support/run_game.h"

namespace paw::test {

/// The design position of the button the generators call `name`; throws when none did.
Vec2 screenTarget(const std::string& name);

/// The lines of a stretch script (tests/e2e/scripts/<name>.jsonl), comments left out and
/// every time moved on by `offset`; a missing script fails the test.
std::vector<nlohmann::json> stretchScript(const std::string& name, double offset);

/// A player script that presses the targets, for the game binary's --script.
class TapPlayer {
public:
    /// A press and a release 0.05 s later at the target's position.
    TapPlayer& tap(double at, const std::string& target);
    /// The same at a design position.
    TapPlayer& tapAt(double at, Vec2 p);
    TapPlayer& back(double at) { return add({{"at", at}, {"key", "back"}}); }
    TapPlayer& space(double at) { return add({{"at", at}, {"key", "space"}}); }
    TapPlayer& screenshot(double at, const std::string& file) { return add({{"at", at}, {"screenshot", file}}); }
    TapPlayer& dump(double at, const std::string& file) { return add({{"at", at}, {"dump", file}}); }
    TapPlayer& click(double at, const std::string& object) { return add({{"at", at}, {"click", object}}); }
    /// A stretch script (tests/e2e/scripts/<name>.jsonl), its times counted from `offset`.
    TapPlayer& play(const std::string& script, double offset);
    /// A press and a release one frame later at a design position (a moving target where
    /// it is at that moment).
    TapPlayer& press(double at, Vec2 p);
    /// Any other script line.
    TapPlayer& line(nlohmann::json j) { return add(std::move(j)); }
    /// Writes the script, in time order, as <dir>/play.jsonl; returns its name.
    std::string write(const ScratchDir& dir) const;

private:
    std::vector<nlohmann::json> lines_;
    TapPlayer& add(nlohmann::json j) {
        lines_.push_back(std::move(j));
        return *this;
    }
};

}  // namespace paw::test
