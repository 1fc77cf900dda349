// SPDX-License-Identifier: MIT
#include "engine/core/config_check.h"

#include "engine/core/json_read.h"

namespace paw {

// Keeps one checker per configuration file name and offers the shared check of a JSON object
// against a list of allowed keys. The table is a local static, built on first use, so declarations
// made by static initialisers in other source files can run in whatever order. Problems are
// collected as text rather than thrown, so one pass reports them all.
std::map<std::string, ConfigChecker>& ConfigChecks::table() {
    static std::map<std::string, ConfigChecker> t;
    return t;
}

// A second declaration for the same file name replaces the first.
void ConfigChecks::declare(const std::string& fileName, ConfigChecker checker) { table()[fileName] = std::move(checker); }

const ConfigChecker* ConfigChecks::find(const std::string& fileName) {
    auto it = table().find(fileName);
    return it == table().end() ? nullptr : &it->second;
}

namespace {
const char* kindText(JsonKind k) {
    switch (k) {
        case JsonKind::boolean: return "true or false";
        case JsonKind::integer: return "an integer";
        case JsonKind::number: return "a number";
        case JsonKind::string: return "a string";
        case JsonKind::object: return "an object";
        case JsonKind::stringList: return "a list of strings";
    }
    return "?";
}

// An integer also passes as a number, but 3.0 does not pass as an integer, since the parser stores
// it as floating point. An empty array passes as a list of strings.
bool isKind(const nlohmann::json& v, JsonKind k) {
    switch (k) {
        case JsonKind::boolean: return v.is_boolean();
        case JsonKind::integer: return v.is_number_integer();
        case JsonKind::number: return v.is_number();
        case JsonKind::string: return v.is_string();
        case JsonKind::object: return v.is_object();
        case JsonKind::stringList:
            return v.is_array() && std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_string(); });
    }
    return false;
}
}  // namespace

// Looks only at keys that are present, so a missing key is no problem here. Each key gets at most
// one line: unknown, else wrong kind, else too small.
void checkConfigObject(const nlohmann::json& value, const std::string& where, std::initializer_list<ConfigKey> keys,
                       std::vector<std::string>& problems) {
    if (!value.is_object()) {
        problems.push_back((where.empty() ? "/" : where) + ": expected an object, found " + jsonExcerpt(value));
        return;
    }
    for (auto& [name, v] : value.items()) {
        const ConfigKey* key = nullptr;
        for (auto& k : keys) {
            if (k.name == name) key = &k;
        }
        const std::string at = where + "/" + name;
        if (!key) {
            std::string known;
            for (auto& k : keys) known += (known.empty() ? "" : ", ") + k.name;
            problems.push_back(at + ": unknown key (expected one of " + known + ")");
        } else if (!isKind(v, key->kind)) {
            problems.push_back(at + ": expected " + kindText(key->kind) + ", found " + jsonExcerpt(v));
        } else if (v.is_number() && v.get<double>() < key->min) {
            // The default minimum is minus infinity, which no number falls below. With a minimum
            // of 1, a value of 1 passes and 0 is reported.
            problems.push_back(at + ": expected at least " + nlohmann::json(key->min).dump() + ", found " + jsonExcerpt(v));
        }
    }
}

}  // namespace paw
