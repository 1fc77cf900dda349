#include "tests/support/run_game.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace paw::test {

std::vector<nlohmann::json> GameRun::events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& e : trace) {
        if (e.value("ev", "") == kind) out.push_back(e);
    }
    return out;
}

std::vector<std::string> GameRun::screens() const {
    std::vector<std::string> out;
    for (auto& e : events("screen")) out.push_back(e.value("name", ""));
    return out;
}

ScratchDir::ScratchDir() {
    std::string templ = (fs::temp_directory_path() / "pawtest-XXXXXX").string();
    path_ = mkdtemp(templ.data());
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name)) << text;
}

static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

GameRun runGame(const std::vector<std::string>& args, const ScratchDir& dir) {
    std::string cmd = "cd " + quote(dir.path()) + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + quote(PAW_BINARY);
    bool hasTrace = false;
    for (auto& a : args) {
        cmd += " " + quote(a);
        hasTrace = hasTrace || a == "--trace";
    }
    if (!hasTrace) cmd += " --trace " + quote(dir.file("trace.jsonl"));
    cmd += " 2>&1";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.output.append(buf.data(), n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir.file("trace.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    }
    return run;
}

}  // namespace paw::test
