// SPDX-License-Identifier: MIT
#include "game/ads/ad_network_ads.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/ads/ad_front.h"
#include "game/ads/ads_initilizer.h"
#include "game/ads/assign_ad_ids.h"
#include "game/ads/watch_rewarded_video_ad.h"
#include "game/shell/pref_keys.h"

namespace paw::game {
namespace {

// Tells a usable ad from a pointer that is merely set: a destroyed ad stays in its field until it
// is replaced or reset, and must count as absent.
template <class T>
bool live(const std::shared_ptr<T>& ad) {
    return ad && !ad->isDestroyed();
}

/// After a failed load: the next id of the list when there is one (true), else stay.
bool stepIndex(const char* key, const std::vector<std::string>& list) {
    // With three ids, failures move the stored index 0 to 1 to 2; the next failure finds 2 + 1 >=
    // 3 and returns false with the index left at 2. An empty or one-entry list never steps. Since
    // the index only climbs, a chain of failed loads comes to an end.
    const int index = Settings::get().getInt(key);
    if (static_cast<std::size_t>(index) + 1 >= list.size()) return false;
    Settings::get().setInt(key, index + 1);
    return true;
}

// Keys are compared by content, not by pointer. Any key other than the banner's and the
// interstitial's selects the rewarded list. Without an AssignAdIds_CB instance the static empty
// list is returned, so the reference stays valid.
const std::vector<std::string>& listOf(const char* key) {
    static const std::vector<std::string> none;
    AssignAdIds_CB* a = AssignAdIds_CB::instance();
    if (!a) return none;
    if (std::string_view(key) == keys::kBannerID) return a->BannerIds;
    if (std::string_view(key) == keys::kInterstitialID) return a->InterIDs;
    return a->RewardedIDs;
}

}  // namespace

// The table is built once, on first use. The strings are what by-name callers such as sendMessage
// look up, so renaming a method here must leave its string alone or change every place that uses
// it.
const ClassInfo& AdNetworkAds_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<AdNetworkAds_CB>("AdNetworkAds_CB")
                                      .base<Component>()
                                      .step("InitializeAds", &AdNetworkAds_CB::InitializeAds)
                                      .step("RequestBanner", &AdNetworkAds_CB::RequestBanner)
                                      .step("RequestInterstitial", &AdNetworkAds_CB::RequestInterstitial)
                                      .step("RequestRewardedVideo", &AdNetworkAds_CB::RequestRewardedVideo)
                                      .step("ShowInterstitial", &AdNetworkAds_CB::ShowInterstitial)
                                      .step("ShowRewardedVideo", &AdNetworkAds_CB::ShowRewardedVideo);
    return info;
}

// Clearing IsInitialized makes every request return early until InitializeAds has run and its
// callback has set the flag again.
void AdNetworkAds_CB::awake() {
    claimInstance(this);
    IsInitialized = false;
    // Ads of an earlier world (a finished test, a torn-down run) are gone.
    if (bannerView && bannerView->isDestroyed()) bannerView.reset();
    if (interstitial && interstitial->isDestroyed()) interstitial.reset();
    if (rewardBasedVideo && rewardBasedVideo->isDestroyed()) rewardBasedVideo.reset();
}

bool AdNetworkAds_CB::hasBannerView() { return live(bannerView); }

void AdNetworkAds_CB::InitializeAds() {
    dropExceptions("InitializeAds", [&] {
        // The callback keeps the id rather than `this`, because the component may be gone or
        // replaced by the time initialization finishes. It goes on only if the current instance is
        // still the one that asked.
        const std::uint64_t id = this->id();
        ads::MobileAds::initialize([id](const ads::InitializationStatus&) {
            AdNetworkAds_CB* self = instance();
            if (!self || self->id() != id) return;
            dropExceptions("ads ready", [&] {
                // All three indices go back to 0 before anything is requested, so each start tries
                // the first id of every list again, wherever the last run's failures left off.
                Settings::get().setInt(keys::kInterstitialID, 0);
                Settings::get().setInt(keys::kBannerID, 0);
                Settings::get().setInt(keys::kRewardedAdID, 0);
                // Must be set before the requests below, which do nothing while it is false.
                self->IsInitialized = true;
                if (!adsRemoved()) self->startRoutine(self->BannerRoutine());
                self->RequestInterstitial();
                self->RequestRewardedVideo();
            });
        });
    });
}

