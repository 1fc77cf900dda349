// SPDX-License-Identifier: MIT
#pragma once
// What each configuration file under content/config may hold. The module that
// reads a file declares its checker next to the reader (PAW_CONFIG_CHECK), so
// `--validate` checks every file with the same knowledge the game reads it with,
// and a file no module reads is reported too.
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace paw {

/// Adds one line per problem, each naming the JSON path ("/default/fills: ...").
using ConfigChecker = std::function<void(const nlohmann::json& config, std::vector<std::string>& problems)>;

class ConfigChecks {
public:
    static void declare(const std::string& fileName, ConfigChecker checker);
    /// The checker of a file name ("ads.json"), or null when no module reads it.
    static const ConfigChecker* find(const std::string& fileName);

private:
    static std::map<std::string, ConfigChecker>& table();
};

enum class JsonKind { boolean, integer, number, string, object, stringList };

struct ConfigKey {
    std::string name;
    JsonKind kind;
    double min = -std::numeric_limits<double>::infinity();  // numbers: the least value
};

/// Checks that `value` at `where` is an object whose keys are among `keys`, each of its kind.
void checkConfigObject(const nlohmann::json& value, const std::string& where, std::initializer_list<ConfigKey> keys,
                       std::vector<std::string>& problems);

}  // namespace paw

/// Declares the checker of a configuration file. Put it in the reader's .cpp.
#define PAW_CONFIG_CHECK(Id, FileName, Checker)                                        \
    namespace {                                                                        \
    const bool pawConfigCheck_##Id = (::paw::ConfigChecks::declare(FileName, Checker), true); \
    }
