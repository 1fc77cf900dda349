// SPDX-License-Identifier: MIT
#pragma once
// Runs the game: loads content, the settings store and the first scene, then
// steps frames — fixed 1/60 s as fast as possible when headless, real time in a
// window — while playing a script, writing the trace and taking screenshots.
// A stop signal (stop_signals.h, installed first thing by main) ends the loop cleanly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/command_line.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"

namespace paw {

class AudioDevice;
class BackgroundContentCheck;
class Frontend;
class World;

class Runner {
public:
    /// What the game adds to the engine: how a --launch name is applied (false when
    /// the name is unknown) and which scene a plain start and a launch begin in.
    struct GameHooks {
        std::function<bool(const std::string& screen)> applyLaunch;
        int startScene = 0;
        int launchScene = 1;
    };

    Runner(RunOptions options, std::string argv0, GameHooks hooks);
    ~Runner();
    /// Returns the process exit code.
    int run();

private:
    RunOptions options_;
    std::string argv0_;
    GameHooks hooks_;
    std::string contentDir_;
    std::unique_ptr<BackgroundContentCheck> contentCheck_;
    std::unique_ptr<AudioDevice> audio_;  // outlives the world: sources talk to it as they go
    std::unique_ptr<World> world_;
    std::unique_ptr<Frontend> frontend_;
    std::vector<ScriptAction> script_;
    std::unique_ptr<ScriptPlayer> player_;
    bool quit_ = false;
    bool screenChanged_ = false;
    bool frameNoteDue_ = false;  // a first frame of a screen has yet to be shown
    int screenshotCount_ = 0;
    long framesPresented_ = 0;
    bool shownFrame_ = false;  // a frame has been drawn on screen
    std::string lastScreen_;


    int validate();
    void dumpTree(const std::string& file);
    void takeScreenshot(const std::string& file);
    void noteFrameTime();
};

}  // namespace paw
