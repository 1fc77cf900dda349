// SPDX-License-Identifier: MIT
#pragma once
// The user's base folders as the XDG rules give them: the variable when it holds an
// absolute path (relative values are invalid and ignored), else the fallback under home.
#include <filesystem>

namespace paw {

/// e.g. xdgUserDir("XDG_CONFIG_HOME", ".config") is ~/.config unless the variable says
/// otherwise; empty when there is no home folder to fall back on.
std::filesystem::path xdgUserDir(const char* variable, const char* fallbackUnderHome);

}  // namespace paw
