// SPDX-License-Identifier: MIT
#pragma once
// The screens of the game scene; the only argument of navigation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_traits.h"

namespace paw::game {

enum class GameScene : std::int32_t {
    MAINMENU = 0,
    RECEPTIONView = 1,
    CATVIEW = 2,
    DOGVIEW = 3,
    BUNNYVIEW = 4,
    TIGERVIEW = 5,
    PANDAVIEW = 6,
    CAREERCATVIEW = 7,
    UNICORNVIEW = 8,
};

const char* gameSceneName(GameScene scene);
std::optional<GameScene> gameSceneFromName(const std::string& name);

}  // namespace paw::game

namespace paw {
template <>
struct EnumNames<game::GameScene> {
    static const std::vector<std::pair<std::string, game::GameScene>>* table();
};
}  // namespace paw
