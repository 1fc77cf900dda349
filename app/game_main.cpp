// SPDX-License-Identifier: MIT
// The game itself, in a window or headless (see --help), loaded and started by the
// pawclinic launcher once its signal handlers are in place.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/window_library.h"
#include "engine/runtime/runner.h"
#include "engine/runtime/stop_signals.h"
#include "game/shell/game_scene.h"
#include "game/shell/navigation_manager.h"

extern "C" __attribute__((visibility("default"))) int pawclinic_main(int argc, char** argv, volatile std::sig_atomic_t* stopFlag) {
    // The launcher's handlers have recorded any signal so far in `stopFlag`; ours go on there.
    paw::useStopFlag(stopFlag);
    paw::installStopSignals();
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    auto options = paw::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    paw::Runner::GameHooks hooks;
    hooks.startScene = 0;   // the splash
    hooks.launchScene = 1;  // --launch goes straight to the game scene
    // RACE starts the race scene itself (with none of the game scene's singletons).
    if (options->launch == "RACE") hooks.launchScene = 2;
    hooks.applyLaunch = [](const std::string& name) {
        if (name == "RACE") return true;
        auto scene = paw::game::gameSceneFromName(name);
        if (!scene) return false;
        paw::game::NavigationManager::setLaunchOverride(*scene);
        return true;
    };
    paw::Runner runner(*options, args.empty() ? "pawclinic" : args[0], hooks);
    const int code = runner.run();
#ifndef PAW_FREE_BEFORE_EXIT
    // When a headless run returns, all it writes (trace, store) is written and closed. What
    // is left, the world, the content, the class tables and the threads reading templates
    // ahead, the end of the process frees at once; freeing it piece by piece would take
    // longer than a short script's whole run. A window's run (SDL, the sound device and the
    // sprite cache, once the window library is in) shuts down as it always has, and so do
    // sanitizer builds, whose leak check must see everything freed.
    if (options->headless && !paw::windowLibraryAsked()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
#endif
    return code;
}
