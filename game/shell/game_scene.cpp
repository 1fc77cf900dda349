#include "game/shell/game_scene.h"

namespace paw {

const std::vector<std::pair<std::string, game::GameScene>>* EnumNames<game::GameScene>::table() {
    using game::GameScene;
    static const std::vector<std::pair<std::string, GameScene>> t = {
        {"MAINMENU", GameScene::MAINMENU},       {"RECEPTIONView", GameScene::RECEPTIONView},
        {"CATVIEW", GameScene::CATVIEW},         {"DOGVIEW", GameScene::DOGVIEW},
        {"BUNNYVIEW", GameScene::BUNNYVIEW},     {"TIGERVIEW", GameScene::TIGERVIEW},
        {"PANDAVIEW", GameScene::PANDAVIEW},     {"CAREERCATVIEW", GameScene::CAREERCATVIEW},
        {"UNICORNVIEW", GameScene::UNICORNVIEW},
    };
    return &t;
}

namespace game {

const char* gameSceneName(GameScene scene) {
    for (auto& [name, value] : *EnumNames<GameScene>::table()) {
        if (value == scene) return name.c_str();
    }
    return "?";
}

std::optional<GameScene> gameSceneFromName(const std::string& name) {
    for (auto& [n, value] : *EnumNames<GameScene>::table()) {
        if (n == name) return value;
    }
    return std::nullopt;
}

}  // namespace game
}  // namespace paw
