// SPDX-License-Identifier: MIT
#include "game/ads/ads_caller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/network.h"
#include "game/ads/ad_front.h"
#include "game/ads/ad_network_ads.h"
#include "game/ads/assign_ad_ids.h"
#include "game/ads/check_internet_connectivity.h"

namespace paw::game {

// Carries a request for an interstitial through a chain of checks to the network wrapper. Enabling
// the object, the CallingToAds step and the front's placements all end in checkThenShow, which
// waits for a connectivity answer before ShowLoadedInterstitial runs. ShowLoadedInterstitial is
// also registered as a step, and called that way it goes straight to the wrapper without those
// checks.
const ClassInfo& AdsCaller_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AdsCaller_CB>("AdsCaller_CB")
                                      .base<Component>()
                                      .field("AdsType", &AdsCaller_CB::AdsType)
                                      .field("isSplash", &AdsCaller_CB::isSplash)
                                      .step("CallingToAds", &AdsCaller_CB::CallingToAds)
                                      .step("ShowLoadedInterstitial", &AdsCaller_CB::ShowLoadedInterstitial);
    return info;
}

void AdsCaller_CB::awake() {
    if (!isSplash) return;
    // The splash's caller lives with the front across scene loads; a second copy
    // (the splash scene loaded again) goes, as the front's own duplicates do.
    AssignAdIds_CB* front = AssignAdIds_CB::instance();
    // With no front yet, or when the front already names this caller, the object is kept and made
    // to outlive scene loads.
    if (front && front->adCaller && front->adCaller != this && world().isAlive(front->adCaller->id())) {
        world().destroy(gameObject());
        return;
    }
    world().dontDestroyOnLoad(gameObject());
}

void AdsCaller_CB::onEnable() {
    if (isSplash) return;
    dropExceptions("AdsCaller_CB.onEnable", [&] {
        AssignAdIds_CB* front = AssignAdIds_CB::instance();
        if (adsRemoved() || !front || front->wantToSkipFirstAd || !Network::reachable()) return;
        checkThenShow();
    });
}

void AdsCaller_CB::CallingToAds() {
    dropExceptions("CallingToAds", [&] {
        if (adsRemoved() || !Network::reachable()) return;
        checkThenShow();
    });
}

void AdsCaller_CB::CallingAdsThroughAssignIds(Adspref adspref, bool /*tempOneToOne*/) {
    dropExceptions("CallingAdsThroughAssignIds", [&] {
        if (adsRemoved()) return;
        // Recorded before the network test, so AdsType holds the latest placement asked for even
        // when the device is offline.
        AdsType = adspref;
        if (!Network::reachable()) return;
        checkThenShow();
    });
}

void AdsCaller_CB::checkThenShow() {
    CheckInternetConnectivity_CB* check = CheckInternetConnectivity_CB::instance();
    if (!check) return;
    // The answer comes after a wait, during which this caller may be destroyed. The lambda
    // therefore asks the world about the copied id first, and touches this only if the component
    // is still alive.
    const std::uint64_t self = id();
    World* w = &world();
    check->CheckInternetConnection([this, self, w](bool online, int) {
        if (online && w->isAlive(self)) ShowLoadedInterstitial();
    });
}

void AdsCaller_CB::ShowLoadedInterstitial() {
    dropExceptions("ShowLoadedInterstitial", [&] {
        if (AdNetworkAds_CB* net = AdNetworkAds_CB::instance()) net->ShowInterstitial();
    });
}

PAW_REGISTER_CLASS(AdsCaller_CB)

}  // namespace paw::game
