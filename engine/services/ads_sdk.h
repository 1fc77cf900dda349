// SPDX-License-Identifier: MIT
#pragma once
// The mobile-ads SDK of the local platform layer: banner views, interstitials and
// rewarded videos with load, show, hide and destroy, and their events (loaded, load
// failed, opened, closed, reward earned, paid value). Everything is delivered on the
// main thread through the service queue, a configurable delay after the cause; no
// thread is ever started.
//
// Behaviour is configuration (content/config/ads_sdk.json, or configure() in tests):
//   "initDelay", "eventDelay"                  seconds
//   "testUnitIds": {banner, interstitial, rewarded, appOpen, bigBanner}
//                                               the SDK's published test unit ids
//   "default": {fills, loadDelay, paidMicros, currency}
//   "units": {"<unit id>": {...same keys...}}  per unit id, over the default
//   "interstitialAutoClose", "rewardedCountdown", "rewardedAutoClose"
//                                               seconds; 0 = wait for the close button
// A load fails when the unit does not fill or the network is unreachable.
//
// Test ads are drawn as root objects over every screen (canvas sorting order 1000,
// full-screen ads 1001):
// "TestAdBanner" (a strip; pressing it opens and closes the ad), "TestAdInterstitial"
// (a full-screen card with "CloseButton") and "TestAdRewarded" (a full-screen card with
// a countdown; the reward is earned when it reaches 0; "CloseButton" closes it, before
// the end without a reward). Every operation and event is traced as "ad" {op, format,
// unit, ...}.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/field_traits.h"

namespace paw {
class GameObject;
}

namespace paw::ads {

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class TagForUnderAgeOfConsent { Unspecified, False, True };
enum class AdUnitKind { Banner, Interstitial, Rewarded, AppOpen, BigBanner };

/// Banner sizes in density-independent pixels of a landscape phone screen (640 x 360 dp).
struct AdSize {
    enum class Kind { Standard, Smart, AnchoredAdaptive };
    Kind kind = Kind::Standard;
    int width = 320;
    int height = 50;

    static constexpr int kScreenWidthDp = 640;
    static constexpr int kScreenHeightDp = 360;
    static AdSize banner();
    static AdSize smartBanner();
    /// The anchored adaptive size for `width` dp in the current orientation.
    static AdSize anchoredAdaptive(int width);
    static int fullWidth() { return kScreenWidthDp; }
};

struct RequestConfiguration {
    TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
};

class AdRequest {
public:
    AdRequest& addExtra(const std::string& key, const std::string& value) {
        extras_[key] = value;
        return *this;
    }
    const std::map<std::string, std::string>& extras() const { return extras_; }

private:
    std::map<std::string, std::string> extras_;
};

struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
    int precision = 0;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct InitializationStatus {
    bool ready = true;
};

/// Event handlers of one ad; each is optional. onRewardEarned is used by rewarded videos.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const Reward&)> onRewardEarned;
    std::function<void(const AdValue&)> onPaid;
};

namespace detail {
struct AdCore;
}

class MobileAds {
public:
    /// Starts the SDK; `done` runs on a later frame once it is ready.
    static void initialize(std::function<void(const InitializationStatus&)> done);
    static bool initialized();
    static void setRequestConfiguration(const RequestConfiguration& config);
    static RequestConfiguration requestConfiguration();
    /// The published test unit id of a kind of ad.
    static std::string testUnitId(AdUnitKind kind);

    /// Replaces the configuration (the same keys as ads_sdk.json).
    static void configure(const nlohmann::json& config);
    /// Presses the close button of the full-screen ad on screen, if any.
    static void closeFullScreenAd();
    static bool fullScreenAdShowing();
    /// Destroys every ad and forgets the configuration and the SDK start.
    static void reset();
};

/// Shared by the three formats: the handle owns its ad; destroying the handle
/// destroys the ad, and a destroyed ad delivers no more events.
class Ad {
public:
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;
    virtual ~Ad();

    void loadAd(const AdRequest& request);
    void destroy();
    const std::string& unitId() const;
    bool isLoaded() const;
    bool isLoading() const;
    bool isDestroyed() const;
    AdEvents& events();

protected:
    Ad(int kind, std::string unitId);
    std::shared_ptr<detail::AdCore> core_;
};

class BannerView : public Ad {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void show();
    void hide();
    bool isVisible() const;
    AdSize size() const;
    /// The strip on screen; null until loaded.
    GameObject* view() const;
    /// As if the player pressed the strip.
    void click();
};

class InterstitialAd : public Ad {
public:
    explicit InterstitialAd(std::string unitId);
    /// Shows the loaded ad; does nothing (traced with "ready": false) when it is not loaded.
    void show();
};

class RewardedAd : public Ad {
public:
    explicit RewardedAd(std::string unitId);
    void show();
};

}  // namespace paw::ads

namespace paw {
/// Templates and scenes name banner positions: "Top", "Bottom", "TopLeft", ...
template <>
struct EnumNames<ads::AdPosition> {
    static const std::vector<std::pair<std::string, ads::AdPosition>>* table();
};
}  // namespace paw
