// SPDX-License-Identifier: MIT
#pragma once
// A never-ending idle animation of a button or decoration: a pulse, a wobble, a
// spin, a flip, a shake, a punch or a blink, started once when the component
// first starts. Screens only switch the component on or off.
#include "engine/core/component.h"

namespace paw::game {

enum class TweenActionType {
    SCALE = 0,
    ROTATE = 1,
    BLINKEYE = 2,
    ROTATE360 = 3,
    ROTATE360FLIPY = 4,
    SHAKE = 5,
    PUNCH = 6,
    BLINK = 7,
    HALFSCALE = 8,
    DOUBLESCALE = 9,
    STARANIMATION = 10,
    STARANIMATION1 = 11,
};

class ActionManager : public Component {
    PAW_CLASS(ActionManager)
public:
    TweenActionType actionType = TweenActionType::SCALE;

    /// Pause, resume or stop every animation on the object and its children.
    static void PauseAllInScene(GameObject* gameObject);
    static void ResumeAllInScene(GameObject* gameObject);
    static void StopAllInScene(GameObject* gameObject);

    void start() override;

private:
    void BlinkEye();
    void Blink();
    void startTimer(float seconds, const char* step);
};

}  // namespace paw::game

namespace paw {
template <>
struct EnumNames<game::TweenActionType> {
    static const std::vector<std::pair<std::string, game::TweenActionType>>* table();
};
}  // namespace paw
