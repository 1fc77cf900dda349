// SPDX-License-Identifier: MIT
#include "game/ads/watch_rewarded_video_ad.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/services/network.h"
#include "game/ads/ad_front.h"
#include "game/ads/ad_network_ads.h"
#include "game/ads/assign_ad_ids.h"
#include "game/ads/check_internet_connectivity.h"

namespace paw::game {

// Takes a request for a rewarded video through its checks and reports a failure to the object that
// asked. CallRewardedAd() tests the network and waits for the connectivity check, then
// CallRewardedAdNow() shows a video if AdNetworkAds_CB has one. The asker has to be set through
// setCallBackObject() beforehand, because results go to that one static receiver.
const ClassInfo& WatchRewardedVideoAd_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<WatchRewardedVideoAd_CB>("WatchRewardedVideoAd_CB")
                                      .base<Component>()
                                      .step("CallRewardedAd", &WatchRewardedVideoAd_CB::CallRewardedAd)
                                      .step("CallRewardedAdNow", &WatchRewardedVideoAd_CB::CallRewardedAdNow);
    return info;
}

void WatchRewardedVideoAd_CB::awake() {
    // A new front starts with nobody waiting (the asker of an earlier one is gone).
    if (claimInstance(this)) clearCallBackObject();
}

// Pointer and id change together here, with id 0 for null. Writing callBackObject directly would
// leave the id of another object beside it.
void WatchRewardedVideoAd_CB::setCallBackObject(GameObject* object) {
    callBackObject = object;
    callBackObjectId_ = object ? object->id() : 0;
}

GameObject* WatchRewardedVideoAd_CB::callBackObjectAlive() {
    World* w = World::current();
    // Asks the world by the stored id and does not touch the object, since the pointer stays
    // non-null after its object is destroyed.
    return callBackObject && w && w->isAlive(callBackObjectId_) ? callBackObject : nullptr;
}

void WatchRewardedVideoAd_CB::SendResult(const char* message) {
    if (GameObject* target = callBackObjectAlive()) sendMessage(target, message);
}

// With the receiver gone SendResult() sends nothing, but the player still gets the toast.
void WatchRewardedVideoAd_CB::failWithToast(const char* text) {
    SendResult(kMessageRewardedVideoFailed);
    showLongToast(text);
}

void WatchRewardedVideoAd_CB::CallRewardedAd() {
    dropExceptions("CallRewardedAd", [&] {
        AssignAdIds_CB* front = AssignAdIds_CB::instance();
        // Testing skips the ping, though CallRewardedAdNow() still tests the network.
        if (front && front->TestingInEditor) {
            CallRewardedAdNow();
            return;
        }
        if (!Network::reachable()) {
            failWithToast(kToastNoInternet);
            return;
        }
        CheckInternetConnectivity_CB* check = CheckInternetConnectivity_CB::instance();
        if (!check) return;
        const std::uint64_t self = id();
        World* w = &world();
        check->CheckInternetConnection([this, self, w](bool online, int) {
            if (!w->isAlive(self)) return;
            // A slow or missing ping answer is a failed request, as being unreachable
            // is: the asking button hears back and the player sees why.
            if (online)
                CallRewardedAdNow();
            else
                failWithToast(kToastNoInternet);
        });
    });
}

void WatchRewardedVideoAd_CB::CallRewardedAdNow() {
    dropExceptions("CallRewardedAdNow", [&] {
        // Tested again because the connection can drop during the ping, and because this step can
        // also be called by name.
        if (!Network::reachable()) {
            failWithToast(kToastNoInternet);
            return;
        }
        AdNetworkAds_CB* net = AdNetworkAds_CB::instance();
        if (net && net->IsRewardedVideoAvailable()) {
            // No message is sent here: the video has only been asked for, so there is no result
            // yet.
            net->ShowRewardedVideo();
            return;
        }
        failWithToast(kToastNoVideo);
    });
}

PAW_REGISTER_CLASS(WatchRewardedVideoAd_CB)

}  // namespace paw::game
