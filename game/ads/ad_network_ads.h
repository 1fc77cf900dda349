// SPDX-License-Identifier: MIT
#pragma once
// The ad network wrapper: owns the SDK's banner view, interstitial and rewarded
// video (at most one of each, kept in static fields so they outlive a restart of
// the front), requests them with the unit id selected from the format's list,
// walks down the list after a failed load, and reloads after use. Rewarded results
// go by message name to WatchRewardedVideoAd_CB's callBackObject.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/services/ads_sdk.h"

namespace paw::game {

class AdNetworkAds_CB : public Component, public Singleton<AdNetworkAds_CB> {
    PAW_CLASS(AdNetworkAds_CB)
public:
    static inline std::shared_ptr<ads::BannerView> bannerView;
    static inline std::shared_ptr<ads::InterstitialAd> interstitial;
    static inline std::shared_ptr<ads::RewardedAd> rewardBasedVideo;
    bool IsInitialized = false;

    /// Starts the SDK; once it is ready the indices restart at 0 and the first ads load.
    void InitializeAds();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();
    /// True when initialised and an interstitial has finished loading. Initialised
    /// with none loaded: starts a load (unless one is under way) and answers false.
    bool IsInterstitialAvailable();
    bool IsRewardedVideoAvailable();
    void ShowInterstitial();
    void ShowRewardedVideo();
    void ShowBannerView();
    void HideBannerView();
    void DestroyBannerView();
    static bool hasBannerView();

    void awake() override;

private:
    Routine BannerRoutine();
    std::string selectedId(const char* indexKey, ads::AdUnitKind kind) const;
    void setRequestConfiguration() const;
    static ads::AdRequest request(bool personalised);

    // SDK events; they find the wrapper of the moment, so a restarted front hears them.
    static void HandleBannerFailedToLoad();
    static void HandleBannerOpened();
    static void HandleInterstitialFailedToLoad();
    static void HandleInterstitialClosed(const std::weak_ptr<ads::InterstitialAd>& which);
    static void HandleRewardedFailedToLoad();
    static void HandleUserEarnedReward(const std::weak_ptr<ads::RewardedAd>& which);
    static void HandleRewardedClosed();
};

}  // namespace paw::game
