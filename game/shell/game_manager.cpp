// SPDX-License-Identifier: MIT
#include "game/shell/game_manager.h"

#include "engine/core/log.h"

namespace paw::game {

// Logs its own lifecycle events, claims the shared instance in awake and clears the paused flag in
// start. LogDebug is the route for messages that ShowDebugLogs can silence; the lifecycle lines go
// straight to Log and ignore that flag.
const ClassInfo& GameManager::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<GameManager>("GameManager")
                                      .base<Component>()
                                      .field("ShowDebugLogs", &GameManager::ShowDebugLogs)
                                      .field("currentScene", &GameManager::currentScene)
                                      .handler("LogDebug", &GameManager::LogDebug);
    return info;
}

// The prefix is joined on inside the test, so a silenced message costs no string building here.
void GameManager::LogDebug(const std::string& message) {
    if (ShowDebugLogs) Log::debug("GameManager >> " + message);
}

void GameManager::awake() {
    Log::debug("Awake Called");
    claimInstance(this);
}

void GameManager::onEnable() { Log::debug("OnEnable Called"); }

void GameManager::start() {
    Log::debug("Start Called");
    isGamePaused = false;
}

void GameManager::onDisable() { Log::debug("OnDisable Called"); }

PAW_REGISTER_CLASS(GameManager)

}  // namespace paw::game
