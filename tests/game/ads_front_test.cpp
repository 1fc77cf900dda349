// SPDX-License-Identifier: MIT
// The ad front over the local ads SDK: start-up, "RemoveAds", review-build halving,
// walking the unit-id lists, interstitial availability, the rewarded flow and its
// messages, the connectivity check, revenue reports, remote unit ids, and the
// front's objects in the real splash scene.
#include <gtest/gtest.h>

#include "engine/core/hook_list.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/network.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_host.h"
#include "engine/services/toast.h"
#include "engine/store/settings.h"
#include "game/ads/ad_network_ads.h"
#include "game/ads/ads_caller.h"
#include "game/ads/ads_initilizer.h"
#include "game/ads/assign_ad_ids.h"
#include "game/ads/check_internet_connectivity.h"
#include "game/ads/initialize_analytics.h"
#include "game/ads/privacy_panel.h"
#include "game/ads/remote_config_manager.h"
#include "game/ads/reward_video_ad_caller.h"
#include "game/ads/watch_rewarded_video_ad.h"
#include "game/shell/pref_keys.h"
#include "tests/support/probe.h"

namespace paw::game {
namespace {

// Time moves only in whole frames of this length, so the waits given in seconds below are exact to
// about one frame.
constexpr float kFrame = 1.0f / 60.0f;
using nlohmann::json;

// Looked up on each call, because SetUp installs a new store for each test and a kept reference
// would still point at the old one.
SettingsStore& store() { return Settings::get(); }

// Copies the ad events recorded since the last clearRecent, in trace order. With no format given,
// events of every format pass, and so do those that carry none, such as "initialize".
std::vector<json> adEvents(const std::string& op, const std::string& format = "") {
    std::vector<json> out;
    for (auto& e : Trace::get().recent()) {
        // The order of the conditions matters: "op" is read only once the event is known to be an
        // ad event, and value() supplies a default where "format" is absent.
        if (e["ev"] == "ad" && e["op"] == op && (format.empty() || e.value("format", "") == format)) out.push_back(e);
    }
    return out;
}

// Keeps order and repeats, so comparing the result with a list checks which units were asked for,
// in what order and how often.
std::vector<std::string> unitsOf(const std::vector<json>& events) {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e["unit"]);
    return out;
}

// Texts of the toasts since the last clearRecent. Comparing the whole list also catches a message
// shown twice.
std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (auto& e : Trace::get().recent()) {
        if (e["ev"] == "toast") out.push_back(e["text"]);
    }
    return out;
}

// The front as the splash scene has it, built in code with short, known timings.
class AdsFrontTest : public ::testing::Test {
protected:
    std::unique_ptr<World> w;
    AssignAdIds_CB* assign = nullptr;
    AdsInitilizer* initializer = nullptr;
    AdNetworkAds_CB* net = nullptr;
    CheckInternetConnectivity_CB* check = nullptr;
    RemoteConfigManager* remote = nullptr;
    AdsCaller_CB* caller = nullptr;

    void SetUp() override {
        w.reset();  // an earlier world's teardown resets the services: before they are set up
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        w = std::make_unique<World>();
        ServiceQueue::resetServices();
        // Comes after the resets, so the events a test counts are its own.
        Trace::get().clearRecent();
        // The review-build test and the remote switches compare against this version.
        Device::setApplicationVersion("1.4.0");
        // The waits in the tests follow from these numbers: a load takes 0.2 s and a rewarded
        // video counts down for 1 s. Units b0 to b2 never fill, which gives the banner walk its
        // failures, while ids not listed under "units" use the filling default. Tests close
        // full-screen ads themselves.
        ads::MobileAds::configure(json::parse(R"({
            "initDelay": 0.1, "eventDelay": 0.05,
            "testUnitIds": {"banner": "test/banner", "interstitial": "test/inter", "rewarded": "test/rewarded"},
            "default": {"fills": true, "loadDelay": 0.2, "paidMicros": 1500, "currency": "USD"},
            "units": {"b0": {"fills": false}, "b1": {"fills": false}, "b2": {"fills": false}},
            "interstitialAutoClose": 0, "rewardedCountdown": 1, "rewardedAutoClose": 0
        })"));
        // With an empty source a fetch brings no ids, so the front keeps those from build() unless
        // a test sets another source.
        RemoteConfigService::get().setSource(json::object());
    }
    void TearDown() override { w.reset(); }

