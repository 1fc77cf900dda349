// SPDX-License-Identifier: MIT
#include "engine/runtime/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "engine/i18n/language.h"
#include "engine/runtime/script.h"

namespace fs = std::filesystem;

namespace paw {

// Turns the program's arguments into a RunOptions and finds the folder that holds the game's
// content. parseCommandLine walks the arguments once from left to right, hands the texts of
// --seconds and --seed to strict parsers that return nothing on bad input, and gives up at the
// first error with one line in `error`. Finding the content is a separate path: executableDir
// yields the binary's folder, and resolveContentDir takes such a folder and tries the places
// contentCandidates builds from it. No state is kept between calls; besides the arguments, the
// environment, /proc/self/exe and the folders on disk decide the results.
std::string usageText() {
    return "usage: pawclinic [options]\n"
           "  --headless            run without a window, as fast as possible (1/60 s frames)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --seed N              seed of the random source (default: drawn from the system\n"
           "                        and written to the trace)\n"
           "  --store PATH          settings store file (default $XDG_DATA_HOME/pawclinic/settings.db)\n"
           "  --content DIR         load scenes and templates from DIR\n"
           "  --launch SCREEN       start in the game scene on SCREEN (MAINMENU, CATVIEW, ...),\n"
           "                        or RACE for the race scene\n"
           "  --script FILE         play a JSON-lines script of pointer, drag, click, key, pad, screenshot, dump\n"
           "  --trace FILE          write what happened as JSON lines\n"
           "  --screenshot-dir DIR  write a PNG at every screen change\n"
           "  --validate            check every scene and template, then exit\n"
           "  --verbose             echo the debug log to stderr\n"
           "  --fullscreen          open full screen this time (F11 switches and is remembered)\n"
           "  --windowed            open in a window this time\n"
           "  --language CODE       show the texts in this language (en, de, es); a window\n"
           "                        otherwise takes the saved choice, then the locale\n"
           "                        (LC_ALL, LC_MESSAGES, LANG); headless runs stay English\n"
           "  --help, --version\n"
           "keys in the window:\n"
           "  Escape                back (on the menu: the quit popup)\n"
           "  F11                   full screen or window\n"
           "  M                     sound off or on\n"
           "  - and +               sound softer or louder\n"
           "The window, sound and language choices are kept in $XDG_CONFIG_HOME/pawclinic/desktop.json.\n";
}

namespace {

// A finite, non-negative number no larger than a day of game time ("nan", "inf" and values
// beyond a double are refused).
std::optional<double> parseSeconds(const std::string& text) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    const double s = std::strtod(text.c_str(), &end);
    // `end` still at the start means no number was found, as with empty text; a character left at
    // `end` means trailing text, as in "12s". The isfinite test is needed for "nan", which would
    // pass both range comparisons because each is false for it.
    if (end == text.c_str() || *end || errno == ERANGE || !std::isfinite(s) || s < 0 || s > kMaxScriptSeconds) return std::nullopt;
    return s;
}

// Decimal digits only: strtoull alone would take "-1" as 2^64-1 and "+7" or " 7" as 7.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    // The empty test is needed because all_of is true for an empty range. 2^64-1 has 20 digits, so
    // longer text is refused, even when the extra digits are leading zeros. Twenty digits can
    // still be too many: 18446744073709551616 gets past this line and is refused by the ERANGE
    // test below.
    if (text.empty() || text.size() > 20 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    errno = 0;
    const unsigned long long s = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return s;
}

}  // namespace

// Starts at 1 because args[0] is the program's own name. A repeated option overwrites the earlier
// one, so "--fullscreen --windowed" ends as windowed. --help and --version only set flags and
// parsing goes on, so a bad argument after them still fails the whole call.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop's own increment
        // then steps past it. The text is taken as it stands, even with leading dashes: "--store
        // --headless" makes "--headless" the store path. `a` was bound before `i` moves, so
        // messages still name the option.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--language") {
            auto v = value("a language code");
            if (!v) return std::nullopt;
            if (!i18n::validCode(*v)) {
                error = "--language needs a language code of two or three small letters (en, de, es), got \"" + *v + "\"";
                return std::nullopt;
            }
            o.language = *v;
        } else if (a == "--seconds") {
            auto v = value("a number of seconds");
            if (!v) return std::nullopt;
            const std::optional<double> s = parseSeconds(*v);
            if (!s) {
                // Cast to int because std::to_string writes a double with six decimals.
                error = "--seconds needs a number of seconds from 0 to " + std::to_string(int(kMaxScriptSeconds)) + ", got \"" + *v + "\"";
                return std::nullopt;
            }
            // "--seconds 0" sets the optional to 0, which stays distinct from the option being
            // left out.
            o.seconds = *s;
        } else if (a == "--seed") {
            auto v = value("an integer");
            if (!v) return std::nullopt;
            const std::optional<std::uint64_t> s = parseSeed(*v);
            if (!s) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.seed = *s;
        } else if (a == "--store" || a == "--content" || a == "--launch" || a == "--script" || a == "--trace" || a == "--screenshot-dir") {
            // These values are stored without a check here. The fields are plain strings, so an
            // empty value looks the same as the option not being given.
            auto v = value("a value");
            if (!v) return std::nullopt;
            if (a == "--store") o.store = *v;
            else if (a == "--content") o.content = *v;
            else if (a == "--launch") o.launch = *v;
            else if (a == "--script") o.script = *v;
            else if (a == "--trace") o.trace = *v;
            else o.screenshotDir = *v;
        } else {
            // Bare words end up here too, and so does "--seed=5": a value has to be an argument of
            // its own.
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

// Only builds the paths; whether they exist is for resolveContentDir to test. An empty binaryDir
// leaves out the first two, which would otherwise become paths relative to the working directory.
std::vector<std::string> contentCandidates(const std::string& binaryDir) {
    std::vector<std::string> out;
    if (!binaryDir.empty()) {
        const fs::path bin(binaryDir);
        // The installed data folder, at the same place relative to the binary as at
        // install time, so a staged or relocated install finds its own data.
        out.push_back((bin / PAW_DATA_FROM_BINARY / "content").lexically_normal().string());
        out.push_back((bin / "content").lexically_normal().string());  // a build or an unpacked folder
    }
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PAWCLINIC_CONTENT"); env && *env) out.emplace_back(env);
    return out;
}

// An explicit option is returned untested, so a wrong path is not quietly replaced by some other
// content folder.
std::string resolveContentDir(const std::string& option, const std::string& binaryDir) {
    if (!option.empty()) return option;
    const std::vector<std::string> candidates = contentCandidates(binaryDir);
    std::error_code ec;
    for (const std::string& c : candidates) {
        // Asking for the scenes subfolder passes over a `content` folder that holds something
        // else. With the error_code form, a path that cannot be examined counts as a no instead of
        // throwing, and the next candidate gets its turn.
        if (fs::is_directory(fs::path(c) / "scenes", ec)) return c;
    }
    return {};
}

std::string executableDir() {
    // The running binary's path from the kernel, kept up to its last slash (a folder
    // ending in "/"), read here rather than through SDL so a headless run needs no SDL.
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without reporting an error, so a result that fills the buffer may
    // be incomplete and is given up. It adds no terminating zero either, which is why the string
    // is cut to `n` next.
    if (n <= 0 || std::size_t(n) >= path.size()) return {};
    path.resize(std::size_t(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // Keeping the slash means a binary at "/pawclinic" gives "/", not the empty string that stands
    // for an unknown folder.
    path.resize(slash + 1);
    return path;
}

}  // namespace paw
