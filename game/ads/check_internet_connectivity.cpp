// SPDX-License-Identifier: MIT
#include "game/ads/check_internet_connectivity.h"

#include "engine/core/world.h"
#include "game/ads/ad_front.h"

namespace paw::game {

// Answers whether the device is online by sending one ping and polling it from a coroutine.
// CheckInternetConnection takes the busy flag and hands ping and callback to CheckPing, which
// waits for a reply or the time-out, frees the flag and reports. The elapsed time lives in the
// tempTime member, so it must return to 0 between checks.
const ClassInfo& CheckInternetConnectivity_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<CheckInternetConnectivity_CB>("CheckInternetConnectivity_CB")
                                      .base<Component>()
                                      .field("timeOut", &CheckInternetConnectivity_CB::timeOut)
                                      .field("pingAddress", &CheckInternetConnectivity_CB::pingAddress);
    return info;
}

void CheckInternetConnectivity_CB::awake() {
    if (claimInstance(this)) applyAdsConfig(*this);
}

void CheckInternetConnectivity_CB::CheckInternetConnection(Callback callback) {
    dropExceptions("CheckInternetConnection", [&] {
        if (busy) return;
        busy = true;
        startRoutine(CheckPing(Ping(pingAddress), std::move(callback)));
    });
}

Routine CheckInternetConnectivity_CB::CheckPing(Ping ping, Callback callback) {
    // The time-out counts real seconds: a paused game (time scale 0) must not keep
    // a check, and with it every later check, waiting for ever.
    double last = world().time().unscaledTime();
    for (;;) {
        co_await waitRealtime(0.05f);
        // Tested before the time-out, so a reply that arrives during the last wait still counts.
        if (ping.isDone()) break;
        if (tempTime >= timeOut) break;
        const double now = world().time().unscaledTime();
        tempTime += static_cast<float>(now - last);
        last = now;
    }
    // Released before the callback runs, so the callback may itself start a new check without
    // being dropped.
    busy = false;
    tempTime = 0;
    const bool timedOut = !ping.isDone();
    const bool online = !timedOut && ping.time() <= kMaxOnlinePing;
    dropExceptions("connectivity callback", [&] {
        if (callback) callback(online, ping.time());
    });
}

PAW_REGISTER_CLASS(CheckInternetConnectivity_CB)

}  // namespace paw::game