    // Fills in every field before awakeTree, because the front already works with its ids while it
    // wakes: an id stored by an earlier run has replaced the one given here by the time build()
    // returns. Tests that need stored keys or a special remote source must therefore set them
    // before calling this.
    void build(const std::vector<std::string>& bannerIds = {"ok-banner"}) {
        GameObject* mgr = w->createObject("AdsManagerSplash");
        assign = mgr->addComponent<AssignAdIds_CB>();
        initializer = mgr->addComponent<AdsInitilizer>();
        net = mgr->addComponent<AdNetworkAds_CB>();
        check = mgr->addComponent<CheckInternetConnectivity_CB>();
        mgr->addComponent<WatchRewardedVideoAd_CB>();
        remote = mgr->addComponent<RemoteConfigManager>();
        mgr->addComponent<InitializeAnalytics_CB>();
        GameObject* canvas = w->createObject("AdCallingCanvas");
        caller = canvas->addComponent<AdsCaller_CB>();
        caller->isSplash = true;
        assign->adCaller = caller;
        assign->RemoteManager = remote;
        // The single ids differ from every list entry, so a load event shows which of the two was
        // used. With the lists filled, the list entries are expected.
        assign->networkBanner = "single-banner";
        assign->networkInterstial = "single-inter";
        assign->networkRewarded = "single-rewarded";
        assign->BannerIds = bannerIds;
        assign->InterIDs = {"i0", "i1"};
        assign->RewardedIDs = {"r0"};
        // The manager wakes before the canvas, and one tick then lets the started components take
        // their first step.
        w->awakeTree(*mgr);
        w->awakeTree(*canvas);
        w->tick(kFrame);
    }
    // Counts unscaled time, so it also ends when a test sets the time scale to 0. The small
    // tolerance keeps rounding in the summed frame times from adding a frame.
    void run(float seconds) {
        const double end = w->time().unscaledTime() + seconds;
        while (w->time().unscaledTime() + 1e-9 < end) w->tick(kFrame);
    }
    /// CallAdsNow, then long enough for the SDK start (1.1 s), the banner request a
    /// second later and the first loads.
    void startAds() {
        initializer->CallAdsNow();
        // The banner request falls at about 2.1 s, which leaves 0.4 s for its 0.2 s load. A list
        // whose first units fail needs a longer run afterwards.
        run(2.5f);
    }
    /// A watch-ad button whose success and failure hooks call Probe's stepA and stepB.
    RewardVideoAdCaller_CB* watchButton(test::Probe*& probe, const std::string& name = "WatchAdButton") {
        // The probe sits on the button's own object and is handed back through the reference. Both
        // belong to the world, so the pointers are good only until the world is reset.
        GameObject* o = w->createObject(name);
        auto* button = o->addComponent<RewardVideoAdCaller_CB>();
        probe = o->addComponent<test::Probe>();
        button->OnWatchVideoSuccess.add(o, test::Probe::staticClassInfo(), "stepA");
        button->OnWatchVideoFailed.add(o, test::Probe::staticClassInfo(), "stepB");
        w->awakeTree(*o);
        return button;
    }
};

TEST_F(AdsFrontTest, SdkStartResetsIndicesAndLoadsEveryFormat) {
    build();
    // Stale indices from an earlier run: 1 would pick "i1", and 2 lies beyond the one-entry banner
    // list. The start has to set both to 0 before the first loads.
    store().setInt(keys::kInterstitialID, 1);
    store().setInt(keys::kBannerID, 2);
    startAds();
    EXPECT_TRUE(AdsInitilizer::PersonlizedAds);
    EXPECT_TRUE(net->IsInitialized);
    EXPECT_EQ(store().getInt(keys::kInterstitialID), 0);
    EXPECT_EQ(store().getInt(keys::kBannerID), 0);
    EXPECT_EQ(unitsOf(adEvents("load", "interstitial")), std::vector<std::string>{"i0"});
    EXPECT_EQ(unitsOf(adEvents("load", "rewarded")), std::vector<std::string>{"r0"});
    EXPECT_EQ(unitsOf(adEvents("load", "banner")), std::vector<std::string>{"ok-banner"});
    EXPECT_TRUE(AdNetworkAds_CB::hasBannerView());
    // The consent settings must travel with each request, so every load of every format is
    // checked.
    for (auto& e : adEvents("load")) {
        EXPECT_EQ(e["underAgeOfConsent"], assign->IsForFamily);
        EXPECT_EQ(e["extras"], "npa=0");  // started through CallAdsNow: personalised
    }
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
}

