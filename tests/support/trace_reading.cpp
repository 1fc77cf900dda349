// SPDX-License-Identifier: MIT
#include "tests/support/trace_reading.h"

#include <algorithm>

namespace paw::test {

// Reads a finished run's trace by filtering its events by kind. The list helpers take the plain
// strings that steps and logs return, while timeOf goes back to the events for a time.
std::vector<std::string> steps(const GameRun& run) {
    std::vector<std::string> out;
    for (auto& e : run.events("step")) out.push_back(e["name"]);
    return out;
}

std::vector<std::string> logs(const GameRun& run) {
    std::vector<std::string> out;
    for (auto& e : run.events("log")) out.push_back(e["text"]);
    return out;
}

::testing::AssertionResult inOrder(const std::vector<std::string>& all, const std::vector<std::string>& wanted) {
    auto it = all.begin();
    for (const std::string& w : wanted) {
        it = std::find(it, all.end(), w);
        if (it == all.end()) return ::testing::AssertionFailure() << "missing or out of order: " << w;
        // Moves past the match so one entry cannot serve twice: wanting a, a from a, b fails.
        ++it;
    }
    return ::testing::AssertionSuccess();
}

bool contains(const std::vector<std::string>& all, const std::string& s) {
    return std::find(all.begin(), all.end(), s) != all.end();
}

int countOf(const std::vector<std::string>& all, const std::string& s) {
    return static_cast<int>(std::count(all.begin(), all.end(), s));
}

double timeOf(const GameRun& run, const std::string& kind, const std::string& key, const nlohmann::json& value) {
    for (auto& e : run.events(kind)) {
        // The key is tested first because indexing a non-const JSON object with a missing key
        // would insert a null, which could equal `value`.
        if (e.contains(key) && e[key] == value) return e["t"].get<double>();
    }
    return -1;
}

}  // namespace paw::test
