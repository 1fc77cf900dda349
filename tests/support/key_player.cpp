// SPDX-License-Identifier: MIT
#include "tests/support/key_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/input/keyboard_hand.h"
#include "engine/store/settings_store.h"

namespace paw::test {
namespace {

// Turns aims such as pressing a button or carrying a tool into timed script lines. Before aiming,
// press and carry call look, which plays the game from a fresh store up to that moment and parses
// the dump it writes. From the dump they work out the presses, append them to script_ through key,
// and return the time after them. Callers pass that time into the next call, so that each look
// already contains the presses made before it.
constexpr double kKeyGap = 0.05;  // between two presses, three frames

// Only whole path segments match: "Menu/Play" ends in "Play", but "Menu/BigPlay" does not, because
// the character before the suffix must be a slash.
bool endsWith(const std::string& path, const std::string& name) {
    return path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                            path[path.size() - name.size() - 1] == '/');
}

// Searches depth first and gives the first match in dump order. The result points into the dump,
// so the dump must outlive it.
const nlohmann::json* findActive(const nlohmann::json& o, const std::string& path, const std::string& name) {
    // An inactive object hides its whole subtree, even children marked active themselves. An
    // object without the field counts as active.
    if (!o.value("active", true)) return nullptr;
    const std::string p = path.empty() ? o["name"].get<std::string>() : path + "/" + o["name"].get<std::string>();
    if (endsWith(p, name)) return &o;
    if (o.contains("children")) {
        for (const nlohmann::json& c : o["children"]) {
            if (const nlohmann::json* found = findActive(c, p, name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

Vec2 activePosition(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& r : dump["roots"]) {
        if (const nlohmann::json* o = findActive(r, "", name)) return {(*o)["position"][0].get<float>(), (*o)["position"][1].get<float>()};
    }
    ADD_FAILURE() << "no active " << name << " at " << dump["t"];
    return {};
}

KeyPlayer::KeyPlayer(const ScratchDir& dir, Device device, std::vector<std::string> args, std::map<std::string, int> flags)
    : dir_(dir), device_(device), args_(std::move(args)), flags_(std::move(flags)) {}

void KeyPlayer::key(double at, const std::string& name) {
    if (device_ == Device::keyboard) {
        script_.line({{"at", at}, {"key", name}});
        return;
    }
    if (name == "up" || name == "down") {  // the stick, pushed and let go a frame later
        script_.line({{"at", at}, {"pad", "stick"}, {"x", 0}, {"y", name == "up" ? 1 : -1}});
        script_.line({{"at", at + 0.02}, {"pad", "stick"}, {"x", 0}, {"y", 0}});
        return;
    }
    // Up and down never get here. A key name that is not in the map makes at() throw
    // std::out_of_range.
    static const std::map<std::string, std::string> kPad = {
        {"tab", "right_shoulder"}, {"shift+tab", "left_shoulder"}, {"enter", "a"}, {"space", "a"},  {"back", "b"},
        {"left", "dpad_left"},     {"right", "dpad_right"},
    };
    script_.line({{"at", at}, {"pad", kPad.at(name)}});
}

GameRun KeyPlayer::run(const TapPlayer& script, double seconds) {
    // Each replay must start from the same state; a store kept from the last run would carry its
    // saved values into this one.
    std::filesystem::remove(dir_.file("s.db"));
    {
        SettingsStore s(dir_.file("s.db"));
        for (auto& [k, v] : flags_) s.setInt(k, v);
    }  // closed before the game opens it
    std::vector<std::string> args = {"--headless", "--store", dir_.file("s.db"), "--script", script.write(dir_), "--seconds",
                                     std::to_string(seconds)};
    args.insert(args.end(), args_.begin(), args_.end());
    return runGame(args, dir_);
}

nlohmann::json KeyPlayer::look(double at) {
    // The dump line goes into a copy, so looking leaves the script that later runs play unchanged.
    TapPlayer withDump = script_;
    withDump.dump(at, "look.json");
    // The run lasts a little past the dump's moment, so that the dump is reached before the game
    // ends.
    const GameRun r = run(withDump, at + 0.05);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dir_.file("look.json"));
    if (!in) {
        ADD_FAILURE() << "no dump at " << at;
        // An empty dump with the fields that press, carry and walk read: the failure is recorded,
        // and the callers go on without a JSON error.
        const nlohmann::json hand = {{"shown", false}, {"holding", false}, {"position", {0, 0}}};
        return {{"t", at},
                {"roots", nlohmann::json::array()},
                {"keyboard", {{"focusOrder", nlohmann::json::array()}, {"focused", nullptr}, {"hand", hand}}}};
    }
    return nlohmann::json::parse(in);
}

GameRun KeyPlayer::play(double seconds) { return run(script_, seconds); }

double KeyPlayer::press(double at, const std::string& button) {
    const nlohmann::json d = look(at);
    const nlohmann::json& order = d["keyboard"]["focusOrder"];
    // The list's size means "not found" for both indexes.
    std::size_t target = order.size(), from = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (target == order.size() && endsWith(order[i].get<std::string>(), button)) target = i;
        if (d["keyboard"]["focused"] == order[i]) from = i;
    }
    // Nothing is scheduled and the time comes back unchanged, so the test can go on after the
    // failure.
    if (target == order.size()) {
        ADD_FAILURE() << button << " is not in the focus order at " << at << ": " << order.dump();
        return at;
    }
    // With no focus yet, the first Tab brings it to the first button.
    const std::size_t tabs = from == order.size() ? target + 1 : (target + order.size() - from) % order.size();
    // With five buttons, the focus on 3 and the target at 1, (1 + 5 - 3) % 5 gives 3 tabs, through
    // 4 and 0 to 1. A button already in focus needs none, just the enter.
    for (std::size_t i = 0; i < tabs; ++i, at += kKeyGap) key(at, "tab");
    key(at, "enter");
    return at + kKeyGap;
}

// The position is counted press by press from the dump, without looking again, so the dump must
// show the hand as it is at this time.
double KeyPlayer::walk(double at, const nlohmann::json& dump, Vec2 to) {
    const nlohmann::json& hand = dump["keyboard"]["hand"];
    Vec2 p{hand["position"][0].get<float>(), hand["position"][1].get<float>()};
    if (!hand["shown"].get<bool>()) {
        key(at, "up");  // the first arrow brings the hand out at the centre
        at += kKeyGap;
        p = {0, 0};
    }
    const float step = KeyboardHand::kStep;
    // Stopping within half a step matters: with a tighter limit the hand could swing from one side
    // of the target to the other without end. For a step of 40 and a target 90 away, two presses
    // leave 10, which is under 20.
    for (; std::fabs(to.x - p.x) > step / 2; at += kKeyGap) {
        const bool right = to.x > p.x;
        key(at, right ? "right" : "left");
        p.x += right ? step : -step;
    }
    for (; std::fabs(to.y - p.y) > step / 2; at += kKeyGap) {
        const bool up = to.y > p.y;
        key(at, up ? "up" : "down");
        p.y += up ? step : -step;
    }
    return at;
}

double KeyPlayer::carry(double at, const std::string& tool, const std::vector<Stop>& stops) {
    // This one dump serves for the hand's state and for the tool's place; the walk below relies on
    // the hand staying put while it opens.
    const nlohmann::json before = look(at);
    if (before["keyboard"]["hand"]["holding"].get<bool>()) {
        key(at, "space");  // open it first: it is closed on something else
        at += 2 * kKeyGap;
    }
    at = walk(at, before, activePosition(before, tool));
    key(at, "space");  // the hand closes on the tool
    at += 2 * kKeyGap;
    for (const Stop& s : stops) {
        // A fresh look for each stop, since the carrying so far may have moved the hand and the
        // things around it.
        const nlohmann::json d = look(at);
        at = walk(at, d, activePosition(d, s.at)) + s.wait;
        // A rub: up off the spot and back onto it, each return a fresh touch.
        for (int i = 0; i < s.rubs; ++i) {
            // Four presses each way cancel out, so the hand ends a rub where it began, 8 x 0.05 =
            // 0.4 seconds later.
            for (const char* way : {"up", "down"}) {
                for (int k = 0; k < 4; ++k, at += kKeyGap) key(at, way);
            }
        }
    }
    key(at, "space");  // and opens
    return at + kKeyGap;
}

double KeyPlayer::when(const std::string& name, double after, double until) {
    const GameRun r = play(until);
    for (const nlohmann::json& e : r.events("step")) {
        // The same step may have happened earlier too; those before the given time are passed
        // over.
        if (e.value("name", "") == name && e["t"].get<double>() >= after) return e["t"].get<double>();
    }
    ADD_FAILURE() << "no step " << name << " between " << after << " and " << until;
    return until;
}

}  // namespace paw::test
