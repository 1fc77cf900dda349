// SPDX-License-Identifier: MIT
#pragma once
// Asks for an interstitial: when its object is enabled (unless it is the splash's
// caller), when told to (CallingToAds), or for AssignAdIds_CB's placements
// (CallingAdsThroughAssignIds). There is no timer, gap or cap: every request that
// passes the checks shows an interstitial if one is loaded.
#include "engine/core/component.h"
#include "game/ads/ad_types.h"

namespace paw::game {

class AdsCaller_CB : public Component {
    PAW_CLASS(AdsCaller_CB)
public:
    Adspref AdsType = Adspref::Menu;
    bool isSplash = false;

    void CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne);
    void CallingToAds();
    void ShowLoadedInterstitial();

    void awake() override;
    void onEnable() override;

private:
    /// The connectivity check, then the interstitial when it answers online.
    void checkThenShow();
};

}  // namespace paw::game
