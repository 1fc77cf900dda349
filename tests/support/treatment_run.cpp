// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/support/treatment_run.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/store/settings_store.h"

namespace paw::test {

// Plays treatment screens in the game binary and checks what they left behind. A script is written
// to play.jsonl and the flags to s.db in the scratch folder, then the game runs headless on both.
// The checks read the returned trace, and also the store or a dump from that same folder, so they
// must get the run's own ScratchDir and come after the run.
std::string compose(const ScratchDir& dir, const std::vector<Part>& parts) {
    std::vector<std::pair<double, std::string>> lines;
    for (const Part& p : parts) {
        for (const nlohmann::json& j : stretchScript(p.script, p.at)) lines.emplace_back(j["at"].get<double>(), j.dump());
    }
    // Compares times only: comparing whole pairs would order simultaneous lines by their text,
    // while a stable sort keeps them in part and file order.
    std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::ostringstream out;
    for (auto& [t, l] : lines) out << l << '\n';
    dir.write("play.jsonl", out.str());
    return "play.jsonl";
}

namespace {

void presetStore(const ScratchDir& dir, const std::map<std::string, int>& flags) {
    SettingsStore s(dir.file("s.db"));
    for (auto& [key, value] : flags) s.setInt(key, value);
}  // closed before the game opens it

// No --seed is passed, so runGame's default applies and the run starts from seed 1.
GameRun playOn(const ScratchDir& dir, const std::string& screen, const std::string& scriptFile,
               const std::map<std::string, int>& flags, double seconds) {
    presetStore(dir, flags);
    return runGame({"--headless", "--launch", screen, "--store", dir.file("s.db"), "--script", scriptFile, "--seconds",
                    std::to_string(seconds)},
                   dir);
}

}  // namespace

void addParts(TapPlayer& player, const std::vector<Part>& parts, double offset) {
    // The shifts add up: with a part at 2.5 and an offset of 10, a line at 0.5 plays at 13.
    for (const Part& p : parts) player.play(p.script, p.at + offset);
}

GameRun playFrom(const ScratchDir& dir, const std::string& launch, const TapPlayer& player,
                 const std::map<std::string, int>& flags, double seconds, std::uint64_t seed) {
    presetStore(dir, flags);
    // The arguments are built before runGame is entered, so player.write has put the script in the
    // folder by the time the game starts.
    return runGame({"--headless", "--launch", launch, "--store", dir.file("s.db"), "--script", player.write(dir), "--seconds",
                    std::to_string(seconds), "--seed", std::to_string(seed)},
                   dir);
}

Vec2 dumpedPosition(const ScratchDir& dir, const std::string& file, const std::string& root, const std::string& path) {
    std::ifstream in(dir.file(file));
    if (!in) throw std::runtime_error("no dump " + file);
    const nlohmann::json tree = nlohmann::json::parse(in);
    // The result points into `tree`, which must stay alive while it is used.
    const nlohmann::json* o = dumpedObject(tree, root, path);
    if (!o) throw std::runtime_error(file + ": no object " + root + "/" + path);
    return {(*o)["position"][0].get<float>(), (*o)["position"][1].get<float>()};
}

GameRun playTreatment(const ScratchDir& dir, const std::string& screen, const std::vector<Part>& parts,
                      const std::map<std::string, int>& flags, double seconds) {
    return playOn(dir, screen, compose(dir, parts), flags, seconds);
}

GameRun playScript(const ScratchDir& dir, const std::string& screen, const std::string& script,
                   const std::map<std::string, int>& flags, double seconds) {
    dir.write("play.jsonl", script);
    return playOn(dir, screen, "play.jsonl", flags, seconds);
}

double checkCareerLevel(const GameRun& run, const ScratchDir& dir, const CareerLevelCheck& c) {
    const auto s = steps(run);
    const auto side = std::find(s.begin(), s.end(), "sideTablePositioning");
    // Both tests are needed before side + 1 is read: the entrance step may be missing, or may be
    // the last step traced.
    const bool handedOver = side != s.end() && side + 1 != s.end();
    EXPECT_TRUE(handedOver) << "no tool after the entrance";
    if (handedOver) {
        EXPECT_EQ(*(side + 1), c.firstStep);
    }

    const double end = timeOf(run, "log", "text", c.endLine);
    // A line that was never logged gives -1, which would pass the leaveAt test alone.
    EXPECT_GT(end, 0) << c.endLine;
    EXPECT_LT(end, c.leaveAt);
    // Equal values mean a replay, where timeOf must find no LevelPlayed write and so return -1.
    // Otherwise the first write must carry the same game time as the end line.
    if (c.playedAfter != c.played) {
        EXPECT_NEAR(timeOf(run, "store", "key", "LevelPlayed"), end, 1e-6);
    } else {
        EXPECT_LT(timeOf(run, "store", "key", "LevelPlayed"), 0) << "no progress on a replay";
    }
    EXPECT_EQ(run.screens(), (std::vector<std::string>{c.screen, "MAINMENU"}));

    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("LevelPlayed"), c.playedAfter);
    // This holds only if the caller preset PlayerXP to 100 in the run's flags.
    EXPECT_EQ(store.getInt("PlayerXP"), 600) << "100 before, 500 for the level";
    return end;
}

std::vector<std::string> storeWrites(const GameRun& run) {
    // Stands for a menu that never came, so every write then counts as the screen's. Otherwise the
    // earliest MAINMENU event sets the limit, and writes at that exact time are left out.
    double left = 1e9;
    for (auto& e : run.events("screen")) {
        if (e["name"] == "MAINMENU") left = std::min(left, e["t"].get<double>());
    }
    std::vector<std::string> out;
    for (auto& e : run.events("store")) {
        const std::string key = e["key"];
        if (e["t"].get<double>() < left && key.find("Item1") == std::string::npos) out.push_back(key);
    }
    return out;
}

// Goes down one level for each part of the path: "a/b" finds a under the root, then b under a. An
// empty path gives the root itself. Among siblings of the same name the last one is taken, as the
// loops do not stop at a match. The pointer is valid only as long as `tree`.
const nlohmann::json* dumpedObject(const nlohmann::json& tree, const std::string& root, const std::string& path) {
    const nlohmann::json* cur = nullptr;
    for (auto& r : tree["roots"]) {
        if (r["name"] == root) cur = &r;
    }
    std::stringstream ss(path);
    std::string part;
    while (cur && std::getline(ss, part, '/')) {
        const nlohmann::json* next = nullptr;
        // A const JSON object must not be indexed with a missing key, so an object without
        // children is caught here and leaves `next` null, which ends the walk.
        if (cur->contains("children")) {
            for (auto& c : (*cur)["children"]) {
                if (c["name"] == part) next = &c;
            }
        }
        cur = next;
    }
    return cur;
}

// Takes `a` by value, so the caller's left operand stays unchanged. Argument-dependent lookup
// searches only std for these types, so code outside paw::test needs a using-declaration.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace paw::test
