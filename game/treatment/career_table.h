#pragma once
// The master career table: each of the 20 career levels is one stretch of one
// animal screen's chain. levelId (0..19) is the step id the level map writes to
// "LevelPlayID"; the position (1..20) is the level's place in the career order.
#include <array>

namespace paw::game {

struct CareerLevel {
    int position;      // levelPlayingID, 1..20
    int levelId;       // 0..19
    const char* screen;
    const char* endStep;  // the step that ends the level
};

inline constexpr std::array<CareerLevel, 20> kCareerTable = {{
    {1, 19, "panda", "toolsCompleted"},
    {2, 0, "cat", "ratTrapGoesout"},
    {3, 5, "dog", "popupClose"},
    {4, 10, "bunny", "eyeDropperGoesToStartPoint"},
    {5, 15, "tiger", "mirrorGoesOut"},
    {6, 6, "dog", "injectionGoesout"},
    {7, 14, "bunny", "toolsCompleted"},
    {8, 2, "cat", "CheckingTrayCollision"},
    {9, 12, "bunny", "closeGermsPopUp"},
    {10, 18, "panda", "medicineTrayGoesout"},
    {11, 1, "cat", "trashGoesout"},
    {12, 9, "dog", "toolsCompleted"},
    {13, 16, "tiger", "toolsCompleted"},
    {14, 4, "cat", "toolsCompleted"},
    {15, 11, "bunny", "injectionGoesout"},
    {16, 8, "dog", "bandageBoxGoesout"},
    {17, 17, "panda", "bonesPopupClose"},
    {18, 13, "bunny", "bottleGoesOut"},
    {19, 7, "dog", "medicineTrayGoesout"},
    {20, 3, "cat", "onCollisionWithBandage"},
}};

/// The career position of a level step id; 0 when the id is not a career level.
constexpr int careerPosition(int levelId) {
    for (const CareerLevel& l : kCareerTable) {
        if (l.levelId == levelId) return l.position;
    }
    return 0;
}

}  // namespace paw::game
