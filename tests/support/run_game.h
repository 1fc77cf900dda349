#pragma once
// Runs the game binary as a player would start it, in a scratch folder, and reads
// back its trace.
#include <nlohmann/json.hpp>

#include <string>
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

/// Runs `pawclinic` with `args` (the trace goes to <dir>/trace.jsonl unless given).
GameRun runGame(const std::vector<std::string>& args, const ScratchDir& dir);

}  // namespace paw::test
