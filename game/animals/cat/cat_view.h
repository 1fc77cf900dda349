#pragma once
// The cat's treatment screen (CATVIEW). In career mode it plays the one stretch
// chosen by "LevelPlayID" (0 rat trap, 1 leaves, 2 thorns, 3 rash, 4 food), with
// the earlier stretches cleared away before the screen shows; in pet care and
// random mode it plays all five and ends on the level-complete panel; with no mode
// set it ends on the treatment card. The food is a plate of lockable eating items;
// a meat plate and a pizza plate are kept as further food routes for templates
// that wire them.
#include "game/animals/cat/cat_care.h"

namespace paw::game {

class CatView : public CatCare {
    PAW_CLASS(CatView)
public:
    GameObject* sideTableStartPoint = nullptr;
    GameObject* catMouthEndPoint = nullptr;
    GameObject* mouse = nullptr;  // hidden from career level 1 on

    // The plate of eating items.
    ToolStretch itemPlate;  // itemPlate, itemStartPoint, itemEndPoint
    GameObject* eatingHand = nullptr;
    GameObject* eatingHandEndPoint = nullptr;
    GameObject* eatingItemsParent = nullptr;  // the "EatingItems" object dragged items ride on

    // The pizza plate.
    GameObject* eatingPlate = nullptr;
    GameObject* eatingItem = nullptr;  // the pizza (tag "pizza")

    CatView();

    void onCollisionWithBandage() override;

    // Stretch 4: the eating items.
    void eatingItemsComesInn();
    void eatingItemHand();
    void OnCollisionWithEatingItems(GameObject* item);
    void OnEndTouchWithEatingItems();
    void eatingItemGoesBack();

    // The meat and pizza routes.
    void eatingPlateComesInn();
    void OnCollisionWithPizza();
    void pizzaEating1();
    void pizzaEating2();
    void pizzaEating3();
    void pizzaPlateGoesout();

protected:
    void onFirstFrame() override;
    void pickFirstTool() override;
    void ratTrapStretchDone() override;
    void leafStretchDone() override;
    void thornStretchDone() override;

private:
    EatingRoute pizzaRoute() const;
    /// Hides or disables what the stretches before the chosen career level removed.
    void preClear(int levelPlayID);
    void sideTableGoesBack();
};

}  // namespace paw::game
