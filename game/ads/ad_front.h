// SPDX-License-Identifier: MIT
#pragma once
// Helpers shared by the ad front's components: results sent by message name, the
// "every entry point drops its own exceptions" rule, the ads configuration file,
// the click sound, and the toast texts.
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/i18n/language.h"

namespace paw {
class Component;
class GameObject;
}  // namespace paw

namespace paw::game {

inline constexpr const char* kToastNoNetwork = PAW_N_("toast", "No, Network Available");
inline constexpr const char* kToastNoInternet = PAW_N_("toast", "Sorry,No Internet Connection");
inline constexpr const char* kToastNoVideo = PAW_N_("toast", "Sorry,No Video Available");

inline constexpr const char* kMessageVideoWatches = "VideoWatches";
inline constexpr const char* kMessageRewardedVideoFailed = "RewardedVideoFailed";

/// Calls the argument-less method named `message` on every component of `target`
/// whose class table has it; traced as "ad" {op: "message"}. False when no
/// component answered (or the target is gone).
bool sendMessage(GameObject* target, const std::string& message);

/// Runs `body`; an exception is written to the debug log and dropped, so nothing
/// of the ad front ever reaches the player.
template <class F>
void dropExceptions(const char* where, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::debug(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::debug(std::string(where) + ": unknown exception");
    }
}

/// "RemoveAds" tested non-zero: no banners and no interstitials.
bool adsRemoved();

/// Writes the section of content/config/ads.json named after the component's class
/// into its fields (keys are field names, checked like a template's). Unknown keys
/// and bad values are reported as warnings and skipped.
void applyAdsConfig(Component& component);
/// The click sound of the watch-ad buttons: the method configured in ads.json
/// ("clickSound": {"object", "method"}) on that live object, if both exist.
void playClickSound();
/// A toast with the long duration.
void showLongToast(const std::string& text);

}  // namespace paw::game
