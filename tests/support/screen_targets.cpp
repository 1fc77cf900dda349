// SPDX-License-Identifier: MIT
#include "tests/support/screen_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace paw::test {
namespace {

// Kept as the files write them (doubles), so scripts carry exactly those numbers.
const std::map<std::string, std::pair<double, double>>& targets() {
    // The folder is read once, on the first call, and the table then lives until the process ends.
    // Iterators from separate calls to this function therefore belong to the same map, which the
    // lookups below rely on when they compare with end().
    static const auto table = [] {
        std::map<std::string, std::pair<double, double>> t;
        const std::filesystem::path dir = std::filesystem::path(PAW_SOURCE_DIR) / "tests/e2e/scripts";
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // 13 is the length of "_targets.json". The size test comes first because size() - 13
            // would wrap round for a shorter name. "menu_targets.json" has 17 characters, so its
            // comparison starts at 4.
            if (name.size() < 13 || name.compare(name.size() - 13, 13, "_targets.json") != 0) continue;
            std::ifstream in(entry.path());
            const nlohmann::json file = nlohmann::json::parse(in);
            // All files share one table, so a button name must be unique across them: for a
            // repeated name the file read last wins, and directory order is unspecified.
            for (auto& [button, pos] : file.items())
                t[button] = {pos[0].get<double>(), pos[1].get<double>()};
        }
        return t;
    }();
    return table;
}

}  // namespace

Vec2 screenTarget(const std::string& name) {
    auto it = targets().find(name);
    if (it == targets().end()) throw std::runtime_error("no target " + name);
    return {float(it->second.first), float(it->second.second)};
}

TapPlayer& TapPlayer::tap(double at, const std::string& target) {
    auto it = targets().find(target);
    EXPECT_NE(it, targets().end()) << "no target " << target;
    // EXPECT_NE records the failure but does not stop the test, so this return keeps end() from
    // being dereferenced. The tap is dropped and the chain of calls goes on.
    if (it == targets().end()) return *this;
    return tapAt(at, {float(it->second.first), float(it->second.second)});
}

TapPlayer& TapPlayer::tapAt(double at, Vec2 p) {
    for (auto [phase, t] : {std::pair{"down", at}, std::pair{"up", at + 0.05}}) add({{"at", t}, {"pointer", phase}, {"x", p.x}, {"y", p.y}});
    return *this;
}

std::vector<nlohmann::json> stretchScript(const std::string& name, double offset) {
    std::ifstream in(std::string(PAW_SOURCE_DIR) + "/tests/e2e/scripts/" + name + ".jsonl");
    // A missing file only records a failure here; the loop below then reads nothing and the result
    // is empty.
    EXPECT_TRUE(in) << name;
    std::vector<nlohmann::json> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        nlohmann::json j = nlohmann::json::parse(line);
        j["at"] = j["at"].get<double>() + offset;
        out.push_back(std::move(j));
    }
    return out;
}

TapPlayer& TapPlayer::play(const std::string& script, double offset) {
    for (nlohmann::json& j : stretchScript(script, offset)) add(std::move(j));
    return *this;
}

TapPlayer& TapPlayer::press(double at, Vec2 p) {
    // The release comes one 60 Hz frame after the press, where tapAt leaves 0.05 s, or three
    // frames.
    for (auto [phase, t] : {std::pair{"down", at}, std::pair{"up", at + 1.0 / 60.0}})
        add({{"at", t}, {"pointer", phase}, {"x", p.x}, {"y", p.y}});
    return *this;
}

std::string TapPlayer::write(const ScratchDir& dir) const {
    std::vector<nlohmann::json> sorted = lines_;
    // Works on a copy, so the player keeps its lines in the order they were added. The sort is
    // stable because lines with equal times must stay in that order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto& a, auto& b) { return a["at"].template get<double>() < b["at"].template get<double>(); });
    std::ostringstream out;
    for (auto& l : sorted) out << l.dump() << '\n';
    dir.write("play.jsonl", out.str());
    return "play.jsonl";
}

}  // namespace paw::test