TEST_F(AdsFrontTest, OfflineSdkStartLooksAgainEvery30Seconds) {
    build();
    Network::setReachable(false);
    initializer->CallAdsNow();
    initializer->CallAdsNow();  // a second request starts nothing more
    run(5);
    // The network returns at 5 s, between two looks, and must go unnoticed until the next one. The
    // runs add up to 30 s here and to 32 s after the following one, on either side of the look at
    // 31 s.
    Network::setReachable(true);
    run(25);  // the look at 31 s is the first to find the network
    EXPECT_TRUE(adEvents("initialize").empty());
    run(2);
    // A count of exactly one also shows that the second CallAdsNow did not start a routine of its
    // own.
    EXPECT_EQ(adEvents("initialize").size(), 1u);
    run(0.5f);
    EXPECT_TRUE(net->IsInitialized);
}

TEST_F(AdsFrontTest, RemoveAdsStopsBannersAndInterstitialsButNotRewardedVideos) {
    // Stored before build(), so the front meets the purchase from its first frame.
    store().setInt(keys::kRemoveAds, 1);
    build();
    startAds();
    run(2);
    EXPECT_TRUE(adEvents("load", "banner").empty());
    // Asks for a banner directly as well, since the start-up path alone would not show that these
    // two calls respect the purchase.
    assign->ShowBanner();
    assign->RequestBanner();
    run(1);
    EXPECT_TRUE(adEvents("load", "banner").empty());

    // Three routes to an interstitial are tried: the front itself, the splash caller, and a new
    // caller that acts on being enabled.
    assign->CallInterstitialAd(Adspref::Menu, false);
    caller->CallingToAds();
    GameObject* screenCaller = w->createObject("ScreenCaller");
    screenCaller->addComponent<AdsCaller_CB>();
    w->awakeTree(*screenCaller);  // enabled: would ask for an interstitial
    run(1);
    EXPECT_TRUE(adEvents("show", "interstitial").empty());

    test::Probe* probe = nullptr;
    watchButton(probe)->CallRewardedVideo();
    // Long enough for the connectivity check and the show. The reward is not awaited, as only the
    // show event matters here.
    run(0.3f);
    EXPECT_EQ(adEvents("show", "rewarded").size(), 1u);
}

TEST_F(AdsFrontTest, ReviewBuildHalvingLetsEveryOtherRequestThrough) {
    struct Case {
        bool reduce;
        std::string versionInReview;
        std::vector<bool> skipped;
    };
    // Halving needs both the switch and a version in review equal to the running 1.4.0. In the
    // first case the counter starts at 0, so requests one and three are skipped and two and four
    // go through; in the others all four go through.
    const Case cases[] = {
        {true, "1.4.0", {true, false, true, false}},
        {true, "1.3.9", {false, false, false, false}},
        {false, "1.4.0", {false, false, false, false}},
    };
    build();
    for (const Case& c : cases) {
        Trace::get().clearRecent();
        assign->ReduceAds = c.reduce;
        assign->VersionInReview = c.versionInReview;
        // The counter carries over between requests, so it is set back for each case to begin on
        // the same side of the alternation.
        assign->adsCounter = 0;
        for (int i = 0; i < 4; ++i) assign->CallInterstitialAd(Adspref::GamePause, true);
        std::vector<bool> skipped;
        // Skipped requests are recorded too, and within the call itself: no tick runs between the
        // requests and this read.
        for (auto& e : adEvents("call")) skipped.push_back(e["skipped"]);
        EXPECT_EQ(skipped, c.skipped) << c.reduce << " " << c.versionInReview;
    }
    EXPECT_EQ(caller->AdsType, Adspref::GamePause) << "a request that goes through labels the caller";
}

