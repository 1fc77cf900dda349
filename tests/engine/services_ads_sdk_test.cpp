// SPDX-License-Identifier: MIT
// The local ads SDK: per-unit fill and delay, the full-screen test ads and their
// events, the reward countdown, and what a destroyed ad may still deliver.
#include <gtest/gtest.h>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/network.h"
#include "engine/services/service_host.h"

namespace paw::ads {
namespace {

// Loads, shows, closes and destroys ads in a simulated world and compares the events they deliver
// with an expected sequence. The fixture configures the SDK with known delays and outcomes,
// `listen` turns each callback into a string in the shared list `heard`, and `run` ticks the world
// so that delayed answers can arrive. A test therefore listens, loads, runs past the load delay
// and only then expects a filled ad to show. The tests that loop over cases clear `heard` at each
// pass.
constexpr float kFrame = 1.0f / 60.0f;

class AdsSdkTest : public ::testing::Test {
protected:
    std::unique_ptr<World> w;
    std::vector<std::string> heard;

    void SetUp() override {
        w = std::make_unique<World>();
        ServiceQueue::resetServices();
        Trace::get().clearRecent();
        // These numbers set the waits used below. "plain" has no entry of its own and takes the
        // default: filled after 0.5 s, paying 1500 in USD. "rich" overrides only the payment, so
        // it too has loaded by 0.6 s.
        MobileAds::configure(nlohmann::json::parse(R"({
            "initDelay": 0.2, "eventDelay": 0.05,
            "testUnitIds": {"banner": "test/banner", "rewarded": "test/rewarded"},
            "default": {"fills": true, "loadDelay": 0.5, "paidMicros": 1500, "currency": "USD"},
            "units": {"dry": {"fills": false, "loadDelay": 0.1}, "rich": {"paidMicros": 9000, "currency": "EUR"}},
            "interstitialAutoClose": 0, "rewardedCountdown": 2, "rewardedAutoClose": 0
        })"));
    }
    // Advances by whole frames on the unscaled clock, so it may overshoot by up to a frame. The
    // 1e-9 keeps rounding from adding another frame when the clock lands just short of the end.
    void run(float seconds) {
        const double end = w->time().unscaledTime() + seconds;
        while (w->time().unscaledTime() + 1e-9 < end) w->tick(kFrame);
    }
    // The callbacks capture the fixture and not the ad, so they can still record once the ad's
    // handle is gone. A payment joins amount and currency: 9000 and EUR become "paid:9000EUR".
    void listen(Ad& ad) {
        AdEvents& e = ad.events();
        e.onLoaded = [this] { heard.push_back("loaded"); };
        e.onLoadFailed = [this](const AdError& err) { heard.push_back("failed:" + err.message); };
        e.onOpened = [this] { heard.push_back("opened"); };
        e.onClosed = [this] { heard.push_back("closed"); };
        e.onRewardEarned = [this](const Reward&) { heard.push_back("reward"); };
        e.onPaid = [this](const AdValue& v) { heard.push_back("paid:" + std::to_string(v.valueMicros) + v.currencyCode); };
    }
    // A missing button ends only this helper; the calling test runs on and fails at its event
    // checks.
    void pressClose(const char* root) {
        GameObject* b = w->find(std::string(root) + "/CloseButton");
        ASSERT_NE(b, nullptr);
        b->getComponent<Button>()->click();
    }
};

TEST_F(AdsSdkTest, LoadFollowsTheUnitsBehaviourAndTheNetwork) {
    struct Case {
        std::string unit;
        bool reachable;
        float before, after;  // not yet answered at `before`, answered at `after`
        std::string answer;
    };
    // Each pair of times brackets the unit's load delay: 0.45 s and 0.55 s around 0.5 for "plain",
    // 0.05 s and 0.15 s around 0.1 for "dry". An unreachable network also answers after the delay,
    // not at once.
    const Case cases[] = {
        {"plain", true, 0.45f, 0.1f, "loaded"},
        {"dry", true, 0.05f, 0.1f, "failed:No fill"},
        {"plain", false, 0.45f, 0.1f, "failed:Network error"},
    };
    for (const Case& c : cases) {
        heard.clear();
        Network::setReachable(c.reachable);
        InterstitialAd ad(c.unit);
        listen(ad);
        ad.loadAd(AdRequest().addExtra("npa", "1"));
        run(c.before);
        EXPECT_TRUE(heard.empty()) << c.unit;
        run(c.after);
        EXPECT_EQ(heard, std::vector<std::string>{c.answer}) << c.unit << " reachable " << c.reachable;
        EXPECT_EQ(ad.isLoaded(), c.answer == "loaded");
    }
    const auto& last = Trace::get().recent();
    bool sawLoad = false;
    for (auto& e : last) sawLoad |= e["ev"] == "ad" && e["op"] == "load" && e["extras"] == "npa=1";
    EXPECT_TRUE(sawLoad);
}

TEST_F(AdsSdkTest, InterstitialShowsOnceWithItsEventsAndClosesByItsButton) {
    InterstitialAd ad("rich");
    listen(ad);
    ad.show();  // not loaded: nothing
    EXPECT_EQ(w->find("TestAdInterstitial"), nullptr);
    ad.loadAd(AdRequest());
    run(0.6f);
    ad.show();
    ASSERT_NE(w->find("TestAdInterstitial"), nullptr);
    EXPECT_TRUE(MobileAds::fullScreenAdShowing());
    run(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "opened", "paid:9000EUR"}));
    pressClose("TestAdInterstitial");
    run(0.1f);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_EQ(w->find("TestAdInterstitial"), nullptr);
    EXPECT_FALSE(ad.isLoaded()) << "a shown interstitial is used up";
    ad.show();
    EXPECT_EQ(w->find("TestAdInterstitial"), nullptr);
}