// Looks once a second of real time and ends as soon as a live banner exists. While showBanner is
// set otherwise it keeps polling, so switching the setting on later still brings a banner. The
// second hasBannerView test is needed because something else may have made one during the wait.
Routine AdNetworkAds_CB::BannerRoutine() {
    while (!hasBannerView()) {
        co_await waitRealtime(1.0f);
        AssignAdIds_CB* a = AssignAdIds_CB::instance();
        if (a && a->showBanner == ShowBannerEnum::showBanner && !hasBannerView()) RequestBanner();
    }
}

// Choice in order: nothing without an AssignAdIds_CB instance, the test id when NetworkTestIds is
// set, the list entry at the stored index, and last the single id for the kind. With two ids in
// the list, a stored index of 1 picks the second, while 2 or -1 falls through to the single id.
std::string AdNetworkAds_CB::selectedId(const char* indexKey, ads::AdUnitKind kind) const {
    AssignAdIds_CB* a = AssignAdIds_CB::instance();
    if (!a) return "";
    if (a->NetworkTestIds) return ads::MobileAds::testUnitId(kind);
    const int index = Settings::get().getInt(indexKey);
    const std::vector<std::string>& list = listOf(indexKey);
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
    switch (kind) {
        case ads::AdUnitKind::Banner:
            return a->networkBanner;
        case ads::AdUnitKind::Interstitial:
            return a->networkInterstial;
        default:
            return a->networkRewarded;
    }
}

// Called before each request, so a change of IsForFamily takes effect with the next ad. Without an
// AssignAdIds_CB instance the tag is False.
void AdNetworkAds_CB::setRequestConfiguration() const {
    AssignAdIds_CB* a = AssignAdIds_CB::instance();
    ads::RequestConfiguration c;
    c.tagForUnderAgeOfConsent = a && a->IsForFamily ? ads::TagForUnderAgeOfConsent::True : ads::TagForUnderAgeOfConsent::False;
    ads::MobileAds::setRequestConfiguration(c);
}

ads::AdRequest AdNetworkAds_CB::request(bool personalised) {
    ads::AdRequest r;
    // The extra has the opposite sense of the parameter: "npa" asks for non-personalised ads, so
    // personalised gives "0" and not personalised gives "1".
    r.addExtra("npa", personalised ? "0" : "1");
    return r;
}

void AdNetworkAds_CB::RequestBanner() {
    try {
        if (!IsInitialized) return;
        setRequestConfiguration();
        // The old view is destroyed before the field is overwritten, so two banners are never held
        // at once.
        if (bannerView) bannerView->destroy();
        AssignAdIds_CB* a = AssignAdIds_CB::instance();
        // The smart size stays in force for any type other than the two tested below. Without an
        // AssignAdIds_CB instance the banner is a simple one at the bottom.
        ads::AdSize size = ads::AdSize::smartBanner();
        const BannerType type = a ? a->bannerType : BannerType::Simple_Banner;
        if (type == BannerType::Simple_Banner)
            size = ads::AdSize::banner();
        else if (type == BannerType::Adaptive_Banner)
            size = ads::AdSize::anchoredAdaptive(ads::AdSize::fullWidth());
        bannerView = std::make_shared<ads::BannerView>(selectedId(keys::kBannerID, ads::AdUnitKind::Banner), size,
                                                       a ? a->adsPosition : ads::AdPosition::Bottom);
        // Handlers are attached before loadAd, so an answer that comes quickly is not missed. They
        // capture nothing, and the failure handler finds the component through instance() when it
        // runs.
        ads::AdEvents& e = bannerView->events();
        e.onLoadFailed = [](const ads::AdError&) { HandleBannerFailedToLoad(); };
        e.onOpened = [] { HandleBannerOpened(); };
        e.onPaid = [](const ads::AdValue& v) { AssignAdIds_CB::Revenue_ReportNetwork(v, AdFormat::Banner); };
        bannerView->loadAd(request(true));  // banners always ask with "npa" = "0"
    } catch (const std::exception& ex) {
        Log::debug(std::string("Exception in requestion banner with msseage ") + ex.what());
    } catch (...) {
        Log::debug("Exception in requestion banner with msseage unknown");
    }
}

