// pawclinic: the game, in a window or headless (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "engine/runtime/runner.h"
#include "engine/runtime/stop_signals.h"
#include "game/shell/game_scene.h"
#include "game/shell/navigation_manager.h"

int main(int argc, char** argv) {
    paw::installStopSignals();  // before anything slow: a signal during start-up is honoured too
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
    hooks.applyLaunch = [](const std::string& name) {
        auto scene = paw::game::gameSceneFromName(name);
        if (!scene) return false;
        paw::game::NavigationManager::setLaunchOverride(*scene);
        return true;
    };
    paw::Runner runner(*options, args.empty() ? "pawclinic" : args[0], hooks);
    return runner.run();
}
