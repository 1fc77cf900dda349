// SPDX-License-Identifier: MIT
#pragma once
// Two things every menu, panel and the race do on a press: show or hide an object (null
// does nothing), and play the button click (nothing without a sound manager).
#include "engine/core/game_object.h"
#include "game/shell/sound_manager.h"

namespace paw::game {

inline void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

inline void clickSound() {
    if (SoundManager* s = SoundManager::instance()) s->PlayButtonClickSound();
}

}  // namespace paw::game
