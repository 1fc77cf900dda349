// SPDX-License-Identifier: MIT
#pragma once
// The run trace: JSON lines of what happened, {"t": game seconds, "ev": kind, ...}.
// Tests assert on it; a bug report is a script plus a trace.
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace paw {

class Trace {
public:
    static Trace& get();

    /// Starts writing to `path` (truncated). An empty path keeps the trace in memory only.
    /// False (with error() saying why) when the file cannot be opened.
    bool open(const std::string& path);
    void close();
    /// Why the trace file could not be written (empty while it can). After the first failed
    /// write the file is closed and events stay in memory only.
    const std::string& error() const { return error_; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    /// Records one event; `fields` must be a JSON object.
    void event(const std::string& kind, nlohmann::json fields = nlohmann::json::object());

    /// Events kept in memory (the last `kMemoryLimit`), for tests that run in-process.
    const std::vector<nlohmann::json>& recent() const { return recent_; }
    void clearRecent() { recent_.clear(); }
    void setEnabled(bool on) { enabled_ = on; }
    /// Called with every event as it is recorded (the runner watches for screens).
    void setListener(std::function<void(const nlohmann::json&)> listener) { listener_ = std::move(listener); }

private:
    static constexpr std::size_t kMemoryLimit = 20000;
    std::ofstream out_;
    std::string error_;
    std::function<double()> clock_;
    std::vector<nlohmann::json> recent_;
    bool enabled_ = true;
    std::function<void(const nlohmann::json&)> listener_;
};

}  // namespace paw
