// SPDX-License-Identifier: MIT
#pragma once
// The command line of the game binary:
//   pawclinic [--headless] [--seconds S] [--seed N] [--store PATH] [--content DIR]
//             [--launch SCREEN] [--script FILE] [--trace FILE] [--screenshot-dir DIR]
//             [--language CODE] [--validate] [--help] [--version]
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
    /// --fullscreen / --windowed: this run's window, over the saved choice.
    std::optional<bool> fullscreen;
    /// --language CODE: the texts' language this run (headless runs take it from here only).
    std::optional<std::string> language;
};

/// Parses argv; on a bad argument returns nullopt and sets `error` to one line.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();

/// Where the content folder is looked for, in order: the installed data folder found from
/// the binary's folder (`binaryDir`) by the relative path fixed at configure time, a
/// `content` folder next to the binary, then $PAWCLINIC_CONTENT.
std::vector<std::string> contentCandidates(const std::string& binaryDir);

/// The content folder: the option, else the first candidate that holds scenes; empty when
/// none does.
std::string resolveContentDir(const std::string& option, const std::string& binaryDir);

/// The folder of the running binary, ending in "/"; empty when it cannot be told.
std::string executableDir();

}  // namespace paw
