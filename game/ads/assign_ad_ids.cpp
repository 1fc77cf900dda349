// SPDX-License-Identifier: MIT
#include "game/ads/assign_ad_ids.h"

#include "engine/core/handle.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/store/settings.h"
#include "game/ads/ad_front.h"
#include "game/ads/ad_network_ads.h"
#include "game/ads/ads_caller.h"
#include "game/ads/initialize_analytics.h"
#include "game/ads/remote_config_manager.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Holds the ad settings and turns the game's banner and interstitial requests into calls on the
// network wrapper and the ads caller. Unit ids arrive in layers: awake applies the configuration,
// then the routine begun in start writes stored ids over it, and fetched ids over those. Each
// write goes to the slot that the current...Id getters read, so later requests pick up the newest
// id. Banner methods choose between requesting, showing, hiding and destroying by whether a view
// exists and by the showBanner switch.
const ClassInfo& AssignAdIds_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AssignAdIds_CB>("AssignAdIds_CB")
                                      .base<Component>()
                                      .field("TestingInEditor", &AssignAdIds_CB::TestingInEditor)
                                      .field("IsForFamily", &AssignAdIds_CB::IsForFamily)
                                      .field("NetworkTestIds", &AssignAdIds_CB::NetworkTestIds)
                                      .field("adCaller", &AssignAdIds_CB::adCaller)
                                      .field("networkAppID", &AssignAdIds_CB::networkAppID)
                                      .field("networkBanner", &AssignAdIds_CB::networkBanner)
                                      .field("networkInterstial", &AssignAdIds_CB::networkInterstial)
                                      .field("networkRewarded", &AssignAdIds_CB::networkRewarded)
                                      .field("networkAppOpen", &AssignAdIds_CB::networkAppOpen)
                                      .field("networkBigBanner", &AssignAdIds_CB::networkBigBanner)
                                      .field("AppOpenIDs", &AssignAdIds_CB::AppOpenIDs)
                                      .field("BannerIds", &AssignAdIds_CB::BannerIds)
                                      .field("InterIDs", &AssignAdIds_CB::InterIDs)
                                      .field("RewardedIDs", &AssignAdIds_CB::RewardedIDs)
                                      .field("BigBannerIDs", &AssignAdIds_CB::BigBannerIDs)
                                      .field("adsPosition", &AssignAdIds_CB::adsPosition)
                                      .field("bannerType", &AssignAdIds_CB::bannerType)
                                      .field("showBanner", &AssignAdIds_CB::showBanner)
                                      .field("wantToSkipFirstAd", &AssignAdIds_CB::wantToSkipFirstAd)
                                      .field("privacypolicy", &AssignAdIds_CB::privacypolicy)
                                      .field("RemoteManager", &AssignAdIds_CB::RemoteManager)
                                      .field("ReduceAds", &AssignAdIds_CB::ReduceAds)
                                      .field("VersionInReview", &AssignAdIds_CB::VersionInReview)
                                      .handler("CallInterstitialAd", &AssignAdIds_CB::callInterstitialFromHook)
                                      .step("ShowBanner", &AssignAdIds_CB::ShowBanner)
                                      .step("HideBanner", &AssignAdIds_CB::HideBanner)
                                      .step("DestoryBanner", &AssignAdIds_CB::DestoryBanner)
                                      .step("RequestBanner", &AssignAdIds_CB::RequestBanner);
    return info;
}

// The configuration is applied just by the component that wins the instance claim; a duplicate
// leaves at once with its fields as they were.
void AssignAdIds_CB::awake() {
    if (!claimInstance(this)) return;
    applyAdsConfig(*this);
}

void AssignAdIds_CB::start() {
    dropExceptions("AssignAdIds_CB.start", [&] {
        // The halving in CallInterstitialAd starts counting from here, so its first counted
        // request is number 1.
        adsCounter = 0;
        Device::setSleepTimeout(Device::kNeverSleep);
        world().dontDestroyOnLoad(gameObject());
        SecondAnalytics::initialize();
        startRoutine(AssignRemoteIds());
    });
}

// Must mirror firstOr: an id written to the single field while the list has entries would never be
// read. With BannerIds {a, b} and a new id c, the list becomes {c, b} and networkBanner is
// untouched; with an empty list, networkBanner becomes c.
void AssignAdIds_CB::putInPlace(Unit unit, const std::string& id) {
    auto place = [&](std::vector<std::string>& list, std::string& single) {
        if (!list.empty())
            list.front() = id;
        else
            single = id;
    };
    switch (unit) {
        case Unit::Banner:
            place(BannerIds, networkBanner);
            break;
        case Unit::Interstitial:
            place(InterIDs, networkInterstial);
            break;
        case Unit::BigBanner:
            place(BigBannerIDs, networkBigBanner);
            break;
        case Unit::Rewarded:
            place(RewardedIDs, networkRewarded);
            break;
    }
}

