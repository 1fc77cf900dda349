// SPDX-License-Identifier: MIT
#include "game/menus/package_controller.h"

#include "engine/core/game_object.h"
#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Hides a shop page at start unless its packageId matches the stored selection. It never shows a
// page; MainView::showSelectedPackage does that when the player turns pages.
const ClassInfo& PackageController::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<PackageController>("PackageController")
                                      .base<Component>()
                                      .require("packageId", &PackageController::packageId)
                                      .handler("PackageSelecter", &PackageController::PackageSelecter);
    return info;
}

void PackageController::start() { PackageSelecter(); }

void PackageController::PackageSelecter() {
    // With 1 stored, pages 0 and 2 hide themselves and page 1 is left as it was.
    if (Settings::get().getInt(keys::kSelectedPackage) != packageId) gameObject()->setActive(false);
}

PAW_REGISTER_CLASS(PackageController)

}  // namespace paw::game
