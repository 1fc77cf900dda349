// SPDX-License-Identifier: MIT
#pragma once
// The cat's treatment screen (CATVIEW). In career mode it plays the one stretch
// chosen by "LevelPlayID" (0 rat trap, 1 leaves, 2 thorns, 3 rash, 4 food), with
// the earlier stretches cleared away before the screen shows; in pet care and
// random mode it plays all five and ends on the level-complete panel; with no mode
// set it ends on the treatment card. The food is the shell's feeding stretch (a
// plate of lockable eating items); a meat plate and a pizza plate are kept as
// further food routes for templates that wire them.
#include "game/animals/cat/cat_care.h"

namespace paw::game {

class CatView : public CatCare {
    PAW_CLASS(CatView)
public:
    GameObject* mouse = nullptr;  // hidden from career level 1 on
    GameObject* eatingItemsParent = nullptr;  // the "EatingItems" object dragged items ride on

    // The pizza plate.
    GameObject* eatingPlate = nullptr;
    GameObject* eatingItem = nullptr;  // the pizza (tag "pizza")

    CatView();

    void onCollisionWithBandage() override;
    void OnEndTouchWithEatingItems();

    // The meat and pizza routes.
    void eatingPlateComesInn();
    void OnCollisionWithPizza();
    void pizzaEating1();
    void pizzaEating2();
    void pizzaEating3();
    void pizzaPlateGoesout();

protected:
    void onFirstFrame() override;
    void ratTrapStretchDone() override;
    void leafStretchDone() override;

private:
    EatingRoute pizzaRoute() const;
    // What each stretch takes away, for the career levels after it.
    void mouseGone();
    void leavesGone();
    void thornsGone();
    void rashGone();
};

}  // namespace paw::game
