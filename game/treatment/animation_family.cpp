// SPDX-License-Identifier: MIT
#include "game/treatment/animation_family.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace paw::game {

const ClassInfo& AnimatedScreen::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AnimatedScreen>("AnimatedScreen").base<Component>();
    return info;
}

// The target is the anchor's x and y as they stand at the call, so moving the anchor afterwards
// does not redirect a tween already requested. If either object is null, no tween is requested.
void AnimatedScreen::MoveAction(GameObject* object, GameObject* anchor, float time, Ease ease, LoopType loop) {
    if (!object || !anchor) return;
    world().service<TweenService>().moveTo(*object, anchor->position().xy(), time, ease, loop);
}

void AnimatedScreen::ScaleAction(GameObject* object, float s, float time, Ease ease, LoopType loop) {
    if (!object) return;
    world().service<TweenService>().scaleTo(*object, {s, s, 0}, time, ease, loop);
}

void AnimatedScreen::RotateAction(GameObject* object, float z, float time, Ease ease, LoopType loop) {
    if (!object) return;
    world().service<TweenService>().rotateTo(*object, z, time, ease, loop);
}

// The shake amount is held in camera units and converted here: 0.05 * 108 gives 5.4 design units
// on each axis.
void AnimatedScreen::ShakeAction(GameObject* object) {
    if (!object) return;
    world().service<TweenService>().shakePosition(*object, shakeAmount_ * kDesignUnitsPerCameraUnit, 1.0f, Ease::easeInCubic, LoopType::pingPong);
}

// The test comes before the subtraction: alpha 0.1 with value 0.25 ends at -0.15, and the next
// call changes nothing.
void AnimatedScreen::colorDecreases(Image* image, float value) {
    if (image && image->color.a > 0) image->color.a -= value;
}

// The rotations are requested in one pass and play side by side. An entry without an object is
// skipped by RotateAction.
void AnimatedScreen::animalFaceMovement(const std::vector<FaceMotion>& motions) {
    for (const FaceMotion& m : motions) RotateAction(m.object, m.degrees, m.seconds, Ease::linear, LoopType::pingPong);
}

void AnimatedScreen::FadeOutAction(Image* image) {
    if (image) startRoutine(fadeOut(image));
}
void AnimatedScreen::FillInAction(Image* image) {
    if (image) startRoutine(fillIn(image));
}
// The style is read at the call; changing it later does not affect a routine already running.
void AnimatedScreen::FillOutAction(Image* image) {
    if (!image) return;
    startRoutine(fillOutStyle_ == FillOutStyle::steps ? fillOutSteps(image) : fillOutOnce(image));
}
void AnimatedScreen::FillAction(Image* image) {
    if (image) startRoutine(fill(image, fillActionIncrement_));
}

// From alpha 1 this takes 34 steps, about 1.7 s. After 33 steps about 0.01 is left, so one more
// step runs and the alpha ends near -0.02.
Routine AnimatedScreen::fadeOut(Handle<Image> image) {
    while (image && image->color.a > 0) {
        image->color.a -= 0.03f;
        co_await wait(0.05f);
    }
}

// From empty, about five steps reach 1; the first is immediate and the others follow 0.2 s apart.
Routine AnimatedScreen::fillIn(Handle<Image> image) {
    while (image && image->fillAmount() < 1) {
        image->setFillAmount(image->fillAmount() + 0.2f);
        co_await wait(0.2f);
    }
}

Routine AnimatedScreen::fillOutSteps(Handle<Image> image) {
    while (image && image->fillAmount() > 0) {
        image->setFillAmount(image->fillAmount() - 0.2f);
        co_await wait(0.2f);
    }
}

// Each call takes off 0.35 at most once: a full image ends at 0.65, and emptying it further needs
// more calls. The handle is tested again after the wait, because the image may be gone by then.
Routine AnimatedScreen::fillOutOnce(Handle<Image> image) {
    if (image && image->fillAmount() > 0) {
        co_await wait(0.5f);
        if (image) image->setFillAmount(image->fillAmount() - 0.35f);
    }
}

// With the default increment of 0.006, an empty image needs about 167 steps, so at least 3.3 s.
Routine AnimatedScreen::fill(Handle<Image> image, float increment) {
    while (image && image->fillAmount() < 1) {
        image->setFillAmount(image->fillAmount() + increment);
        co_await wait(0.02f);
    }
}

}  // namespace paw::game