void AdNetworkAds_CB::RequestInterstitial() {
    dropExceptions("RequestInterstitial", [&] {
        if (!IsInitialized) return;
        setRequestConfiguration();
        if (interstitial) interstitial->destroy();  // at most one at a time
        interstitial = std::make_shared<ads::InterstitialAd>(selectedId(keys::kInterstitialID, ads::AdUnitKind::Interstitial));
        ads::AdEvents& e = interstitial->events();
        e.onLoadFailed = [](const ads::AdError&) { HandleInterstitialFailedToLoad(); };
        // The handler lives in the ad's own events, so a shared pointer here would make the ad
        // keep itself alive. The weak one still names exactly this ad, even after the field holds
        // a newer one.
        e.onClosed = [which = std::weak_ptr<ads::InterstitialAd>(interstitial)] { HandleInterstitialClosed(which); };
        e.onPaid = [](const ads::AdValue& v) { AssignAdIds_CB::Revenue_ReportNetwork(v, AdFormat::Interstitial); };
        interstitial->loadAd(request(AdsInitilizer::PersonlizedAds));
    });
}

void AdNetworkAds_CB::RequestRewardedVideo() {
    dropExceptions("RequestRewardedVideo", [&] {
        if (!IsInitialized) return;
        setRequestConfiguration();
        if (rewardBasedVideo) rewardBasedVideo->destroy();
        // Replacing the pointer drops this class's hold on the old ad. If making the new one
        // throws, the field still holds the destroyed ad, which live() rejects, so the next
        // availability check requests again.
        rewardBasedVideo = std::make_shared<ads::RewardedAd>(selectedId(keys::kRewardedAdID, ads::AdUnitKind::Rewarded));
        ads::AdEvents& e = rewardBasedVideo->events();
        e.onLoadFailed = [](const ads::AdError&) { HandleRewardedFailedToLoad(); };
        e.onRewardEarned = [which = std::weak_ptr<ads::RewardedAd>(rewardBasedVideo)](const ads::Reward&) {
            HandleUserEarnedReward(which);
        };
        e.onClosed = [] { HandleRewardedClosed(); };
        e.onPaid = [](const ads::AdValue& v) { AssignAdIds_CB::Revenue_ReportNetwork(v, AdFormat::Rewarded); };
        rewardBasedVideo->loadAd(request(AdsInitilizer::PersonlizedAds));
    });
}

// More than a query: when nothing is loaded or loading it starts a request. It still returns false
// then, so the caller has to ask again later.
bool AdNetworkAds_CB::IsInterstitialAvailable() {
    if (!IsInitialized) return false;
    if (live(interstitial) && interstitial->isLoaded()) return true;
    // A load under way is left to finish: starting another would restart it.
    if (!(live(interstitial) && interstitial->isLoading())) RequestInterstitial();
    return false;
}

bool AdNetworkAds_CB::IsRewardedVideoAvailable() {
    if (!IsInitialized) return false;
    if (live(rewardBasedVideo) && rewardBasedVideo->isLoaded()) return true;
    if (!(live(rewardBasedVideo) && rewardBasedVideo->isLoading())) RequestRewardedVideo();
    return false;
}

void AdNetworkAds_CB::ShowInterstitial() {
    // If no ad is ready this call shows nothing, but the check has started a load for a later
    // attempt. The ad is not shown by itself when that load finishes.
    dropExceptions("ShowInterstitial", [&] {
        if (IsInterstitialAvailable()) interstitial->show();
    });
}

