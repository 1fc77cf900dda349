// SPDX-License-Identifier: MIT
// Programs that link the window library's code in (tests, benchmarks, fuzzers) use it
// directly; only the game's library loads it.
#include "engine/platform/window_library.h"

namespace paw {

const WindowLibrary* windowLibrary(std::string& why) {
    why.clear();
    return &linkedWindowLibrary();
}

}  // namespace paw
