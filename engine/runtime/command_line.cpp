#include "engine/runtime/command_line.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace paw {

std::string usageText() {
    return "usage: pawclinic [options]\n"
           "  --headless            run without a window, as fast as possible (1/60 s frames)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --store PATH          settings store file (default $XDG_DATA_HOME/pawclinic/settings.db)\n"
           "  --content DIR         load scenes and templates from DIR\n"
           "  --launch SCREEN       start in the game scene on SCREEN (MAINMENU, CATVIEW, ...)\n"
           "  --script FILE         play a JSON-lines script of pointer, drag, click, key, screenshot, dump\n"
           "  --trace FILE          write what happened as JSON lines\n"
           "  --screenshot-dir DIR  write a PNG at every screen change\n"
           "  --validate            check every scene and template, then exit\n"
           "  --verbose             echo the debug log to stderr\n"
           "  --help, --version\n";
}

std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        else if (a == "--seconds") {
            auto v = value("a number of seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double s = std::strtod(v->c_str(), &end);
            if (end == v->c_str() || *end || s < 0) {
                error = "--seconds needs a non-negative number, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            auto v = value("an integer");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const unsigned long long s = std::strtoull(v->c_str(), &end, 10);
            if (end == v->c_str() || *end) {
                error = "--seed needs an integer, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--store" || a == "--content" || a == "--launch" || a == "--script" || a == "--trace" || a == "--screenshot-dir") {
            auto v = value("a value");
            if (!v) return std::nullopt;
            if (a == "--store") o.store = *v;
            else if (a == "--content") o.content = *v;
            else if (a == "--launch") o.launch = *v;
            else if (a == "--script") o.script = *v;
            else if (a == "--trace") o.trace = *v;
            else o.screenshotDir = *v;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

std::string resolveContentDir(const std::string& option, const std::string& argv0) {
    if (!option.empty()) return option;
    if (const char* env = std::getenv("PAWCLINIC_CONTENT"); env && *env) return env;
    std::error_code ec;
    if (fs::is_directory("content/scenes", ec)) return "content";
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (fs::is_directory(p / "content" / "scenes", ec)) return (p / "content").string();
    }
    return std::string(PAW_SOURCE_DIR) + "/content";
}

}  // namespace paw
