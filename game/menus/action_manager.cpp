// SPDX-License-Identifier: MIT
#include "game/menus/action_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "game/treatment/animation_family.h"

namespace paw {
// Gives an object one idle animation, picked by actionType when the component starts. This table
// ties the enum's values to their names, and start() hands the scale, turn, shake and punch cases
// to the tween service, which then runs them unaided. The two blinks instead switch the scale
// between 0 and 1 and book their own next call through startTimer(). The three static functions
// act on a whole object tree.
const std::vector<std::pair<std::string, game::TweenActionType>>* EnumNames<game::TweenActionType>::table() {
    using T = game::TweenActionType;
    static const std::vector<std::pair<std::string, T>> t = {
        {"SCALE", T::SCALE},         {"ROTATE", T::ROTATE},         {"BLINKEYE", T::BLINKEYE},
        {"ROTATE360", T::ROTATE360}, {"ROTATE360FLIPY", T::ROTATE360FLIPY}, {"SHAKE", T::SHAKE},
        {"PUNCH", T::PUNCH},         {"BLINK", T::BLINK},           {"HALFSCALE", T::HALFSCALE},
        {"DOUBLESCALE", T::DOUBLESCALE}, {"STARANIMATION", T::STARANIMATION}, {"STARANIMATION1", T::STARANIMATION1},
    };
    return &t;
}
}  // namespace paw

namespace paw::game {

namespace {
constexpr float kTurn = 360.0f;
constexpr float kUnits = AnimatedScreen::kDesignUnitsPerCameraUnit;  // shake and punch amounts
}  // namespace

// The two step names are the strings startTimer() is given, so a rename has to be made in both
// places.
const ClassInfo& ActionManager::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<ActionManager>("ActionManager")
                                      .base<Component>()
                                      .field("actionType", &ActionManager::actionType)
                                      .step("BlinkEye", &ActionManager::BlinkEye)
                                      .step("Blink", &ActionManager::Blink);
    return info;
}

void ActionManager::start() {
    GameObject& o = *gameObject();
    TweenService& t = world().service<TweenService>();
    switch (actionType) {
        case TweenActionType::SCALE: t.scaleTo(o, {1.1f, 1.1f, 0}, 0.5f, Ease::easeInBounce, LoopType::pingPong); break;
        // A quarter turn: -0.25 * 360 = -90 degrees, swung there and back by pingPong.
        case TweenActionType::ROTATE: t.rotateBy(o, -0.25f * kTurn, 0.6f, Ease::easeInOutQuad, LoopType::pingPong); break;
        case TweenActionType::BLINKEYE: startTimer(0.1f, "BlinkEye"); break;
        case TweenActionType::ROTATE360: t.rotateBy(o, -1.0f * kTurn, 0.8f, Ease::linear, LoopType::loop); break;
        case TweenActionType::ROTATE360FLIPY: t.flipY(o, -1.0f * kTurn, 0.8f, Ease::linear, LoopType::loop); break;
        case TweenActionType::SHAKE: t.shakePosition(o, Vec3{2, 2, 2} * kUnits, 1.0f, Ease::easeInCubic, LoopType::pingPong); break;
        case TweenActionType::PUNCH: t.punchPosition(o, Vec3{0.25f, 0.25f, 0} * kUnits, 1.0f, Ease::easeInOutQuad, LoopType::loop); break;
        case TweenActionType::BLINK: startTimer(0.2f, "Blink"); break;
        case TweenActionType::HALFSCALE: t.scaleTo(o, {1.02f, 1.02f, 0}, 0.5f, kDefaultEase, LoopType::pingPong); break;
        case TweenActionType::DOUBLESCALE: t.scaleTo(o, {2.05f, 2.05f, 0}, 0.5f, Ease::easeInBounce, LoopType::pingPong); break;
        // Both STARANIMATION cases run once and stay at their end scale, 0.75 or 1.
        case TweenActionType::STARANIMATION: t.scaleTo(o, {0.75f, 0.75f, 0}, 0.5f, kDefaultEase, LoopType::none); break;
        case TweenActionType::STARANIMATION1: t.scaleTo(o, {1, 1, 0}, 0.5f, kDefaultEase, LoopType::none); break;
    }
}

void ActionManager::startTimer(float seconds, const char* step) {
    // A scale-to that changes nothing: a timer that runs, pauses and stops with the
    // object's other animations.
    TweenCompletion done;
    done.target = this;
    done.method = step;
    // The target is the scale of this moment, so a step sets its new scale before it starts the
    // timer; otherwise this tween could put the old one back.
    world().service<TweenService>().scaleTo(*gameObject(), gameObject()->localScale(), seconds, Ease::linear, LoopType::none, done);
}

// Shows the object for 0.1 s, then hides it for a random wait drawn from range(2, 4) seconds. An x
// scale of 0 is the only record of the hidden state, and showing writes scale 1, whatever scale
// the object had before.
void ActionManager::BlinkEye() {
    GameObject& o = *gameObject();
    if (o.localScale().x == 0) {
        o.setLocalScale({1, 1, 1});
        startTimer(0.1f, "BlinkEye");
    } else {
        o.setLocalScale({0, 0, 0});
        startTimer(static_cast<float>(world().random().range(2, 4)), "BlinkEye");
    }
}

// An even blink: 0.2 s shown and 0.2 s hidden, a full cycle of 0.4 s.
void ActionManager::Blink() {
    GameObject& o = *gameObject();
    o.setLocalScale(o.localScale().x == 0 ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
    startTimer(0.2f, "Blink");
}

// Visits an object before its children, depth first. A null root does nothing, which lets the
// three functions below take a null. The child list is read during the walk, so fn must not add or
// remove children.
static void forTree(GameObject* o, const std::function<void(GameObject&)>& fn) {
    if (!o) return;
    fn(*o);
    for (std::size_t i = 0; i < o->childCount(); ++i) forTree(o->child(i), fn);
}

void ActionManager::PauseAllInScene(GameObject* gameObject) {
    forTree(gameObject, [](GameObject& o) { o.world().service<TweenService>().pause(o); });
}

void ActionManager::ResumeAllInScene(GameObject* gameObject) {
    forTree(gameObject, [](GameObject& o) { o.world().service<TweenService>().resume(o); });
}

void ActionManager::StopAllInScene(GameObject* gameObject) {
    forTree(gameObject, [](GameObject& o) { o.world().service<TweenService>().stop(o); });
}

PAW_REGISTER_CLASS(ActionManager)

}  // namespace paw::game
