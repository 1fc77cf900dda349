// SPDX-License-Identifier: MIT
#pragma once
// The ad settings of the game (unit ids, switches) and the entry point of banners
// and interstitials. Unit ids and lists come from content/config/ads.json (section
// "AssignAdIds_CB"); switches are set in the splash scene. At start it applies the
// remote unit ids stored by an earlier run, then those of this run's remote fetch,
// and it halves interstitial requests in the build under store review.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/services/ads_sdk.h"
#include "game/ads/ad_types.h"

namespace paw::game {

class AdsCaller_CB;
class RemoteConfigManager;

class AssignAdIds_CB : public Component, public Singleton<AssignAdIds_CB> {
    PAW_CLASS(AssignAdIds_CB)
public:
    bool TestingInEditor = false;
    bool IsForFamily = false;
    bool NetworkTestIds = false;
    AdsCaller_CB* adCaller = nullptr;
    std::string networkAppID, networkBanner, networkInterstial, networkRewarded, networkAppOpen, networkBigBanner;
    std::vector<std::string> AppOpenIDs, BannerIds, InterIDs, RewardedIDs, BigBannerIDs;
    ads::AdPosition adsPosition = ads::AdPosition::Bottom;
    BannerType bannerType = BannerType::Simple_Banner;
    ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
    bool wantToSkipFirstAd = false;
    std::string privacypolicy;
    RemoteConfigManager* RemoteManager = nullptr;
    bool ReduceAds = false;
    std::string VersionInReview = "0.0.1";
    int adsCounter = 0;

    /// An interstitial request from a placement; `oneToOne` is not used.
    void CallInterstitialAd(Adspref adspref, bool oneToOne);
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestBanner();
    /// The ad-impression report of a paid value (sent only once analytics is ready).
    static void Revenue_ReportNetwork(const ads::AdValue& adValue, AdFormat format);

    /// The current unit id of a format: its list's first entry, else its single id.
    std::string currentBannerId() const { return firstOr(BannerIds, networkBanner); }
    std::string currentInterstitialId() const { return firstOr(InterIDs, networkInterstial); }
    std::string currentBigBannerId() const { return firstOr(BigBannerIDs, networkBigBanner); }
    std::string currentRewardedId() const { return firstOr(RewardedIDs, networkRewarded); }

    void awake() override;
    void start() override;

private:
    enum class Unit { Banner, Interstitial, BigBanner, Rewarded };
    static std::string firstOr(const std::vector<std::string>& list, const std::string& single) {
        return list.empty() ? single : list.front();
    }
    /// Puts a unit id in place: the first entry of the format's list, or its single id.
    void putInPlace(Unit unit, const std::string& id);
    Routine AssignRemoteIds();
    // Hook-list form: templates pass the placement by its name (or number).
    void callInterstitialFromHook(Adspref adspref) { CallInterstitialAd(adspref, false); }
};

}  // namespace paw::game
