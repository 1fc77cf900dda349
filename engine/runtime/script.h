// SPDX-License-Identifier: MIT
#pragma once
// Scripts drive a run like a player: JSON lines, each {"at": seconds, ...one action}:
//   {"at": 1, "pointer": "down"|"move"|"up", "x": 0, "y": 0}      design coordinates
//   {"at": 1, "drag": "Tool", "to": "Spot" | [x, y], "duration": 0.5}
//   {"at": 1, "click": "Panel/Button"}
//   {"at": 1, "key": "back"}             back, tab, shift+tab, enter, space, left, right, up,
//                                        down, or a digit "0" to "9"
//   {"at": 1, "pad": "a"}                a quick press of a gamepad's button: a, b, x, y, back, guide, start,
//                                        left_stick, right_stick, left_shoulder, right_shoulder,
//                                        dpad_up, dpad_down, dpad_left, dpad_right
//   {"at": 1, "pad": "stick", "x": 1, "y": 0}   the left stick held there until the next stick
//                                        line (-1 to 1 each way, y up as in design coordinates;
//                                        0, 0 lets it go); a held direction repeats
//   {"at": 1, "screenshot": "file.png"}
//   {"at": 1, "dump": "tree.json"}
//   {"at": 1, "quit": true}
// Object names are found as the world finds them: a name, or a path from a root.
// Pointer, drag and click take an optional "id" (0 to 99, default 0): the pointer that acts,
// so a script can put a second finger down while the first one drags.
// Pad lines go through the same mapping as a real gamepad's events (engine/input/gamepad.h).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace paw {

/// The latest time a script action and --seconds may name: a day of game time.
inline constexpr double kMaxScriptSeconds = 86400;

struct ScriptAction {
    enum class Kind { pointer, drag, click, key, screenshot, dump, quit, pad };
    double at = 0;
    Kind kind = Kind::quit;
    int pointerId = 0;   // pointer, drag, click
    std::string phase;   // pointer: down, move, up
    Vec2 point;          // pointer, drag target point, the pad's stick
    int padButton = -1;  // pad: the button (Gamepad numbering), -1 for the stick
    std::string object;  // drag source, click target
    std::string toObject;
    bool toPoint = false;
    float duration = 0.5f;
    std::string key;
    std::string file;
    int line = 0;
};

/// Parses a script; throws std::runtime_error "<file>:<line>: <what was expected>".
std::vector<ScriptAction> parseScript(const std::string& file, const std::string& text);
std::vector<ScriptAction> loadScript(const std::string& file);

}  // namespace paw
