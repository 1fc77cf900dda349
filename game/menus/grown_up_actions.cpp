// SPDX-License-Identifier: MIT
#include "game/menus/grown_up_actions.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/device.h"

namespace paw::game {

namespace {
// Routes three outward actions through one replaceable check, and can restart the game. The check
// is a local static, so it exists even when setCheck() is called while other globals are being set
// up.
GrownUpActions::Check& installedCheck() {
    static GrownUpActions::Check check;
    return check;
}
}  // namespace

void GrownUpActions::setCheck(Check check) { installedCheck() = std::move(check); }

void GrownUpActions::run(GrownUpAction action, std::function<void()> body) {
    // From here the check owns the body; if it lets go without calling it, the action is dropped.
    if (installedCheck()) installedCheck()(action, std::move(body));
    else body();
}

void GrownUpActions::openLink(const std::string& address) {
    // Captured by value, since a check may proceed after the caller's string is gone.
    run(GrownUpAction::openLink, [address] { Device::openUrl(address); });
}

void GrownUpActions::takePackage(std::function<void()> grant) { run(GrownUpAction::takePackage, std::move(grant)); }

void GrownUpActions::wipeProgress(std::function<void()> wipe) { run(GrownUpAction::wipeProgress, std::move(wipe)); }

void restartFromSplash() {
    World* w = World::current();
    if (!w) return;
    for (const char* name : {"GameManager", "NavigationManager", "AdsManagerSplash", "AdCallingCanvas", "SoundManager", "ParticleManager"}) {
        // A name that is not found is skipped, so the restart still goes on.
        if (GameObject* o = w->find(name)) w->destroy(o);
    }
    w->loadScene(0);
}

}  // namespace paw::game
