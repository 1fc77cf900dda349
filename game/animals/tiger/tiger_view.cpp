// SPDX-License-Identifier: MIT
#include "game/animals/tiger/tiger_view.h"

namespace paw::game {

// Describes TigerView to the class system as a BathCare with the shell table for "tigerFace" and
// "Tiger", while the constructor sets shell options only and leaves bath_ untouched.
const ClassInfo& TigerView::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<TigerView>("TigerView").base<BathCare>();
        return static_cast<ClassInfo>(TreatmentScreen::shellTable(b, "tigerFace", "Tiger"));
    }();
    return info;
}

TigerView::TigerView() {
    shell_.hasPetCarePanel = true;
    shell_.animalPlayedRule = std::make_pair(3, 4);
    shell_.awards = true;
    shell_.awardsWriteAnimalKey = true;  // pet care opens the next pet
}

PAW_REGISTER_CLASS(TigerView)

}  // namespace paw::game
