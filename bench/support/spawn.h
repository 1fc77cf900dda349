// SPDX-License-Identifier: MIT
#pragma once
// Runs a program the way a benchmark times it: exec'd directly (posix_spawn, no
// shell), its output thrown away, with extra environment variables added to this
// process's own. Only the child's life is timed: nothing else (no shell start, no
// clean-up) falls inside the measured interval.
#include <string>
#include <utility>
#include <vector>

namespace paw::bench {

struct SpawnResult {
    bool ok = false;      // started and exited with status 0
    double seconds = 0;   // from just before the spawn to the child's exit
};

SpawnResult spawnAndWait(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace paw::bench