void AdNetworkAds_CB::ShowRewardedVideo() {
    dropExceptions("ShowRewardedVideo", [&] {
        if (IsRewardedVideoAvailable()) rewardBasedVideo->show();
    });
}

void AdNetworkAds_CB::ShowBannerView() {
    if (live(bannerView)) bannerView->show();
}

void AdNetworkAds_CB::HideBannerView() {
    if (live(bannerView)) bannerView->hide();
}

// Resetting the pointer makes hasBannerView false again, unlike HideBannerView, which keeps the
// view for a later ShowBannerView. BannerRoutine is not restarted here.
void AdNetworkAds_CB::DestroyBannerView() {
    if (bannerView) bannerView->destroy();
    bannerView.reset();
}

void AdNetworkAds_CB::HandleBannerFailedToLoad() {
    dropExceptions("banner failed", [] {
        // The index is stepped before the new request because selectedId reads it there; in the
        // other order the failed id would be asked for again.
        if (!stepIndex(keys::kBannerID, listOf(keys::kBannerID))) return;  // no banner until the next start
        if (AdNetworkAds_CB* self = instance()) self->RequestBanner();
    });
}

void AdNetworkAds_CB::HandleBannerOpened() {
    // Sends the next banner request back to the first id of the list.
    dropExceptions("banner opened", [] { Settings::get().setInt(keys::kBannerID, 0); });
}

void AdNetworkAds_CB::HandleInterstitialFailedToLoad() {
    dropExceptions("interstitial failed", [] {
        if (!stepIndex(keys::kInterstitialID, listOf(keys::kInterstitialID))) return;
        if (AdNetworkAds_CB* self = instance()) self->RequestInterstitial();
    });
}

// Destroys the ad that was closed, not whatever the field holds now, then starts over at the first
// id so that the next interstitial is already loading before it is asked for.
void AdNetworkAds_CB::HandleInterstitialClosed(const std::weak_ptr<ads::InterstitialAd>& which) {
    dropExceptions("interstitial closed", [&] {
        if (auto ad = which.lock()) ad->destroy();
        Settings::get().setInt(keys::kInterstitialID, 0);
        if (AdNetworkAds_CB* self = instance()) self->RequestInterstitial();
    });
}

void AdNetworkAds_CB::HandleRewardedFailedToLoad() {
    dropExceptions("rewarded failed", [] {
        // The waiting object hears of the failure at each failed id, before the next id is tried,
        // and not only once the list is used up.
        WatchRewardedVideoAd_CB::SendResult(kMessageRewardedVideoFailed);
        if (!stepIndex(keys::kRewardedAdID, listOf(keys::kRewardedAdID))) return;
        if (AdNetworkAds_CB* self = instance()) self->RequestRewardedVideo();
    });
}

// The reward message goes out first, before the ad is destroyed and its successor requested. The
// index returns to 0, so the next video starts from the first id again.
void AdNetworkAds_CB::HandleUserEarnedReward(const std::weak_ptr<ads::RewardedAd>& which) {
    dropExceptions("reward earned", [&] {
        WatchRewardedVideoAd_CB::SendResult(kMessageVideoWatches);
        if (auto ad = which.lock()) ad->destroy();
        Settings::get().setInt(keys::kRewardedAdID, 0);
        if (AdNetworkAds_CB* self = instance()) self->RequestRewardedVideo();
    });
}

void AdNetworkAds_CB::HandleRewardedClosed() {
    dropExceptions("rewarded closed", [] {
        // Must come before clearCallBackObject, which drops the object this message is meant for.
        WatchRewardedVideoAd_CB::SendResult(kMessageRewardedVideoFailed);
        // The video is over: its asker has had both answers, and a later load failure
        // must not reach a button that is no longer waiting.
        WatchRewardedVideoAd_CB::clearCallBackObject();
    });
}

PAW_REGISTER_CLASS(AdNetworkAds_CB)

}  // namespace paw::game
