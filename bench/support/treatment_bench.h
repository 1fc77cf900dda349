// SPDX-License-Identifier: MIT
#pragma once
// The whole headless treatment of one animal screen, played from its stretch scripts
// (tests/e2e/scripts/*.jsonl) at the offsets of its end-to-end test, measured two
// ways: the game loop alone in this process, and the game binary as a test runs it
// (start-up, content, store and trace included). The "x_realtime" counter is game
// seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "game/shell/game_scene.h"

namespace paw::bench {

struct Treatment {
    game::GameScene screen;
    const char* launchName;                             // as --launch spells it
    std::vector<std::pair<const char*, double>> parts;  // stretch script, offset in seconds
    double end;                                         // the last next button has been pressed
};

/// A program built beside this benchmark binary (the game, the empty SDL program).
std::string siblingBinary(const std::string& name);

void runInProcess(benchmark::State& state, const Treatment& t);
void runBinary(benchmark::State& state, const Treatment& t);

}  // namespace paw::bench
