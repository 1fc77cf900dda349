// SPDX-License-Identifier: MIT
// pawclinic: starts the game. The launcher needs nothing but the C library (no C++
// library: plain arrays, no exceptions; the link keeps only what is used), so it runs
// within a millisecond of exec and puts the stop-signal handlers in place before the game's
// own library, SDL and the dozens of libraries they bring are loaded (which takes longer
// than a quick SIGTERM). A signal caught meanwhile is kept and honoured by the game.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine/runtime/stop_handler.h"

namespace {
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int signal) { gStopSignal = signal; }

/// The folder this binary is in ("." if it cannot be told), into `folder`.
void ownFolder(char (&folder)[PATH_MAX]) {
    const ssize_t n = readlink("/proc/self/exe", folder, sizeof folder - 1);
    char* slash = nullptr;
    if (n > 0) {
        folder[n] = '\0';
        slash = std::strrchr(folder, '/');
    }
    if (slash) *slash = '\0';
    else std::strcpy(folder, ".");
}

using GameMain = int (*)(int, char**, volatile std::sig_atomic_t*);
}  // namespace

int main(int argc, char** argv) {
    paw::installStopHandler(onStopSignal);
    char folder[PATH_MAX];
    ownFolder(folder);
    // The installed library, by the path from this binary fixed at configure time; else
    // one beside the binary (a build tree or an unpacked folder).
    const char* const relative[] = {"/" PAW_LIB_FROM_BINARY "/libpawclinic-game.so", "/libpawclinic-game.so"};
    void* game = nullptr;
    char errors[2 * (PATH_MAX + 256)] = "";
    for (const char* tail : relative) {
        char file[PATH_MAX + 64];
        std::snprintf(file, sizeof file, "%s%s", folder, tail);
        if ((game = dlopen(file, RTLD_LAZY | RTLD_LOCAL))) break;
        const std::size_t used = std::strlen(errors);
        std::snprintf(errors + used, sizeof errors - used, "\n  %s", dlerror());
    }
    if (!game) {
        std::fprintf(stderr, "error: the game's library could not be loaded:%s\n", errors);
        return 1;
    }
    auto run = reinterpret_cast<GameMain>(dlsym(game, "pawclinic_main"));
    if (!run) {
        std::fprintf(stderr, "error: the game's library has no entry point: %s\n", dlerror());
        return 1;
    }
    return run(argc, argv, &gStopSignal);
}
