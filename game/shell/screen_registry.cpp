// SPDX-License-Identifier: MIT
#include "game/shell/screen_registry.h"

#include "game/shell/navigation_manager.h"

namespace paw::game {

// Holds the single table of screens and the two lookups over it, by value and by name. Both scan
// the rows in order and stop at the first match, so they rely on unique values and names.
const std::array<ScreenEntry, kScreenCount>& screenRegistry() {
    using N = NavigationManager;
    // Built on the first call, so code running during static initialisation can read it too. The
    // member pointers name a field without needing a NavigationManager; templateFor applies them
    // to a live one.
    static const std::array<ScreenEntry, kScreenCount> table = {{
        {GameScene::MAINMENU, "MAINMENU", "mainMenu", &N::mainMenu, "MainView", BackKey::ownScreen},
        {GameScene::RECEPTIONView, "RECEPTIONView", "receptionView", &N::receptionView, "ReceptionView", BackKey::clearToMainMenu},
        {GameScene::CATVIEW, "CATVIEW", "catView", &N::catView, "CatView", BackKey::toMainMenu},
        {GameScene::DOGVIEW, "DOGVIEW", "dogView", &N::dogView, "DogView", BackKey::toMainMenu},
        {GameScene::BUNNYVIEW, "BUNNYVIEW", "bunnyView", &N::bunnyView, "BunnyView", BackKey::toMainMenu},
        {GameScene::TIGERVIEW, "TIGERVIEW", "tigerView", &N::tigerView, "TigerView", BackKey::toMainMenu},
        {GameScene::PANDAVIEW, "PANDAVIEW", "pandaView", &N::pandaView, "PandaView", BackKey::toMainMenu},
        {GameScene::CAREERCATVIEW, "CAREERCATVIEW", "careerCatView", &N::careerCatView, "CareerCatView", BackKey::ignored},
        {GameScene::UNICORNVIEW, "UNICORNVIEW", "unicornView", &N::unicornView, "UniCornView", BackKey::ignored},
    }};
    return table;
}

const ScreenEntry& screenEntry(GameScene scene) {
    for (const ScreenEntry& e : screenRegistry()) {
        if (e.scene == scene) return e;
    }
    return screenRegistry()[0];  // unreachable: every value has a row (checked by the tests)
}

std::optional<GameScene> screenNamed(const std::string& name) {
    for (const ScreenEntry& e : screenRegistry()) {
        // Compares the text exactly, case included: "CATVIEW" finds its row, while the class name
        // "CatView" gives nullopt.
        if (name == e.name) return e.scene;
    }
    return std::nullopt;
}

}  // namespace paw::game
