// SPDX-License-Identifier: MIT
#pragma once
// A career level's place on the map says how far the player is: a finished level
// (career progress past it) wears its star, and the next level to play glows and
// pulses. It reads the progress once, when the map is built, like the lock does.
#include "engine/core/component.h"

namespace paw::game {

class LevelProgressMark : public Component {
    PAW_CLASS(LevelProgressMark)
public:
    int levelId = 0;                 // the level's place on the map, from 0
    GameObject* doneMark = nullptr;  // shown once the level is finished
    GameObject* nextGlow = nullptr;  // shown, pulsing, on the next level to play

    enum class Progress { finished, next, ahead };
    /// Where a level stands for the "LevelPlayed" career position: a level at place L
    /// reports position L + 1 when it is completed.
    static Progress progressOf(int levelId, int levelPlayed);

    void start() override;
};

}  // namespace paw::game
