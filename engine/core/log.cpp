// SPDX-License-Identifier: MIT
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/trace.h"

namespace paw {
namespace {
// Both levels reach the trace as "log" events; these two process-wide flags gate debug() alone,
// echo counting only while logging is enabled, whereas warning() ignores both and tags its event
// with a level.
bool gEnabled = true;
bool gEcho = false;
}  // namespace

void Log::debug(const std::string& text) {
    if (!gEnabled) return;
    Trace::get().event("log", {{"text", text}});
    if (gEcho) std::fprintf(stderr, "%s\n", text.c_str());
}

void Log::warning(const std::string& text) {
    Trace::get().event("log", {{"text", text}, {"level", "warning"}});
    std::fprintf(stderr, "warning: %s\n", text.c_str());
}

void Log::setEnabled(bool on) { gEnabled = on; }
bool Log::enabled() { return gEnabled; }
void Log::setEcho(bool on) { gEcho = on; }

}  // namespace paw
