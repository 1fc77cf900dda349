// SPDX-License-Identifier: MIT
#include "game/animals/careercat/career_cat_view.h"

#include "engine/core/log.h"
#include "engine/store/settings.h"
#include "game/shell/particle_manger.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Runs the cat treatment inherited from the shared cat class, but with its own route from the
// bandage to the ending. The constructor sets the shell's switches, and the overridden hooks mark
// the ends of the stretches. The bandage's collision schedules the plate step, which is why that
// step is registered here. The inherited eating steps then lead to toolsCompleted, which schedules
// the popup.
const ClassInfo& CareerCatView::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<CareerCatView>("CareerCatView")
                                      .base<CatCare>()
                                      .step(PAW_NAMED(CareerCatView, meatPlateComesInn));
    return info;
}

CareerCatView::CareerCatView() {
    // The base constructor has already run, so these assignments add to or replace its shell
    // values.
    shell_.scene = GameScene::CAREERCATVIEW;  // no career levels of its own: the whole treatment in every mode
    shell_.writesComingFromSplash = false;
    shell_.hasPetCarePanel = false;  // the card in every mode
    shell_.awards = false;           // leaving pays nothing
    shell_.awardsWriteAnimalKey = false;
}

void CareerCatView::afterTrapStopped() { Log::debug("Level1 Done"); }

void CareerCatView::lastLeafIn() { Log::debug("Level2 Done"); }

void CareerCatView::onCollisionWithBandage() {
    show(bandageHand, false);  // the side table stays
    invoke(&CareerCatView::meatPlateComesInn, 0.5f);
    Log::debug("Level4 Done");
}

void CareerCatView::meatPlateComesInn() { bringMeatPlate(); }

void CareerCatView::toolsCompleted() {
    if (auto* pm = ParticleManger::instance()) pm->showPointingParticle(faceObject);
    // In random mode the animal key keeps its stored value.
    if (Settings::get().getInt(keys::kRandomMode) == 0) Settings::get().setInt(keys::kAnimalSelected, 1);
    invoke(&TreatmentScreen::popupActive, 2.0f);
    Log::debug("Level5 Done");
}

PAW_REGISTER_CLASS(CareerCatView)

}  // namespace paw::game
