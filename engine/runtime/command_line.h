#pragma once
// The command line of the game binary:
//   pawclinic [--headless] [--seconds S] [--seed N] [--store PATH] [--content DIR]
//             [--launch SCREEN] [--script FILE] [--trace FILE] [--screenshot-dir DIR]
//             [--validate] [--help] [--version]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paw {

struct RunOptions {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::uint64_t> seed;  // none: drawn from the system and written to the trace
    std::string store;  // empty: the default path
    std::string content;
    std::string launch;
    std::string script;
    std::string trace;
    std::string screenshotDir;
    bool validate = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
};

/// Parses argv; on a bad argument returns nullopt and sets `error` to one line.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();

/// The content folder: the option, else $PAWCLINIC_CONTENT, else ./content, else
/// the one next to the binary's source tree.
std::string resolveContentDir(const std::string& option, const std::string& argv0);

}  // namespace paw
