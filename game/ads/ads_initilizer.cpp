// SPDX-License-Identifier: MIT
#include "game/ads/ads_initilizer.h"

#include "engine/services/network.h"
#include "game/ads/ad_front.h"
#include "game/ads/ad_network_ads.h"

namespace paw::game {

// Delays the start of the ads SDK until the network is reachable, using one coroutine that
// CallAdsNow launches at most once per component.
const ClassInfo& AdsInitilizer::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AdsInitilizer>("AdsInitilizer")
                                      .base<Component>()
                                      .step("CallAdsNow", &AdsInitilizer::CallAdsNow);
    return info;
}

void AdsInitilizer::awake() { claimInstance(this); }

void AdsInitilizer::CallAdsNow() {
    dropExceptions("CallAdsNow", [&] {
        PersonlizedAds = true;
        if (called_) return;
        // Set before the routine starts, so a second call during its waits cannot launch another
        // one and initialise the SDK twice.
        called_ = true;
        startRoutine(StartAds());
    });
}

Routine AdsInitilizer::StartAds() {
    co_await waitRealtime(1.0f);
    while (!Network::reachable()) co_await waitRealtime(30.0f);
    if (AdNetworkAds_CB* net = AdNetworkAds_CB::instance()) net->InitializeAds();
}

PAW_REGISTER_CLASS(AdsInitilizer)

}  // namespace paw::game
