// SPDX-License-Identifier: MIT
#pragma once
// Optional popup in front of a rewarded video: it hides itself when it starts (so
// a template keeps it active and the screen's first frame puts it away), and its
// watch button asks the rewarded-video front for the video.
#include "engine/core/component.h"

namespace paw::game {

class WatchRewardedVideoAd_CB;

class RewardedVideoConfirmationPopup_CB : public Component {
    PAW_CLASS(RewardedVideoConfirmationPopup_CB)
public:
    /// The linked rewarded front; when unset, the one of the running game is used.
    WatchRewardedVideoAd_CB* watchRewardedVideoAd = nullptr;

    void ShowRewardedAd();
    void start() override;
};

}  // namespace paw::game