TEST_F(AdsFrontTest, FailedBannerLoadsWalkTheListOnceThenStop) {
    build({"b0", "b1", "b2"});
    startAds();
    // Much longer than three failed loads take, so a walk that went round again would show up as a
    // fourth request.
    run(5);
    EXPECT_EQ(unitsOf(adEvents("load", "banner")), (std::vector<std::string>{"b0", "b1", "b2"}));
    // The index stays on the last entry, 2, and does not wrap to 0.
    EXPECT_EQ(store().getInt(keys::kBannerID), 2);
}

TEST_F(AdsFrontTest, InterstitialNotLoadedShowsNothingAndLoadsForTheNextRequest) {
    // Both interstitial units fail from the start, so the first loads use up the list and leave
    // nothing ready to show.
    ads::MobileAds::configure(json::parse(R"({"initDelay": 0.1, "eventDelay": 0.05,
        "default": {"fills": true, "loadDelay": 0.2}, "units": {"i0": {"fills": false}, "i1": {"fills": false}}})"));
    build();
    startAds();
    EXPECT_EQ(unitsOf(adEvents("load", "interstitial")), (std::vector<std::string>{"i0", "i1"}));
    // From here on every unit fills. The earlier failures stand, so an ad becomes available only
    // if something asks for a new load.
    ads::MobileAds::configure(json::parse(R"({"eventDelay": 0.05, "default": {"fills": true, "loadDelay": 0.2}})"));

    assign->CallInterstitialAd(Adspref::Menu, false);
    run(0.5f);
    EXPECT_TRUE(adEvents("show", "interstitial").empty());
    // Two failed start-up loads and one more caused by the request. That request itself shows
    // nothing, even after its load has finished.
    EXPECT_EQ(adEvents("load", "interstitial").size(), 3u) << "the request started a load";

    assign->CallInterstitialAd(Adspref::Menu, false);
    run(0.3f);
    ASSERT_EQ(adEvents("show", "interstitial").size(), 1u);
    EXPECT_TRUE(ads::MobileAds::fullScreenAdShowing());

    // Closing is what triggers the next load, and the following half second covers the close event
    // and the 0.2 s load.
    ads::MobileAds::closeFullScreenAd();
    run(0.5f);
    EXPECT_EQ(store().getInt(keys::kInterstitialID), 0) << "a closed interstitial resets the index";
    EXPECT_EQ(adEvents("load", "interstitial").back()["unit"], "i0");
    EXPECT_TRUE(AdNetworkAds_CB::interstitial->isLoaded());
}

TEST_F(AdsFrontTest, WatchedVideoRunsSuccessThenFailureHooks) {
    build();
    startAds();
    test::Probe* probe = nullptr;
    RewardVideoAdCaller_CB* button = watchButton(probe);
    button->CallRewardedVideo();
    run(1.3f);  // connectivity check, show, one-second countdown, reward
    EXPECT_EQ(probe->calls, std::vector<std::string>{"stepA"});
    // The failure hook runs on closing even though the reward was given, so code hooked to it must
    // not take the call to mean that no reward was earned.
    ads::MobileAds::closeFullScreenAd();
    run(0.2f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"stepA", "stepB"}));
    std::vector<std::string> messages;
    for (auto& e : adEvents("message")) messages.push_back(e["message"]);
    EXPECT_EQ(messages, (std::vector<std::string>{"VideoWatches", "RewardedVideoFailed"}));
    EXPECT_EQ(store().getInt(keys::kRewardedAdID), 0);
    // One load comes from the start-up and one follows the watched video.
    EXPECT_EQ(adEvents("load", "rewarded").size(), 2u) << "a new video loads after the reward";
    EXPECT_TRUE(toasts().empty());
}