TEST_F(AdsSdkTest, RewardComesAtTheEndOfTheCountdownAndASkipEarnsNothing) {
    for (bool watch : {true, false}) {
        heard.clear();
        RewardedAd ad("plain");
        listen(ad);
        ad.loadAd(AdRequest());
        run(0.6f);
        ad.show();
        // The countdown is 2 s, so 2.1 s completes it and 1.0 s stops halfway. The close button
        // works either way; only the order of events tells the two apart.
        run(watch ? 2.1f : 1.0f);
        pressClose("TestAdRewarded");
        run(0.1f);
        const std::vector<std::string> expected =
            watch ? std::vector<std::string>{"loaded", "opened", "paid:1500USD", "reward", "closed"}
                  : std::vector<std::string>{"loaded", "opened", "paid:1500USD", "closed"};
        EXPECT_EQ(heard, expected) << (watch ? "watched" : "skipped");
    }
}

TEST_F(AdsSdkTest, DestroyedAdsGoSilentButAShowingOneStaysUntilClosed) {
    {
        InterstitialAd ad("plain");
        listen(ad);
        ad.loadAd(AdRequest());
        ad.destroy();
        // One second is twice the load delay, so an answer that outlived destroy() would have been
        // heard by now.
        run(1);
        EXPECT_TRUE(heard.empty());
    }
    // The rewarded video destroyed (and its handle dropped) while on screen, as a
    // reward handler does: it stays until the player closes it, and says so.
    auto ad = std::make_unique<RewardedAd>("plain");
    listen(*ad);
    ad->loadAd(AdRequest());
    run(0.6f);
    ad->show();
    run(2.2f);
    ad->destroy();
    ad.reset();
    ASSERT_NE(w->find("TestAdRewarded"), nullptr);
    // The handle is already gone, so the close has to go through the static interface.
    MobileAds::closeFullScreenAd();
    run(0.1f);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_FALSE(MobileAds::fullScreenAdShowing());
}

TEST_F(AdsSdkTest, BannerAppearsWhenLoadedAtItsPositionAndHidesAndGoes) {
    EXPECT_EQ(MobileAds::testUnitId(AdUnitKind::Banner), "test/banner");
    BannerView banner("plain", AdSize::banner(), AdPosition::Bottom);
    listen(banner);
    banner.loadAd(AdRequest());
    EXPECT_EQ(banner.view(), nullptr);
    run(0.6f);
    ASSERT_NE(banner.view(), nullptr);
    GameObject* strip = banner.view()->findChild("Strip");
    EXPECT_LT(strip->position().y, -400) << "a bottom banner sits at the bottom edge";
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "paid:1500USD"}));
    banner.click();
    run(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "paid:1500USD", "opened", "closed"}));
    banner.hide();
    EXPECT_FALSE(banner.isVisible());
    banner.show();
    EXPECT_TRUE(banner.isVisible());
    banner.destroy();
    // The lookup by name comes after one more frame, which lets the destroyed banner leave the
    // world.
    w->tick(kFrame);
    EXPECT_EQ(w->find("TestAdBanner"), nullptr);
}

}  // namespace
}  // namespace paw::ads
