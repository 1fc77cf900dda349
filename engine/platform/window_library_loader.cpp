// SPDX-License-Identifier: MIT
// The window library, loaded from beside the game's own library on first need.
#include <dlfcn.h>

#include <cstddef>
#include <string>

#include "engine/platform/window_library.h"

namespace paw {
namespace {

struct Loaded {
    const WindowLibrary* table = nullptr;
    std::string why;
};

/// The folder of the shared object this code is in, with a trailing slash.
std::string ownFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&windowLibrary), &info) || !info.dli_fname) return {};
    const std::string self = info.dli_fname;
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1);
}

/// dlerror's text without the file name it starts with (the message names it once).
std::string reasonWithout(const std::string& file, const char* error) {
    std::string text = error ? error : "unknown error";
    if (text.rfind(file + ": ", 0) == 0) text.erase(0, file.size() + 2);
    return text;
}

Loaded load() {
    Loaded l;
    const std::string file = ownFolder() + kWindowLibraryFile;
    const std::string failed = "the window library " + file + " could not be loaded: ";
    // Every symbol is bound now, so a library that lacks one is refused here, by name,
    // instead of failing at the first call that needs it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        l.why = failed + reasonWithout(file, dlerror());
        return l;
    }
    using Entry = const WindowLibrary* (*)(const char*, std::size_t);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "pawclinic_window_library"));
    if (!entry) {
        l.why = failed + "it has no entry point";
        return l;
    }
    l.table = entry(kWindowLibraryVersion, sizeof(WindowLibrary));
    if (!l.table) l.why = failed + "it is of another version than the game (" + kWindowLibraryVersion + ")";
    // The library stays loaded for the life of the process: what it made (a window, a
    // sound device) may be in use until exit.
    return l;
}

}  // namespace

const WindowLibrary* windowLibrary(std::string& why) {
    static const Loaded loaded = load();
    why = loaded.why;
    return loaded.table;
}

}  // namespace paw
