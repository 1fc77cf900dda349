// SPDX-License-Identifier: MIT
#include "game/animals/unicorn/unicorn_view.h"

#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Describes the unicorn's bath as BathCare with other values: the constructor replaces the first
// step, the bath numbers and some shell options, and one override may write a key.
const ClassInfo& UniCornView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<UniCornView>("UniCornView").base<BathCare>();
        return static_cast<ClassInfo>(TreatmentScreen::shellTable(b, "unicornFace", "Unicorn"));
    }();
    return info;
}

UniCornView::UniCornView() {
    shell_.animal = "unicorn";
    shell_.firstStep = static_cast<void (Component::*)()>(&BathCare::lotionBottleComesInn);  // the teeth are the tiger's
    bath_.firstToolDelay = 1.0f;
    bath_.spongeBubbleOffset = {100, 10};
    // Half of the default 500, so the sponge is finished in half as many calls.
    bath_.spongeGoal = 250;
    shell_.hasPetCarePanel = false;  // the card in every mode but career
    shell_.animalPlayedRule = std::make_pair(5, 6);
    shell_.awards = false;
}

void UniCornView::beforeNextButton() {
    // Outside random mode nothing is written.
    if (Settings::get().getInt(keys::kRandomMode) == 1) Settings::get().setInt(keys::kRaceModeModeAvailable, 1);
}

PAW_REGISTER_CLASS(UniCornView)

}  // namespace paw::game
