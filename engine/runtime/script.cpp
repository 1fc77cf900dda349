// SPDX-License-Identifier: MIT
#include "engine/runtime/script.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/json_read.h"
#include "engine/input/input_system.h"

namespace paw {

namespace {
// Turns a script, text with one JSON object per line, into a list of timed actions ordered by
// their moment. loadScript reads the whole file and hands its text to parseScript, which checks
// each line in turn and copies what it holds into a ScriptAction. The first fault ends the parse:
// every check goes through fail, whose exception carries the file and line, so a caller gets
// either the complete list or none. Runner catches that exception and prints its text as the
// error.
[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

Vec2 readPoint(const nlohmann::json& j, const std::string& file, int line) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) fail(file, line, "expected a point [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

std::string readString(const nlohmann::json& j, const char* key, const std::string& file, int line) {
    // The contains test has to come first: j is const here, and nlohmann's operator[] on a const
    // object must not be given a missing key.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        fail(file, line, std::string("\"") + key + "\" must be a non-empty string");
    return j[key].get<std::string>();
}
}  // namespace

std::vector<ScriptAction> parseScript(const std::string& file, const std::string& text) {
    std::vector<ScriptAction> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // The index of a name here is cast to ScriptAction::Kind below, so the order must follow the
    // enum's values, and the loop's bound of 8 must grow with the list.
    static const char* kinds[] = {"pointer", "drag", "click", "key", "screenshot", "dump", "quit", "pad"};
    while (std::getline(in, raw)) {
        // Counted before blank and # lines are skipped, so the number in an error is the one an
        // editor shows.
        ++line;
        // With \r in the set, an empty line of a file with Windows line ends counts as blank too.
        const auto first = raw.find_first_not_of(" \t\r");
        if (first == std::string::npos || raw[first] == '#') continue;
        nlohmann::json j;
        try {
            j = readJson(raw);
        } catch (const JsonReadError& e) {
            // Only a message that begins with "not valid JSON" is replaced by the hint about the
            // format; other messages of readJson are passed on as they are.
            const std::string why = e.what();
            fail(file, line, why.rfind("not valid JSON", 0) == 0 ? "not valid JSON (expected one object per line)" : why);
        }
        if (!j.is_object()) fail(file, line, "expected an object {\"at\": seconds, ...action}");
        // The range is written as a negated "inside" test, so a value that compares false with
        // everything (NaN) would be refused too.
        if (!j.contains("at") || !j["at"].is_number() || !(j["at"].get<double>() >= 0 && j["at"].get<double>() <= kMaxScriptSeconds))
            fail(file, line, "\"at\" must be a number of seconds from 0 to " + std::to_string(int(kMaxScriptSeconds)));
        ScriptAction a;
        a.at = j["at"].get<double>();
        a.line = line;
        int found = 0;
        for (int k = 0; k < 8; ++k) {
            if (j.contains(kinds[k])) {
                ++found;
                a.kind = static_cast<ScriptAction::Kind>(k);
            }
        }
        // {"at": 1, "click": "A", "key": "tab"} finds two actions and is refused, as is a line
        // with "at" alone.
        if (found != 1) fail(file, line, "expected exactly one action of pointer, drag, click, key, pad, screenshot, dump, quit");
        // A misspelt key such as "duratoin" stops the script here instead of being silently
        // ignored.
        for (auto& item : j.items()) {
            static const char* allowed[] = {"at", "pointer", "drag", "click", "key", "pad", "screenshot", "dump", "quit", "x", "y", "to", "duration", "id"};
            const std::string& key = item.key();
            if (std::none_of(std::begin(allowed), std::end(allowed), [&](const char* s) { return key == s; })) fail(file, line, "unknown key \"" + key + "\"");
        }
        if (j.contains("id")) {
            const bool takesPointer = a.kind == ScriptAction::Kind::pointer || a.kind == ScriptAction::Kind::drag ||
                                      a.kind == ScriptAction::Kind::click;
            if (!takesPointer) fail(file, line, "\"id\" belongs to pointer, drag and click actions");
            const nlohmann::json& id = j["id"];
            // Compared as long long before it is narrowed to int, so a huge number cannot wrap
            // into the range; 3.0 is refused as well, being a float to the parser.
            if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 99)
                fail(file, line, "\"id\" must be a pointer number from 0 to 99");
            a.pointerId = id.get<int>();
        }
        switch (a.kind) {
            case ScriptAction::Kind::pointer:
                a.phase = readString(j, "pointer", file, line);
                if (a.phase != "down" && a.phase != "move" && a.phase != "up") fail(file, line, "\"pointer\" must be down, move or up");
                if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number()) fail(file, line, "pointer needs numbers \"x\" and \"y\"");
                a.point = {j["x"].get<float>(), j["y"].get<float>()};
                break;
            case ScriptAction::Kind::drag:
                a.object = readString(j, "drag", file, line);
                if (!j.contains("to")) fail(file, line, "drag needs \"to\": an object name or [x, y]");
                // A name goes into toObject; a point sets toPoint, which tells the two kinds of
                // target apart.
                if (j["to"].is_string()) a.toObject = j["to"].get<std::string>();
                else {
                    a.point = readPoint(j["to"], file, line);
                    a.toPoint = true;
                }
                // Without "duration" the action keeps the default of ScriptAction.
                if (j.contains("duration")) {
                    if (!j["duration"].is_number() || j["duration"].get<double>() < 0) fail(file, line, "\"duration\" must be a non-negative number");
                    a.duration = j["duration"].get<float>();
                }
                break;
            case ScriptAction::Kind::click: a.object = readString(j, "click", file, line); break;
            case ScriptAction::Kind::key:
                a.key = readString(j, "key", file, line);
                // keyCodeOf gives 0 for a name it does not know.
                if (InputSystem::keyCodeOf(a.key) == 0)
                    fail(file, line, "\"key\" must be back, tab, shift+tab, enter, space, left, right, up, down or a digit");
                break;
            case ScriptAction::Kind::pad:
                a.key = readString(j, "pad", file, line);
                if (a.key == "stick") {
                    const auto within = [&](const char* axis) {
                        return j.contains(axis) && j[axis].is_number() && j[axis].get<double>() >= -1 && j[axis].get<double>() <= 1;
                    };
                    if (!within("x") || !within("y")) fail(file, line, "the stick needs numbers \"x\" and \"y\" from -1 to 1");
                    // The stick's position shares the point field with pointer and drag actions,
                    // here within -1 to 1 on each axis.
                    a.point = {j["x"].get<float>(), j["y"].get<float>()};
                } else {
                    a.padButton = Gamepad::buttonOf(a.key);
                    // Only a negative number means an unknown button; 0 is accepted as a button.
                    if (a.padButton < 0)
                        fail(file, line,
                             "\"pad\" must be stick or a button: a, b, x, y, back, guide, start, left_stick, right_stick, "
                             "left_shoulder, right_shoulder, dpad_up, dpad_down, dpad_left or dpad_right");
                }
                break;
            case ScriptAction::Kind::screenshot: a.file = readString(j, "screenshot", file, line); break;
            case ScriptAction::Kind::dump: a.file = readString(j, "dump", file, line); break;
            // The key alone makes the action; its value is not read.
            case ScriptAction::Kind::quit: break;
        }
        out.push_back(a);
    }
    // Lines may stand in any order in the file. The sort is stable, so actions with the same "at"
    // keep their file order, such as a pointer down and up both at 2. Runner relies on the last
    // element being the latest: a headless run without --seconds whose last action is at 4.5 ends
    // at 5.5.
    std::stable_sort(out.begin(), out.end(), [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
    return out;
}

std::vector<ScriptAction> loadScript(const std::string& file) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fails only when read, which would pass for
    // an empty script.
    if (std::filesystem::is_directory(file, ec)) throw std::runtime_error(file + ": is a folder, not a script file");
    // Cleared so that a reason left by an earlier call is not reported; if opening sets none, the
    // message goes without one.
    errno = 0;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read" + (errno ? std::string(" (") + std::strerror(errno) + ")" : ""));
    std::stringstream ss;
    ss << in.rdbuf();
    return parseScript(file, ss.str());
}

}  // namespace paw
