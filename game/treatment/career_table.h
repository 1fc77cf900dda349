// SPDX-License-Identifier: MIT
#pragma once
// The master career table: each of the 20 career levels is one stretch of one
// animal screen's chain. levelId (0..19) is the step id the level map writes to
// "LevelPlayID"; the position (1..20) is the level's place in the career order.
// endStep is where the level ends: a screen's stretch-ending step calls
// TreatmentScreen::careerLevelEnds with itself, and the row of that screen and step
// says which level it was. The level map reads the table too. Rows of screens still
// on kAwaitedScreens (game/shell/screen_registry.h) wait for their classes.
#include <array>

#include "game/shell/game_scene.h"

namespace paw::game {

struct CareerLevel {
    int position;      // levelPlayingID, 1..20
    int levelId;       // 0..19
    GameScene screen;
    const char* endStep;  // the step that ends the level
};

inline constexpr std::array<CareerLevel, 20> kCareerTable = {{
    {1, 19, GameScene::PANDAVIEW, "toolsCompleted"},
    {2, 0, GameScene::CATVIEW, "ratTrapGoesout"},
    {3, 5, GameScene::DOGVIEW, "popupClose"},
    {4, 10, GameScene::BUNNYVIEW, "eyeDropperGoesToStartPoint"},
    {5, 15, GameScene::TIGERVIEW, "mirrorGoesOut"},
    {6, 6, GameScene::DOGVIEW, "injectionGoesout"},
    {7, 14, GameScene::BUNNYVIEW, "toolsCompleted"},
    {8, 2, GameScene::CATVIEW, "CheckingTrayCollision"},
    {9, 12, GameScene::BUNNYVIEW, "closeGermsPopUp"},
    {10, 18, GameScene::PANDAVIEW, "medicineTrayGoesout"},
    {11, 1, GameScene::CATVIEW, "trashGoesout"},
    {12, 9, GameScene::DOGVIEW, "toolsCompleted"},
    {13, 16, GameScene::TIGERVIEW, "toolsCompleted"},
    {14, 4, GameScene::CATVIEW, "toolsCompleted"},
    {15, 11, GameScene::BUNNYVIEW, "injectionGoesout"},
    {16, 8, GameScene::DOGVIEW, "bandageBoxGoesout"},
    {17, 17, GameScene::PANDAVIEW, "bonesPopupClose"},
    {18, 13, GameScene::BUNNYVIEW, "bottleGoesOut"},
    {19, 7, GameScene::DOGVIEW, "medicineTrayGoesout"},
    {20, 3, GameScene::CATVIEW, "onCollisionWithBandage"},
}};

/// The career position of a level step id; 0 when the id is not a career level.
constexpr int careerPosition(int levelId) {
    for (const CareerLevel& l : kCareerTable) {
        if (l.levelId == levelId) return l.position;
    }
    return 0;
}

}  // namespace paw::game
