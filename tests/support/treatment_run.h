#pragma once
// Plays a treatment screen through the game binary from its stretch scripts
// (tests/e2e/scripts/<name>.jsonl, times counted from when the stretch's tool is
// ready), strung together at fixed offsets, and reads what happened back from the
// trace. Shared by the animals' end-to-end tests.
#include <map>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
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

/// Keys the screen wrote while it ran, before the main menu (which writes its own), leaving
/// out the eating items' "<Animal>Item1" (every item opens the first of each family).
std::vector<std::string> storeWrites(const GameRun& run);

/// In a tree the game dumped (a script's "dump"), the object at `path` under the root
/// object `root`, or null.
const nlohmann::json* dumpedObject(const nlohmann::json& tree, const std::string& root, const std::string& path);

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);

}  // namespace paw::test
