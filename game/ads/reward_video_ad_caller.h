// SPDX-License-Identifier: MIT
#pragma once
// The component on every watch-ad button. Its click asks the rewarded-video front
// for a video (through an optional confirmation popup); the answer comes back by
// message name: VideoWatches runs OnWatchVideoSuccess, RewardedVideoFailed runs
// OnWatchVideoFailed. A watched video is always followed by its close, so it runs
// the success hooks and then the failure hooks.
#include "engine/core/component.h"
#include "engine/core/hook_list.h"

namespace paw::game {

class RewardVideoAdCaller_CB : public Component {
    PAW_CLASS(RewardVideoAdCaller_CB)
public:
    bool showPopup = false;
    GameObject* confirmationPopup = nullptr;
    int RewardInteger = 0;
    HookList OnWatchVideoSuccess;
    HookList OnWatchVideoFailed;

    void CallRewardedVideo();
    void BuyItemByBtn();
    void RewardedAddPanelClose(GameObject* panel);
    void VideoWatches();
    void RewardedVideoFailed();
};

}  // namespace paw::game