Routine AssignAdIds_CB::AssignRemoteIds() {
    struct Row {
        Unit unit;
        const char* key;
    };
    // One row ties a format to its settings key, used both to read the id of an earlier run and to
    // save the new one, so the two cannot drift apart.
    static constexpr Row rows[] = {{Unit::Banner, keys::kRemoteBanner},
                                   {Unit::Interstitial, keys::kRemoteInter},
                                   {Unit::BigBanner, keys::kRemoteBigBanner},
                                   {Unit::Rewarded, keys::kRemoteRewarded}};
    auto single = [this](Unit u) {
        switch (u) {
            case Unit::Banner:
                return networkBanner;
            case Unit::Interstitial:
                return networkInterstial;
            case Unit::BigBanner:
                return networkBigBanner;
            case Unit::Rewarded:
                return networkRewarded;
        }
        return std::string();
    };
    // Ids a previous run received stand in until this run's fetch completes.
    for (const Row& r : rows) {
        // A key that was never saved is skipped, which leaves the configured id in place.
        if (Settings::get().hasKey(r.key)) putInPlace(r.unit, Settings::get().getString(r.key, single(r.unit)));
    }
    // The manager may be destroyed while this waits: it is held by handle, and a
    // gone one is looked up again.
    Handle<RemoteConfigManager> manager(RemoteManager);
    // There is no time limit: until a manager reports its fetch done, the loop looks again every
    // 0.1 s of real time and the ids set above stay in use. A manager that is already done passes
    // without any wait.
    for (;;) {
        if (!manager) manager = world().findObjectOfType<RemoteConfigManager>();
        if (manager && manager->IsRemoteConfigDone()) break;
        co_await waitRealtime(0.1f);
    }
    // The lookup may have found another manager than the one set in the scene, and the calls below
    // go through this field.
    RemoteManager = manager.get();
    dropExceptions("AssignAdIds_CB remote ids", [&] {
        for (const Row& r : rows) {
            std::optional<std::string> id;
            switch (r.unit) {
                case Unit::Banner:
                    id = RemoteManager->GetBanner();
                    break;
                case Unit::Interstitial:
                    id = RemoteManager->GetInterstitial();
                    break;
                case Unit::BigBanner:
                    id = RemoteManager->GetBigBanner();
                    break;
                case Unit::Rewarded:
                    id = RemoteManager->GetRewarded();
                    break;
            }
            // A format for which the manager gives no id keeps its stored or configured one, and
            // its saved setting is not overwritten.
            if (!id) continue;
            putInPlace(r.unit, *id);
            Settings::get().setString(r.key, *id);
        }
    });
}

void AssignAdIds_CB::CallInterstitialAd(Adspref adspref, bool /*oneToOne*/) {
    dropExceptions("CallInterstitialAd", [&] {
        // Halving in the build under review: odd-numbered requests show nothing.
        bool skipped = false;
        // Both the switch and an exact version match are needed; otherwise the counter stands
        // still and no request is skipped. Counting comes before the caller's own checks, so a
        // request that later fails for lack of network has still used its turn.
        if (ReduceAds && Device::applicationVersion() == VersionInReview) {
            ++adsCounter;
            // From 0, the first request makes the counter 1 and is skipped, the second makes it 2
            // and goes through, the third is skipped again.
            skipped = adsCounter % 2 == 1;
        }
        // Traced before the early return, so skipped requests are recorded too.
        Trace::get().event("ad", {{"op", "call"}, {"placement", adsprefName(adspref)}, {"skipped", skipped}});
        if (skipped) return;
        if (adCaller && world().isAlive(adCaller->id())) adCaller->CallingAdsThroughAssignIds(adspref, false);
    });
}

// Once a view exists, showBanner decides its fate: it is shown again, or destroyed if the switch
// has since been turned to hideBanner.
void AssignAdIds_CB::ShowBanner() {
    dropExceptions("ShowBanner", [&] {
        if (adsRemoved()) return;
        AdNetworkAds_CB* net = AdNetworkAds_CB::instance();
        if (!net) return;
        if (!AdNetworkAds_CB::hasBannerView())
            net->RequestBanner();
        else if (showBanner == ShowBannerEnum::showBanner)
            net->ShowBannerView();
        else
            net->DestroyBannerView();
    });
}

// Hiding keeps the view, so a later ShowBanner can bring it back without a new request.
// adsRemoved() is not consulted, so a banner already on screen can still be taken down after ads
// are removed.
void AssignAdIds_CB::HideBanner() {
    dropExceptions("HideBanner", [&] {
        AdNetworkAds_CB* net = AdNetworkAds_CB::instance();
        if (!net || !AdNetworkAds_CB::hasBannerView()) return;
        if (showBanner == ShowBannerEnum::showBanner)
            net->HideBannerView();
        else
            net->DestroyBannerView();
    });
}

void AssignAdIds_CB::DestoryBanner() {
    dropExceptions("DestoryBanner", [&] {
        if (AdNetworkAds_CB* net = AdNetworkAds_CB::instance()) net->DestroyBannerView();
    });
}

// Unlike ShowBanner, this tests the switch first: with hideBanner it does nothing and leaves an
// existing view as it is.
void AssignAdIds_CB::RequestBanner() {
    dropExceptions("RequestBanner", [&] {
        if (adsRemoved() || showBanner != ShowBannerEnum::showBanner) return;
        AdNetworkAds_CB* net = AdNetworkAds_CB::instance();
        if (!net) return;
        if (AdNetworkAds_CB::hasBannerView())
            net->ShowBannerView();
        else
            net->RequestBanner();
    });
}

void AssignAdIds_CB::Revenue_ReportNetwork(const ads::AdValue& adValue, AdFormat format) {
    dropExceptions("Revenue_ReportNetwork", [&] {
        if (!InitializeAnalytics_CB::hasInitialized) return;  // nothing is queued
        // Micro-units to units in single precision, as the report has always been computed.
        const float value = static_cast<float>(adValue.valueMicros) / 1000000.0f;
        Analytics::logEvent("ad_impression", {{"ad_platform", std::string("Admob")},
                                              {"ad_source", std::string("Simple Admob")},
                                              {"ad_format", std::string("Admob_") + adFormatName(format)},
                                              {"value", static_cast<double>(value)},
                                              {"currency", adValue.currencyCode}});
    });
}

PAW_REGISTER_CLASS(AssignAdIds_CB)

}  // namespace paw::game
