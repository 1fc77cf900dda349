// SPDX-License-Identifier: MIT
#pragma once
// On each shop package page: when the page starts it hides itself unless it is the
// page last viewed ("SelectedPackage"), so the shop opens where the player left it.
#include "engine/core/component.h"

namespace paw::game {

class PackageController : public Component {
    PAW_CLASS(PackageController)
public:
    int packageId = 0;

    void PackageSelecter();
    void start() override;
};

}  // namespace paw::game
