// SPDX-License-Identifier: MIT
#include "tests/support/run_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace paw::test {

// Runs the built game as a child process and gathers its exit code, output and JSON-lines trace.
// runGame goes through a shell and blocks until the game ends; GameProcess forks and returns at
// once, so a test can wait for a trace text or a signal handler and then collect the result with
// wait. Both work in a scratch folder that must outlive the run. The parsed trace keeps its order,
// and events and screens filter it.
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
    // mkdtemp replaces the X's in place and creates the folder, so it needs a writable string.
    path_ = mkdtemp(templ.data());
}

ScratchDir::~ScratchDir() {
    // With an error code, remove_all reports file system errors without throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(file(name)) << text;
}

// A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote
// and opens them again: it's becomes 'it'\''s'.
static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

static bool has(const std::vector<std::string>& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

ShellRun runShell(const std::string& command) {
    ShellRun run;
    // The redirection binds to the last command of a chain, which in runGame is the game itself.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.output.append(buf.data(), n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// The cache folder of a test's runs: the one the test runner gives, else the build tree's.
static std::string testCacheHome() {
    // A relative path is passed over: the game runs from the scratch folder, where it would lead
    // somewhere else.
    const char* given = std::getenv("XDG_CACHE_HOME");
    return given && given[0] == '/' ? given : std::string(PAW_BUILD_DIR) + "/test-cache";
}

GameRun runGame(const std::vector<std::string>& args, const ScratchDir& dir, Seed seed, const RunEnv& env) {
    std::string cmd = "cd " + quote(dir.path()) + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME=" + quote(testCacheHome());
    // These come after the defaults, so a variable named again here wins.
    for (auto& [name, value] : env) cmd += " " + name + "=" + quote(value);
    cmd += " " + quote(PAW_BINARY);
    for (auto& a : args) cmd += " " + quote(a);
    if (!has(args, "--trace")) cmd += " --trace " + quote(dir.file("trace.jsonl"));
    if (seed == Seed::fixed && !has(args, "--seed")) cmd += " --seed 1";
    GameRun run;
    ShellRun shell = runShell(cmd);
    run.exitCode = shell.exitCode;
    run.output = std::move(shell.output);
    std::ifstream in(dir.file("trace.jsonl"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    }
    return run;
}

namespace {
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const ScratchDir& dir, const std::string& name, Seed seed)
    : out_(dir.file(name + ".out")), trace_(dir.file(name + ".jsonl")) {
    std::vector<std::string> argv = {PAW_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back("--trace");
    argv.push_back(trace_);
    if (seed == Seed::fixed && !has(args, "--seed")) argv.insert(argv.end(), {"--seed", "1"});
    // The pointers lead into argv's strings, so argv must not change from here on. execv needs the
    // closing null.
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string cacheHome = testCacheHome();
    pid_ = fork();
    if (pid_ == 0) {
        // The file is opened before chdir, so its path is resolved from the test's own working
        // folder.
        const int fd = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit leaves the child without running the exit handlers or flushing the buffers copied
        // from the test. 126 means the setup failed, 127 that the game could not be started.
        if (fd < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
        execv(raw[0], raw.data());
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    // Once wait has collected the process, pid_ is -1; its old number could by then belong to
    // another process.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::waitForTrace(const std::string& text, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // The whole file is searched each time, so a text written before the call counts as well.
        if (readAll(trace_).find(text) != std::string::npos) return true;
        // Zeroed because waitid also returns 0 when nothing has ended, and then only si_pid tells
        // the two apart. WNOWAIT keeps the exit status for wait.
        siginfo_t info{};  // ended (left to wait() to collect)?
        if (pid_ <= 0 || (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Lets a test hold a signal back until the game has a handler for it; sent earlier, it would meet
// the default action.
bool GameProcess::waitForHandler(int signal, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::string status = "/proc/" + std::to_string(pid_) + "/status";
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(status);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("SigCgt:", 0) != 0) continue;
            const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
            // Signal n is bit n - 1 of the hexadecimal mask: SIGTERM, 15, is bit 14, or 0x4000.
            if (caught & (1ull << (signal - 1))) return true;
        }
        // A status file that could not be opened fails without reaching its end, while one read
        // through has eof set.
        if (!in.eof() && !in) return false;  // the process is gone
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

// When time runs out the process keeps running: the exit code stays at its initial value, the
// output and trace hold what was written so far, and the destructor still ends it.
GameRun GameProcess::wait(double seconds) {
    GameRun run;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == pid_) {
        // A death by signal is given the way shells do: SIGKILL, 9, becomes 137.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
    }
    run.output = readAll(out_);
    std::ifstream in(trace_);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    }
    return run;
}

}  // namespace paw::test
