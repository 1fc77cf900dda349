// SPDX-License-Identifier: MIT
#pragma once
// Game state shared across components while a treatment screen runs: which
// screen's tool rules apply, what a tool last touched, where a persisting contact
// touched, a pause flag that blocks the back key, and a switchable debug log.
#include <string>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/physics/contact_point.h"

namespace paw::game {

class GameManager : public Component, public Singleton<GameManager> {
    PAW_CLASS(GameManager)
public:
    bool ShowDebugLogs = false;
    std::string currentScene;  // the tool rules in force; kept while menus run
    std::string currentItem;   // last spot or tool a contact reported; never cleared
    ContactPoint2D contact;    // first point of a persisting brush or sponge contact
    bool isGamePaused = false;

    /// Writes "GameManager >> " + message to the debug log when ShowDebugLogs is set.
    void LogDebug(const std::string& message);

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
};

}  // namespace paw::game
