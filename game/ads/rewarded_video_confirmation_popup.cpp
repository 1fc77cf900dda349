// SPDX-License-Identifier: MIT
#include "game/ads/rewarded_video_confirmation_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/ads/ad_front.h"
#include "game/ads/watch_rewarded_video_ad.h"

namespace paw::game {

// Passes the tap on the popup's watch button to a rewarded-video front, the linked one or the
// running one. No receiver is named here, so the result goes to the object last given to
// setCallBackObject().
const ClassInfo& RewardedVideoConfirmationPopup_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<RewardedVideoConfirmationPopup_CB>("RewardedVideoConfirmationPopup_CB")
                                      .base<Component>()
                                      .field("watchRewardedVideoAd", &RewardedVideoConfirmationPopup_CB::watchRewardedVideoAd)
                                      .step("ShowRewardedAd", &RewardedVideoConfirmationPopup_CB::ShowRewardedAd);
    return info;
}

void RewardedVideoConfirmationPopup_CB::start() {
    Log::debug("Going to Deactive Object");
    // Hides the object that carries this component, so it belongs on the popup's root and not on a
    // child such as the button.
    gameObject()->setActive(false);
}

void RewardedVideoConfirmationPopup_CB::ShowRewardedAd() {
    dropExceptions("ShowRewardedAd", [&] {
        WatchRewardedVideoAd_CB* front = watchRewardedVideoAd;
        if (!front || !world().isAlive(front->id())) front = WatchRewardedVideoAd_CB::instance();
        if (front) front->CallRewardedAd();
    });
}

PAW_REGISTER_CLASS(RewardedVideoConfirmationPopup_CB)

}  // namespace paw::game
