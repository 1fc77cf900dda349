// SPDX-License-Identifier: MIT
#pragma once
// The second cat screen (CAREERCATVIEW): always the whole cat treatment, from the
// rat trap to a plate of meat, whatever the mode flags say; no level-complete
// panel, no coins, and the treatment card as its only ending. It is shown only
// where a screen value configured in the game scene names it.
#include "game/animals/cat/cat_care.h"

namespace paw::game {

class CareerCatView : public CatCare {
    PAW_CLASS(CareerCatView)
public:
    CareerCatView();

    void onCollisionWithBandage() override;
    void meatPlateComesInn();
    void toolsCompleted() override;

protected:
    void afterTrapStopped() override;
    void lastLeafIn() override;
};

}  // namespace paw::game
