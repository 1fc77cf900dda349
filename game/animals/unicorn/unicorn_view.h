// SPDX-License-Identifier: MIT
#pragma once
// The unicorn's bath (UNICORNVIEW): the tiger's bathroom with the unicorn in the
// tub. Outside career mode it plays the bath half only and ends on the treatment
// card, paying nothing; in career mode (which no navigation opens, but a launch or
// a store can) it plays the tiger's career levels and ends them as the tiger does.
#include "game/animals/tiger/bath_care.h"

namespace paw::game {

class UniCornView : public BathCare {
    PAW_CLASS(UniCornView)
public:
    UniCornView();

protected:
    void beforeNextButton() override;
};

}  // namespace paw::game
