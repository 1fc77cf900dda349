// SPDX-License-Identifier: MIT
#include "game/animals/cat/cat_view.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/treatment/screen_helpers.h"

namespace paw::game {

// Adds the cat screen's own parts to CatCare's shared chain: the table that ties field, step and
// handler names to members, the shell settings, and the bodies of the joints CatCare leaves open.
// The constructor gives each career level its first step and, for the first four, a method that
// clears what that stretch removes. Contact with the bandage ends the shared chain and schedules
// the shell's feeding stretch. The meat and pizza plates go through CatCare's common eating code
// instead.
const ClassInfo& CatView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<CatView>("CatView").base<CatCare>();
        TreatmentScreen::feedingTable(b, "catMouthEndPoint");
        return static_cast<ClassInfo>(b.require("sideTableStartPoint", &CatView::sideTable, &ToolStretch::startPoint)
                                      .field(PAW_NAMED(CatView, mouse))
                                      .field(PAW_NAMED(CatView, eatingItemsParent))
                                      .field(PAW_NAMED(CatView, eatingPlate))
                                      .field(PAW_NAMED(CatView, eatingItem))
                                      .step(PAW_NAMED(CatView, eatingPlateComesInn))
                                      .step(PAW_NAMED(CatView, pizzaEating1))
                                      .step(PAW_NAMED(CatView, pizzaEating2))
                                      .step(PAW_NAMED(CatView, pizzaEating3))
                                      .step(PAW_NAMED(CatView, pizzaPlateGoesout))
                                      .handler(PAW_NAMED(CatView, OnEndTouchWithEatingItems))
                                      .handler(PAW_NAMED(CatView, OnCollisionWithPizza)));
    }();
    return info;
}

// The last value of an entry clears what that entry's own stretch removes, for the levels after
// it: level 2 needs mouseGone and leavesGone, but not thornsGone, since its thorns are still to be
// pulled. The table is static, so it outlives the constructor.
CatView::CatView() {
    shell_.scene = GameScene::CATVIEW;
    shell_.animalPlayedRule = std::make_pair(0, 1);
    shell_.awardsWriteAnimalKey = true;
    // The career levels, in the order of the cat's stretches; a level starts with what the
    // stretches before it took away already gone. The food level starts without the cart.
    static const std::array<CareerEntry, 5> entries = {{
        {0, asStep(&CatCare::ratTrapComesInn), false, asStep(&CatView::mouseGone)},
        {1, asStep(&CatCare::trashComesInn), true, asStep(&CatView::leavesGone)},
        {2, asStep(&CatCare::tweekerComesInn), false, asStep(&CatView::thornsGone)},
        {3, asStep(&CatCare::rashRemoverComesInn), false, asStep(&CatView::rashGone)},
        {4, asStep(&CatView::eatingItemsComesInn), true, nullptr},
    }};
    shell_.careerEntries = entries;
}

// --- entry -------------------------------------------------------------------------------

void CatView::onFirstFrame() { Log::debug(std::to_string(levelPlayID())); }

void CatView::mouseGone() { show(mouse, false); }

void CatView::leavesGone() {
    for (GameObject* leaf : {leaf1, leaf2, leaf3, leaf4, leaf5, leaf6, leaf7, leaf8}) show(leaf, false);
}

void CatView::thornsGone() {
    for (Image* mark : {thornRash1, thornRash2, thornRash3, thornRash4, thornRash5}) enableImage(mark, false);
    for (GameObject* thorn : WoodWounds) show(thorn, false);
}

// The rash stretch ends with the bandage on, so besides hiding the rash this has to switch the
// bandage's picture on.
void CatView::rashGone() {
    for (Image* img : {rash1, rash2, rash3, rash4, rashgerm1, rashgerm2, rashgerm3}) enableImage(img, false);
    if (taleBandage) enableImage(taleBandage->getComponent<Image>(), true);  // the tail is bandaged
}

// --- stretch ends ---------------------------------------------------------------------------

void CatView::ratTrapStretchDone() { Log::debug("Level1 Done"); }

void CatView::leafStretchDone() { Log::debug("Level2 Done"); }

// The member pointer names CatCare's pure virtual; calling through it still dispatches to this
// override.
void CatView::onCollisionWithBandage() {
    hideHint(bandageHand);
    toolGoesOut(sideTable, 0.5f, Ease::easeInBounce);
    invoke(&CatView::eatingItemsComesInn, 0.5f);
    Log::debug("Level4 Done");
    careerLevelEnds(&CatCare::onCollisionWithBandage);
}

void CatView::OnEndTouchWithEatingItems() { Log::debug("I am Touch End"); }

// --- the meat and pizza routes ---------------------------------------------------------------

void CatView::eatingPlateComesInn() { bringMeatPlate(); }

// Built afresh from the current fields on each call. The order of the bites matters: eatingBite
// finds the step that follows bite n in this list, so pizzaEating1 (n = 0) leads to pizzaEating2,
// and pizzaEating3 (n = 2) to pizzaPlateGoesout.
CatCare::EatingRoute CatView::pizzaRoute() const {
    return {eatingPlate, eatingItem, {asStep(&CatView::pizzaEating1), asStep(&CatView::pizzaEating2), asStep(&CatView::pizzaEating3)},
            asStep(&CatView::pizzaPlateGoesout)};
}

void CatView::OnCollisionWithPizza() { startEating(pizzaRoute()); }
void CatView::pizzaEating1() { eatingBite(pizzaRoute(), 0); }
void CatView::pizzaEating2() { eatingBite(pizzaRoute(), 1); }
void CatView::pizzaEating3() { eatingBite(pizzaRoute(), 2); }
void CatView::pizzaPlateGoesout() { plateGoesOut(pizzaRoute()); }

PAW_REGISTER_CLASS(CatView)

}  // namespace paw::game
