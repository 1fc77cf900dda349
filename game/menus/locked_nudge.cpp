// SPDX-License-Identifier: MIT
#include "game/menus/locked_nudge.h"

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

// Answers a press on a locked card in two parts: nudge does the visible work at once, and the
// routine hideHandLater takes the hand away afterwards. The counter defined here is static, so
// LockedNudge objects that point with the same hand can tell whose turn to hide it has come.
unsigned LockedNudge::handGeneration_ = 0;

const ClassInfo& LockedNudge::staticClassInfo() {
    using L = LockedNudge;
    static const ClassInfo info = ClassInfo::of<L>("LockedNudge")
                                      .base<Component>()
                                      .field("card", &L::card)
                                      .field("badge", &L::badge)
                                      .field("hand", &L::hand)
                                      .handler("nudge", &L::nudge);
    return info;
}

void LockedNudge::nudge() {
    GameObject* target = card ? card : gameObject();
    TweenService& tweens = world().service<TweenService>();
    if (tweens.isRunning(*target, TweenKind::shakePosition)) return;
    tweens.shakePosition(*target, {16, 5, 0}, kShakeSeconds, Ease::easeOutQuad);
    if (auto* sm = SoundManager::instance()) sm->PlayLockedSound();
    Trace::get().event("locked", {{"object", gameObject()->name()}});
    // The shake, sound and trace event are already done here, so a card with no visible badge
    // still reacts.
    if (!hand || !badge || !badge->activeInHierarchy()) return;
    const Vec3 at = badge->position();
    hand->setPosition({at.x + 10, at.y + kHandGap, at.z});
    hand->setActive(true);
    // A little poke down at the badge.
    tweens.punchPosition(*hand, {0, -28, 0}, 0.5f, Ease::linear, LoopType::none);
    startRoutine(hideHandLater(++handGeneration_));
}

Routine LockedNudge::hideHandLater(unsigned generation) {
    co_await wait(kHandSeconds);
    // A nudge numbered 4 at 0 s and another numbered 5 at 1 s leave the hand up until 2.5 s,
    // because at 1.5 s the first routine finds 5 and does nothing.
    if (hand && generation == handGeneration_) hand->setActive(false);
}

PAW_REGISTER_CLASS(LockedNudge)

}  // namespace paw::game
