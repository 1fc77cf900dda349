// SPDX-License-Identifier: MIT
#pragma once
// The tiger's bathroom (TIGERVIEW): the whole bath chain (bath_care.h). In career
// mode level 15 plays the teeth half and level 16 the bath half; in pet care and
// random mode the whole treatment ends on the level-complete panel; with no mode set,
// on the treatment card.
#include "game/animals/tiger/bath_care.h"

namespace paw::game {

class TigerView : public BathCare {
    PAW_CLASS(TigerView)
public:
    TigerView();
};

}  // namespace paw::game
