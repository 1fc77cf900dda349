// SPDX-License-Identifier: MIT
#pragma once
// Plays a treatment screen through the game binary from its stretch scripts
// (tests/e2e/scripts/<name>.jsonl, times counted from when the stretch's tool is
// ready), strung together at fixed offsets, and reads what happened back from the
// trace. Shared by the animals' end-to-end tests.
#include <map>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"
#include "tests/support/trace_reading.h"

namespace paw::test {

struct Part {
    std::string script;  // tests/e2e/scripts/<script>.jsonl
    double at;           // when its first action happens
};

/// Writes the parts as one script into the scratch folder, each shifted to its offset.
std::string compose(const ScratchDir& dir, const std::vector<Part>& parts);

/// Plays `parts` on `screen` (a --launch name) with the store preset to `flags`.
GameRun playTreatment(const ScratchDir& dir, const std::string& screen, const std::vector<Part>& parts,
                      const std::map<std::string, int>& flags, double seconds);

/// Plays `script` (the script file's lines) on `screen` with the store preset to `flags`.
GameRun playScript(const ScratchDir& dir, const std::string& screen, const std::string& script,
                   const std::map<std::string, int>& flags, double seconds);

/// Adds the parts' lines to a player, each part's times shifted by its offset plus `offset`
/// (when the screen opened after the menus and the reception).
void addParts(TapPlayer& player, const std::vector<Part>& parts, double offset = 0);

/// Plays a player's script from the screen `launch` (a --launch name) with the store preset.
GameRun playFrom(const ScratchDir& dir, const std::string& launch, const TapPlayer& player,
                 const std::map<std::string, int>& flags, double seconds, std::uint64_t seed = 1);

/// Where a dumped object was (its world position, in design units), from the dump `file`
/// of the scratch folder; throws when the dump or the object is missing.
Vec2 dumpedPosition(const ScratchDir& dir, const std::string& file, const std::string& root, const std::string& path);

/// What a career level's run must show, the same for every animal.
struct CareerLevelCheck {
    std::string screen;     // the --launch name
    std::string firstStep;  // the step the entrance hands over to
    std::string endLine;    // the debug line the level ends with
    double leaveAt;         // when the player leaves through the panel
    int played, playedAfter;  // "LevelPlayed" before and after
};

/// Checks a career level played from an entrance to the menu: the entrance hands over to
/// the level's tool, the level ends with its line before the player leaves, progress is
/// written at that moment (and not at all on a replay), the coins are paid, and the
/// screens were the level's and the menu. Returns when the level ended, or -1.
double checkCareerLevel(const GameRun& run, const ScratchDir& dir, const CareerLevelCheck& c);

/// Keys the screen wrote while it ran, before the main menu (which writes its own), leaving
/// out the eating items' "<Animal>Item1" (every item opens the first of each family).
std::vector<std::string> storeWrites(const GameRun& run);

/// In a tree the game dumped (a script's "dump"), the object at `path` under the root
/// object `root`, or null.
const nlohmann::json* dumpedObject(const nlohmann::json& tree, const std::string& root, const std::string& path);

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

}  // namespace paw::test
