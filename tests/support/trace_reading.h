// SPDX-License-Identifier: MIT
#pragma once
// Reading a game run's trace back: the steps and log lines in order, whether some
// came in a given order, and when an event first happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_game.h"

namespace paw::test {

std::vector<std::string> steps(const GameRun& run);
std::vector<std::string> logs(const GameRun& run);

/// Whether `wanted` appears in `all` in this order (other entries may come between).
::testing::AssertionResult inOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted);
bool contains(const std::vector<std::string>& all, const std::string& s);
int countOf(const std::vector<std::string>& all, const std::string& s);

/// The game time of the first event of `kind` whose `key` reads `value`, or -1.
double timeOf(const GameRun& run, const std::string& kind, const std::string& key, const nlohmann::json& value);

}  // namespace paw::test
