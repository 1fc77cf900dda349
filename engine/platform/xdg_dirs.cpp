// SPDX-License-Identifier: MIT
#include "engine/platform/xdg_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace paw {

std::filesystem::path xdgUserDir(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    // HOME can be unset, so the home folder recorded for the process's real user id is asked next;
    // with neither, the caller gets an empty path, not a relative one.
    if (!home || !*home) {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::filesystem::path(home) / fallbackUnderHome;
}

}  // namespace paw
