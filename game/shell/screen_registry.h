// SPDX-License-Identifier: MIT
#pragma once
// The screens of the game scene in one table: each GameScene value with its name
// (what --launch and the trace say), the NavigationManager field that holds its
// template, the component class at the root of that template, and what the back key
// does while it runs. Navigation, --launch and the scene's field table read it here;
// adding a screen is adding its row.
#include <array>
#include <optional>
#include <string>

#include "game/shell/game_scene.h"

namespace paw {
struct TemplateRef;
}

namespace paw::game {

class NavigationManager;

enum class BackKey {
    ownScreen,        // the screen answers the key itself (the main menu's quit popup)
    toMainMenu,       // replace the screen by the main menu
    clearToMainMenu,  // empty the stack, then the main menu
    ignored,
};

struct ScreenEntry {
    GameScene scene;
    const char* name;           // "CATVIEW"
    const char* templateField;  // NavigationManager's field in the game scene
    TemplateRef NavigationManager::*templateRef;
    const char* screenClass;    // the component at the template's root
    BackKey back;
};

inline constexpr std::size_t kScreenCount = 9;

/// The screens whose classes are still to be built: their templates are placeholders
/// and their career rows wait for them. A screen comes off this list when its class
/// lands (the registry and career-table tests fail on a class that is on it and exists,
/// and on one that is off it and does not).
inline constexpr std::array<GameScene, 0> kAwaitedScreens{};  // every screen has its class
constexpr bool awaited(GameScene s) {
    for (GameScene a : kAwaitedScreens) {
        if (a == s) return true;
    }
    return false;
}

/// Every screen, in GameScene order.
const std::array<ScreenEntry, kScreenCount>& screenRegistry();
/// The row of a screen; every GameScene value has one.
const ScreenEntry& screenEntry(GameScene scene);
std::optional<GameScene> screenNamed(const std::string& name);

}  // namespace paw::game
