// SPDX-License-Identifier: MIT
// The window library's one exported symbol: the game's library asks for the table of
// functions that need SDL (engine/platform/window_library.h) when it first needs one.
#include <cstddef>
#include <cstring>

#include "engine/platform/window_library.h"

/// The table, or null for a caller of another version or table layout.
extern "C" __attribute__((visibility("default"))) const paw::WindowLibrary* pawclinic_window_library(const char* version,
                                                                                                   std::size_t tableSize) {
    if (!version || std::strcmp(version, paw::kWindowLibraryVersion) != 0 || tableSize != sizeof(paw::WindowLibrary))
        return nullptr;
    return &paw::linkedWindowLibrary();
}
