// SPDX-License-Identifier: MIT
#include "engine/core/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace paw {

// An event becomes one JSON object stamped with the clock's time, or 0 without a clock. It goes to
// the file if one is open, then to memory, then to the listener. A failed write closes the file
// and keeps the reason, while the other two carry on.
Trace& Trace::get() {
    static Trace trace;
    return trace;
}

namespace {
std::string lastSystemError() { return errno ? std::strerror(errno) : "write failed"; }
}  // namespace

bool Trace::open(const std::string& path) {
    close();
    error_.clear();
    if (path.empty()) return true;
    errno = 0;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_.is_open()) error_ = lastSystemError();
    return out_.is_open();
}

void Trace::close() {
    if (out_.is_open()) out_.close();
}

void Trace::event(const std::string& kind, nlohmann::json fields) {
    if (!enabled_) return;
    nlohmann::json line = nlohmann::json::object();
    // Millisecond precision keeps traces readable and identical between runs.
    const double t = clock_ ? clock_() : 0.0;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["ev"] = kind;
    for (auto& [k, v] : fields.items()) line[k] = v;
    if (out_.is_open()) {
        errno = 0;
        out_ << line.dump() << '\n' << std::flush;
        if (!out_) {
            error_ = lastSystemError();
            out_.close();
        }
    }
    // At 20000 held events the oldest 10000 go at once, so the costly shift of the vector's front
    // comes once per 10000 events.
    if (recent_.size() >= kMemoryLimit) recent_.erase(recent_.begin(), recent_.begin() + kMemoryLimit / 2);
    recent_.push_back(std::move(line));
    if (listener_) listener_(recent_.back());
}

}  // namespace paw
