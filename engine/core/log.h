// SPDX-License-Identifier: MIT
#pragma once
// The engine's debug log. Lines go to the trace (kind "log") and, when echo is on,
// to stderr. The whole logger can be switched off (the ad front's log switch does).
#include <string>

namespace paw {

class Log {
public:
    static void debug(const std::string& text);
    static void warning(const std::string& text);  // always reaches stderr
    static void setEnabled(bool on);
    static bool enabled();
    static void setEcho(bool on);
};

}  // namespace paw
