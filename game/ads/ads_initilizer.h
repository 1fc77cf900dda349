// SPDX-License-Identifier: MIT
#pragma once
// Starts the ads SDK once the device is online: a second after CallAdsNow, then
// every 30 s of real time while the network is unreachable.
#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace paw::game {

class AdsInitilizer : public Component, public Singleton<AdsInitilizer> {
    PAW_CLASS(AdsInitilizer)
public:
    static inline bool PersonlizedAds = false;

    /// The splash's request to start the ads; a second call while one is under way
    /// (or after the SDK has started) does nothing more.
    void CallAdsNow();

    void awake() override;

private:
    bool called_ = false;
    Routine StartAds();
};

}  // namespace paw::game
