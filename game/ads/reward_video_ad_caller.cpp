// SPDX-License-Identifier: MIT
#include "game/ads/reward_video_ad_caller.h"

#include "engine/core/game_object.h"
#include "engine/services/network.h"
#include "game/ads/ad_front.h"
#include "game/ads/watch_rewarded_video_ad.h"

namespace paw::game {

// Turns a tap into a request to WatchRewardedVideoAd_CB and the answer back into hooks.
// CallRewardedVideo() names its own object as the receiver, then opens the popup or asks for the
// video directly; with a popup, BuyItemByBtn() can make the request later. The result comes in
// through VideoWatches() and RewardedVideoFailed(), which are reached by their names in this
// table, so a renamed row would no longer receive it.
const ClassInfo& RewardVideoAdCaller_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<RewardVideoAdCaller_CB>("RewardVideoAdCaller_CB")
                                      .base<Component>()
                                      .field("showPopup", &RewardVideoAdCaller_CB::showPopup)
                                      .field("confirmationPopup", &RewardVideoAdCaller_CB::confirmationPopup)
                                      .field("RewardInteger", &RewardVideoAdCaller_CB::RewardInteger)
                                      .field("OnWatchVideoSuccess", &RewardVideoAdCaller_CB::OnWatchVideoSuccess)
                                      .field("OnWatchVideoFailed", &RewardVideoAdCaller_CB::OnWatchVideoFailed)
                                      .step("CallRewardedVideo", &RewardVideoAdCaller_CB::CallRewardedVideo)
                                      .step("BuyItemByBtn", &RewardVideoAdCaller_CB::BuyItemByBtn)
                                      .handler("RewardedAddPanelClose", &RewardVideoAdCaller_CB::RewardedAddPanelClose)
                                      .step("VideoWatches", &RewardVideoAdCaller_CB::VideoWatches)
                                      .step("RewardedVideoFailed", &RewardVideoAdCaller_CB::RewardedVideoFailed);
    return info;
}

void RewardVideoAdCaller_CB::CallRewardedVideo() {
    dropExceptions("CallRewardedVideo", [&] {
        // Offline the failure hooks run directly and not by message, and the receiver set by an
        // earlier asker stays as it is.
        if (!Network::reachable()) {
            showLongToast(kToastNoNetwork);
            OnWatchVideoFailed.invoke();
            return;
        }
        // Set before the two ways part, so a popup that goes to the front without naming a
        // receiver still has its answer sent here.
        WatchRewardedVideoAd_CB::setCallBackObject(gameObject());
        if (showPopup) {
            playClickSound();
            if (confirmationPopup) confirmationPopup->setActive(true);
            return;
        }
        if (auto* front = WatchRewardedVideoAd_CB::instance()) front->CallRewardedAd();
    });
}

void RewardVideoAdCaller_CB::BuyItemByBtn() {
    dropExceptions("BuyItemByBtn", [&] {
        playClickSound();
        // The answer must come back to this button, not to whichever asked last.
        WatchRewardedVideoAd_CB::setCallBackObject(gameObject());
        if (auto* front = WatchRewardedVideoAd_CB::instance()) front->CallRewardedAd();
    });
}

// Closing a panel is not a failed video: neither hook list runs and the receiver stays set.
void RewardVideoAdCaller_CB::RewardedAddPanelClose(GameObject* panel) {
    dropExceptions("RewardedAddPanelClose", [&] {
        playClickSound();
        if (panel) panel->setActive(false);
    });
}

void RewardVideoAdCaller_CB::VideoWatches() {
    dropExceptions("VideoWatches", [&] {
        OnWatchVideoSuccess.invoke();
        // RewardInteger chooses nothing here. Its value 0 only adds a log line, and the reward
        // itself is whatever the success hooks do.
        if (RewardInteger == 0) Log::debug("Set rewarded here for index 0");
        if (showPopup && confirmationPopup) confirmationPopup->setActive(false);
    });
}

// Leaves the confirmation popup alone, so after a request that failed without a video it is still
// open.
void RewardVideoAdCaller_CB::RewardedVideoFailed() {
    dropExceptions("RewardedVideoFailed", [&] { OnWatchVideoFailed.invoke(); });
}

PAW_REGISTER_CLASS(RewardVideoAdCaller_CB)

}  // namespace paw::game
