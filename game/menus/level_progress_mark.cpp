// SPDX-License-Identifier: MIT
#include "game/menus/level_progress_mark.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Marks a level button as finished, next or still ahead by comparing its id with the stored
// LevelPlayed value. The comparison is made once, in start(), so progress saved later does not
// change a mark already on screen. Either mark may be left unset, and the other still works.
const ClassInfo& LevelProgressMark::staticClassInfo() {
    using L = LevelProgressMark;
    static const ClassInfo info = ClassInfo::of<L>("LevelProgressMark")
                                      .base<Component>()
                                      .field("levelId", &L::levelId)
                                      .field("doneMark", &L::doneMark)
                                      .field("nextGlow", &L::nextGlow);
    return info;
}

// LevelPlayed acts as a count of finished levels while ids start at 0. With a value of 3, levels 0
// to 2 are finished, 3 is next and 4 onwards are ahead; at 0, level 0 is next.
LevelProgressMark::Progress LevelProgressMark::progressOf(int levelId, int levelPlayed) {
    if (levelPlayed >= levelId + 1) return Progress::finished;
    return levelPlayed == levelId ? Progress::next : Progress::ahead;
}

void LevelProgressMark::start() {
    const Progress p = progressOf(levelId, Settings::get().getInt(keys::kLevelPlayed));
    if (doneMark) doneMark->setActive(p == Progress::finished);
    if (nextGlow) {
        nextGlow->setActive(p == Progress::next);
        if (p == Progress::next)
            world().service<TweenService>().scaleTo(*nextGlow, {1.12f, 1.12f, 1}, 0.7f, Ease::easeInOutSine, LoopType::pingPong);
    }
}

PAW_REGISTER_CLASS(LevelProgressMark)

}  // namespace paw::game
