// SPDX-License-Identifier: MIT
#pragma once
// The animation family every screen uses: animation requests handed to the tween
// service, the alpha and fill routines, and the idle face motion. Screens derive
// from AnimatedScreen and set the few values in which the classes differ (shake
// amount, FillOut style, FillAction increment, their face motions).
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_service.h"

namespace paw::game {

/// How FillOutAction empties a fill: in 0.2 steps every 0.2 s (cat screens), or once
/// by 0.35 after 0.5 s (dog and bunny screens).
enum class FillOutStyle { steps, singleStep };

/// One idle rotation of animalFaceMovement: rotate-to `degrees` over `seconds`,
/// linear, ping-pong.
struct FaceMotion {
    GameObject* object;
    float degrees;
    float seconds;
};

class AnimatedScreen : public Component {
    PAW_CLASS(AnimatedScreen)
public:
    /// Units of the shake amount: requests are given in camera units (a screen is
    /// 10 units high), the world is measured in design units.
    static constexpr float kDesignUnitsPerCameraUnit = 108.0f;

protected:
    Vec3 shakeAmount_{0.05f, 0.05f, 0.05f};
    FillOutStyle fillOutStyle_ = FillOutStyle::steps;
    float fillActionIncrement_ = 0.006f;

    void MoveAction(GameObject* object, GameObject* anchor, float time, Ease ease, LoopType loop);
    void ScaleAction(GameObject* object, float s, float time, Ease ease, LoopType loop);
    void RotateAction(GameObject* object, float z, float time, Ease ease, LoopType loop);
    /// shake-position by the class's amount, 1 s, easeInCubic, pingPong.
    void ShakeAction(GameObject* object);
    /// Lowers the alpha by `value` while it is above 0 (it may end below 0).
    static void colorDecreases(Image* image, float value);
    /// Runs the face motions once.
    void animalFaceMovement(const std::vector<FaceMotion>& motions);

    /// Starts the routines on this component; the first iteration runs at once.
    void FadeOutAction(Image* image);
    void FillInAction(Image* image);
    void FillOutAction(Image* image);
    void FillAction(Image* image);

private:
    // The image may be destroyed while a routine waits (its object goes, the screen
    // stays): each iteration checks the handle and the routine ends when it is empty.
    Routine fadeOut(Handle<Image> image);
    Routine fillIn(Handle<Image> image);
    Routine fillOutSteps(Handle<Image> image);
    Routine fillOutOnce(Handle<Image> image);
    Routine fill(Handle<Image> image, float increment);
};

}  // namespace paw::game
