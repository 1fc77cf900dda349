// SPDX-License-Identifier: MIT
#pragma once
// The rewarded-video front: remembers which object asked (callBackObject), checks
// the connection, shows the video, and answers failures with "RewardedVideoFailed"
// and a toast.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/singleton.h"

namespace paw::game {

class WatchRewardedVideoAd_CB : public Component, public Singleton<WatchRewardedVideoAd_CB> {
    PAW_CLASS(WatchRewardedVideoAd_CB)
public:
    /// The object that receives the result of the current rewarded video by message
    /// name; read it through callBackObjectAlive(), which answers null once it is gone.
    static inline GameObject* callBackObject = nullptr;

    static void setCallBackObject(GameObject* object);
    static GameObject* callBackObjectAlive();
    static void clearCallBackObject() { setCallBackObject(nullptr); }
    /// Sends `message` to callBackObject if it is set and alive.
    static void SendResult(const char* message);

    void CallRewardedAd();
    void CallRewardedAdNow();

    void awake() override;

private:
    static inline std::uint64_t callBackObjectId_ = 0;
    void failWithToast(const char* text);
};

}  // namespace paw::game
