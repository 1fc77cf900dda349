// SPDX-License-Identifier: MIT
#include "game/shell/game_scene.h"

#include "game/shell/screen_registry.h"

namespace paw {

// Turns GameScene values into names and back through the screen registry. The name table is filled
// from the same rows on first use and then kept, so its pointer stays valid and an unknown name
// yields nullopt.
const std::vector<std::pair<std::string, game::GameScene>>* EnumNames<game::GameScene>::table() {
    static const std::vector<std::pair<std::string, game::GameScene>> t = [] {
        std::vector<std::pair<std::string, game::GameScene>> names;
        for (const game::ScreenEntry& e : game::screenRegistry()) names.emplace_back(e.name, e.scene);
        return names;
    }();
    return &t;
}

namespace game {

const char* gameSceneName(GameScene scene) { return screenEntry(scene).name; }

std::optional<GameScene> gameSceneFromName(const std::string& name) { return screenNamed(name); }

}  // namespace game
}  // namespace paw