TEST_F(AdsFrontTest, RewardedFailuresAnswerTheButtonWithAToast) {
    struct Case {
        std::string what;
        bool reachable;
        int pingMs;
        bool startSdk;
        std::string toast;
    };
    // Each case breaks one condition and keeps the others good. The unreachable case has a fast
    // ping, so reachability alone must stop it, and in the second case nothing is loaded because
    // the SDK was never started.
    const Case cases[] = {
        {"unreachable", false, 40, true, "No, Network Available"},
        {"no video loaded", true, 40, false, "Sorry,No Video Available"},
        {"slow ping", true, 600, true, "Sorry,No Internet Connection"},
    };
    for (const Case& c : cases) {
        // Each case gets its own world and trace. The extra SetUp and TearDown calls do no harm
        // around the fixture's own, since resetting an empty world pointer does nothing.
        SetUp();
        build();
        if (c.startSdk) startAds();
        // Set only after startAds, because the SDK start itself waits for a reachable network.
        Network::setReachable(c.reachable);
        Network::setPingMilliseconds(c.pingMs);
        test::Probe* probe = nullptr;
        watchButton(probe)->CallRewardedVideo();
        // Outlasts the 600 ms ping, the slowest answer among the cases.
        run(1.5f);
        // Exactly one failure call is expected, so a path that answers the button twice fails as
        // well.
        EXPECT_EQ(probe->calls, std::vector<std::string>{"stepB"}) << c.what;
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.what;
        EXPECT_TRUE(adEvents("show", "rewarded").empty()) << c.what;
        TearDown();
    }
}

TEST_F(AdsFrontTest, BuyItemByBtnAnswersItsOwnButton) {
    build();
    startAds();
    test::Probe* first = nullptr;
    test::Probe* second = nullptr;
    watchButton(first, "First")->CallRewardedVideo();
    run(1.3f);
    ads::MobileAds::closeFullScreenAd();
    run(0.5f);  // a new video loads
    // Drops the calls from the first video, so whatever appears here later can only come from the
    // second button's request.
    first->calls.clear();
    watchButton(second, "Second")->BuyItemByBtn();
    run(1.3f);
    // The answer must go to the button that asked, not to the one that used the flow before it.
    EXPECT_TRUE(first->calls.empty());
    EXPECT_EQ(second->calls, std::vector<std::string>{"stepA"});
}

TEST_F(AdsFrontTest, ConnectivityCheckDropsRequestsWhileBusyAndTimesOutInRealTime) {
    build();
    std::vector<std::pair<bool, int>> answers;
    auto record = [&](bool online, int ms) { answers.emplace_back(online, ms); };

    Network::setPingMilliseconds(600);
    check->CheckInternetConnection(record);
    // The dropped request gets no callback at all, not even a failure, which is why only one
    // answer is expected below. A caller cannot count on being answered while another check runs.
    check->CheckInternetConnection(record);  // dropped: one check at a time
    EXPECT_TRUE(check->busy);
    run(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(false, 600)) << "600 ms is offline";

    Network::setPingMilliseconds(499);
    // Being accepted at all shows that the finished check released its busy flag. 499 ms counts as
    // online, so the limit lies above it and no higher than the 600 ms refused before.
    check->CheckInternetConnection(record);
    run(0.6f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].first);

    // No answer at all, in a paused game: the check still ends after timeOut seconds.
    Network::setPingMilliseconds(-1);
    // Stops scaled time, so a timeout measured in scaled time would never come.
    w->time().setTimeScale(0);
    check->CheckInternetConnection(record);
    run(0.9f);
    // Still unanswered after 0.9 s and answered by 1.2 s, which places the timeout between the
    // two.
    EXPECT_EQ(answers.size(), 2u);
    run(0.3f);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2].first);
    EXPECT_FALSE(check->busy);
    // The elapsed time is cleared as well, otherwise the next check would start with part of its
    // timeout already spent.
    EXPECT_EQ(check->tempTime, 0);
}

TEST_F(AdsFrontTest, PaidValuesReportAdImpressionsOnceAnalyticsIsReady) {
    const ads::AdValue paid{1500, "USD", 3};
    // A static flag outlives the world that set it, so an earlier test may have left it true.
    InitializeAnalytics_CB::hasInitialized = false;
    // Called with no front built, so the report must not depend on an instance.
    AssignAdIds_CB::Revenue_ReportNetwork(paid, AdFormat::Banner);
    build();  // InitializeAnalytics_CB starts; the service answers a frame or more later
    AssignAdIds_CB::Revenue_ReportNetwork(paid, AdFormat::Banner);
    EXPECT_TRUE(Analytics::events().empty()) << "nothing is sent or queued before analytics is ready";
    run(0.5f);
    ASSERT_TRUE(InitializeAnalytics_CB::hasInitialized);
    EXPECT_EQ(Analytics::userProperty("allow_personalized_ads"), "false");
    AssignAdIds_CB::Revenue_ReportNetwork(paid, AdFormat::Banner);
    // One event for three calls: the two early reports are lost, not sent late.
    ASSERT_EQ(Analytics::events().size(), 1u);
    const auto& e = Analytics::events()[0];
    EXPECT_EQ(e["event"], "ad_impression");
    std::vector<std::string> names;
    for (auto& [k, v] : e["params"].items()) names.push_back(k);
    // The parameters are compared in the order they were added. Sorted by name, "ad_format" would
    // come first, so the container has to keep insertion order.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_format", "value", "currency"}));
    EXPECT_EQ(e["params"]["ad_platform"], "Admob");
    EXPECT_EQ(e["params"]["ad_source"], "Simple Admob");
    EXPECT_EQ(e["params"]["ad_format"], "Admob_Banner");
    // The paid value is in micros: 1500 / 1,000,000 = 0.0015.
    EXPECT_FLOAT_EQ(e["params"]["value"].get<float>(), 0.0015f);
    EXPECT_EQ(e["params"]["currency"], "USD");
}

