// SPDX-License-Identifier: MIT
// pawclinic: starts the game. The launcher links nothing but the C library, so it runs
// within a millisecond of exec and puts the stop-signal handlers in place before the game's
// own library, SDL and the dozens of libraries they bring are loaded (which takes longer
// than a quick SIGTERM). A signal caught meanwhile is kept and honoured by the game.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <string>

#include "engine/runtime/stop_handler.h"

namespace {
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void onStopSignal(int signal) { gStopSignal = signal; }

std::string ownFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string p(path, std::size_t(n));
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

using GameMain = int (*)(int, char**, volatile std::sig_atomic_t*);
}  // namespace

int main(int argc, char** argv) {
    paw::installStopHandler(onStopSignal);
    const std::string folder = ownFolder();
    // The installed library, by the path from this binary fixed at configure time; else
    // one beside the binary (a build tree or an unpacked folder).
    const std::string candidates[] = {folder + "/" PAW_LIB_FROM_BINARY "/libpawclinic-game.so",
                                      folder + "/libpawclinic-game.so"};
    void* game = nullptr;
    std::string errors;
    for (const std::string& file : candidates) {
        if ((game = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL))) break;
        errors += std::string("\n  ") + dlerror();
    }
    if (!game) {
        std::fprintf(stderr, "error: the game's library could not be loaded:%s\n", errors.c_str());
        return 1;
    }
    auto run = reinterpret_cast<GameMain>(dlsym(game, "pawclinic_main"));
    if (!run) {
        std::fprintf(stderr, "error: the game's library has no entry point: %s\n", dlerror());
        return 1;
    }
    return run(argc, argv, &gStopSignal);
}
