// SPDX-License-Identifier: MIT
#pragma once
// Runs the game binary as a player would start it, in a scratch folder, and reads
// back its trace.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace paw::test {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
    std::vector<nlohmann::json> trace;

    /// Events of one kind, in order.
    std::vector<nlohmann::json> events(const std::string& kind) const;
    /// Names of the screens shown, in order.
    std::vector<std::string> screens() const;
};

/// What a shell command wrote (stdout and stderr together) and its exit code.
struct ShellRun {
    int exitCode = -1;
    std::string output;
};
/// Runs `command` through the shell, its stderr joined to its stdout, and waits for it.
ShellRun runShell(const std::string& command);

/// A fresh scratch folder under the system temp dir, removed by its destructor.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

/// Where a run's random source starts: seed 1 unless the arguments give --seed (so a test's run
/// is the same every time), or the system's entropy as a player's run without --seed.
enum class Seed { fixed, system };

/// Variables set for one run, over the test's own environment.
using RunEnv = std::vector<std::pair<std::string, std::string>>;

/// Runs `pawclinic` with `args` (the trace goes to <dir>/trace.jsonl unless given). The
/// run's cache folder (sprites, the note of checked content) is the test's
/// XDG_CACHE_HOME, else the build tree's test-cache: never the user's own.
GameRun runGame(const std::vector<std::string>& args, const ScratchDir& dir, Seed seed = Seed::fixed, const RunEnv& env = {});

/// The game running in the background, for signals and for instances side by side. Its output
/// goes to <dir>/<name>.out and its trace to <dir>/<name>.jsonl.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const ScratchDir& dir, const std::string& name = "game", Seed seed = Seed::fixed);
    ~GameProcess();  ///< kills the process if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    int pid() const { return pid_; }
    /// Polls the trace until it holds `text`; false after `seconds` (or when the process ended).
    bool waitForTrace(const std::string& text, double seconds) const;
    /// Polls the process until it catches `signal` (its handler is installed); false after
    /// `seconds` or when the process ended. Before that moment the signal's default action
    /// applies, which no code of the game can change (the dynamic loader is still at work).
    bool waitForHandler(int signal, double seconds) const;
    /// Waits for the process to end, at most `seconds` (then kills it: exitCode -1). A process
    /// ended by a signal gives 128 + the signal, as a shell would.
    GameRun wait(double seconds = 60);

private:
    int pid_ = -1;
    std::string out_, trace_;
};

}  // namespace paw::test