TEST_F(AdsFrontTest, RemoteIdsStoredIdsFirstThenFetchedOrCurrentOnes) {
    // An earlier run stored a banner id; this run's fetch has a rewarded id and the
    // switches, and nothing for the other formats.
    store().setString(keys::kRemoteBanner, "stored-banner");
    RemoteConfigService::get().setSource({{"Rewarded", "remote-rewarded"}, {"ReduceAds", true}, {"VersionInReview", "1.4.0"}});
    // The stored id is applied while the front wakes, long before any fetch can answer.
    build({});
    EXPECT_EQ(assign->networkBanner, "stored-banner") << "an empty list takes the id as the single id";
    // An empty optional lets a caller tell "not fetched yet" from an answer.
    EXPECT_FALSE(remote->GetBanner().has_value()) << "no answer before the first fetch";
    run(1.5f);
    ASSERT_TRUE(remote->IsRemoteConfigDone());
    EXPECT_TRUE(assign->ReduceAds);
    EXPECT_EQ(assign->VersionInReview, "1.4.0");
    EXPECT_EQ(assign->RewardedIDs, std::vector<std::string>{"remote-rewarded"});
    EXPECT_EQ(store().getString(keys::kRemoteRewarded), "remote-rewarded");
    // Absent remote values: the current ids are stored.
    EXPECT_EQ(store().getString(keys::kRemoteBanner), "stored-banner");
    // For a format with a list, the first entry counts as the current id.
    EXPECT_EQ(store().getString(keys::kRemoteInter), "i0");
    EXPECT_EQ(store().getString(keys::kRemoteBigBanner), "");
    EXPECT_TRUE(store().hasKey(keys::kRemoteBigBanner));
}

TEST_F(AdsFrontTest, RemoteStartUpFailureLeavesTheIdsAlone) {
    // Set before build(), because the manager begins its start-up there.
    RemoteConfigService::get().setFailing(true);
    store().setString(keys::kRemoteInter, "stored-inter");
    build();
    run(2);
    EXPECT_FALSE(remote->IsRemoteConfigDone());
    EXPECT_FALSE(remote->GetInterstitial().has_value());
    // A stored id replaces only the first list entry; "i1" stays as the fallback.
    EXPECT_EQ(assign->InterIDs, (std::vector<std::string>{"stored-inter", "i1"}));
    // A failed start must not write the current ids, or they would pass for fetched ones on the
    // next run.
    EXPECT_FALSE(store().hasKey(keys::kRemoteBanner));
}

TEST_F(AdsFrontTest, RemoteManagerDestroyedWhileWaitedForIsLookedUpAgain) {
    RemoteConfigService::get().setFailing(true);
    build();
    run(0.5f);
    // Destroys only the component, so the waiting routine is left with a manager that is gone and
    // has to find another instead of using its old pointer.
    w->destroy(remote);  // the ids routine is waiting for it
    run(0.5f);
    // The service recovers only after the first manager is gone, so the id expected below can only
    // arrive through the second one.
    RemoteConfigService::get().setFailing(false);
    RemoteConfigService::get().setSource({{"Rewarded", "remote-rewarded"}});
    GameObject* again = w->createObject("RemoteAgain");
    again->addComponent<RemoteConfigManager>();
    w->awakeTree(*again);
    run(1.5f);
    EXPECT_EQ(assign->RewardedIDs, std::vector<std::string>{"remote-rewarded"});
}

TEST_F(AdsFrontTest, NetworkTestIdsReplaceTheGamesIds) {
    build();
    // Switched on after build() and still effective, so the ids are chosen when an ad is
    // requested, not when the front wakes.
    assign->NetworkTestIds = true;
    startAds();
    EXPECT_EQ(unitsOf(adEvents("load", "interstitial")), std::vector<std::string>{"test/inter"});
    EXPECT_EQ(unitsOf(adEvents("load", "banner")), std::vector<std::string>{"test/banner"});
}

TEST_F(AdsFrontTest, PrivacyPanel) {
    build();
    // The panel is given no address of its own; VisitWebsite takes it from the front.
    assign->privacypolicy = "https://example.test/privacy";
    GameObject* o = w->createObject("Privacy");
    auto* panel = o->addComponent<PrivacyPanel_CB>();
    auto* probe = o->addComponent<test::Probe>();
    panel->PPPanel = w->createObject("PPPanel", o);
    panel->OnAcceptPolicy.add(o, test::Probe::staticClassInfo(), "stepA");
    w->awakeTree(*o);

    panel->ShowPolicy();
    EXPECT_TRUE(panel->PPPanel->activeSelf());
    // Showing the policy for the first time must not run the accept hook, or the game would go on
    // without consent.
    EXPECT_TRUE(probe->calls.empty());
    // Accepting stores the answer, hides the panel and runs the hook. The stored 1 is what makes
    // the next ShowPolicy skip the panel.
    panel->AcceptOurPrivacyPolicy();
    EXPECT_EQ(store().getInt(keys::kPrivacyPolicy), 1);
    EXPECT_FALSE(panel->PPPanel->activeSelf());
    panel->ShowPolicy();  // accepted before: straight through
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"stepA", "stepA"}));
    EXPECT_FALSE(panel->PPPanel->activeSelf());

    panel->VisitWebsite();
    const auto& last = Trace::get().recent().back();
    EXPECT_EQ(last["ev"], "url");
    EXPECT_EQ(last["address"], "https://example.test/privacy");
}

// The real splash scene and configuration: the front survives the scene loads and
// a second copy of it goes.
TEST(AdsSplashScene, FrontSurvivesSceneLoadsAndShowsItsTestAds) {
    // This test does without the fixture, so it installs its own store, and does so before the
    // world exists.
    Settings::install(std::make_unique<SettingsStore>(":memory:"));
    Settings::get().setInt("PolicyLink", 1);  // the policy was accepted on an earlier run
    World w;
    ServiceQueue::resetServices();
    Trace::get().clearRecent();
    w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
    w.loadSceneNow(0);
    AssignAdIds_CB* front = AssignAdIds_CB::instance();
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(front->BannerIds.empty()) << "unit ids come from content/config/ads.json";
    // Counts frames instead of reading the clock: 5 s gives 300 ticks and 0.2 s gives 12.
    const auto runFor = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) w.tick(kFrame);
    };
    runFor(5);  // the splash loads the game scene after 4 s
    EXPECT_EQ(w.activeScene(), 1);
    // The same pointer after the scene change means the front was carried over, not built again.
    EXPECT_EQ(AssignAdIds_CB::instance(), front);
    ASSERT_NE(w.find("AdsManagerSplash"), nullptr);
    ASSERT_NE(w.find("AdCallingCanvas"), nullptr);
    EXPECT_TRUE(AdNetworkAds_CB::hasBannerView());
    EXPECT_NE(w.find("TestAdBanner"), nullptr);

    // The splash scene holds its own copy of the front, so loading it again briefly brings in a
    // second one. The 12 ticks leave time for the load and for the copy to be removed.
    w.loadScene(0);
    runFor(0.2f);
    // Roots are counted by name, since a single lookup with find() could not reveal a duplicate.
    int managers = 0, canvases = 0;
    for (GameObject* r : w.roots()) {
        managers += r->name() == "AdsManagerSplash";
        canvases += r->name() == "AdCallingCanvas";
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(canvases, 1);
    // The older front must be the survivor. One manager left over would not prove this, as the new
    // copy could have replaced it.
    EXPECT_EQ(AssignAdIds_CB::instance(), front);
}

}  // namespace
}  // namespace paw::game
