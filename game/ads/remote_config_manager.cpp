// SPDX-License-Identifier: MIT
#include "game/ads/remote_config_manager.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/services/network.h"
#include "game/ads/ad_front.h"
#include "game/ads/assign_ad_ids.h"

namespace paw::game {

// Brings the remote service up in a routine, subscribes to completed fetches and asks for one. The
// answer arrives in ApplyRemoteSettings(), which raises IsRemoteConfigInitlized and writes two
// values to AssignAdIds_CB. From then on the id getters look up their key and pass the front's
// current id along as the fallback. The subscription is held by its number and given back in
// onDestroy().
const ClassInfo& RemoteConfigManager::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<RemoteConfigManager>("RemoteConfigManager").base<Component>();
    return info;
}

void RemoteConfigManager::start() { startRoutine(StartUp()); }

void RemoteConfigManager::onDestroy() {
    // Zero means no subscription, as when the object goes before StartUp() has got that far.
    if (subscription_) RemoteConfigService::get().unsubscribe(subscription_);
    subscription_ = 0;
}

Routine RemoteConfigManager::StartUp() {
    RemoteConfigService& service = RemoteConfigService::get();
    // Both callbacks hold a reference of their own, so an answer that comes after the routine has
    // ended still writes to a live bool.
    auto done = std::make_shared<bool>(false);
    // An exception here ends the start-up quietly: no fetch, the getters keep
    // answering none and the ads keep the ids they have.
    try {
        // Offline, the core and the sign-in are passed over, but the subscription and the fetch
        // are still made.
        if (Network::reachable()) {
            service.initializeCore([done] { *done = true; });
            while (!*done) co_await nextFrame();
            if (!service.isSignedIn()) {
                *done = false;
                // The flag is used a second time and had to be lowered first; left at true, the
                // loop below would not wait for the sign-in.
                service.signInAnonymously([done] { *done = true; });
                while (!*done) co_await nextFrame();
            }
        }
        // Copied for the callback, which must ask whether this component still lives before it
        // uses the pointer.
        const std::uint64_t self = id();
        World* w = &world();
        // Subscribing comes before the fetch, so that even an immediate answer is heard.
        subscription_ = service.subscribeFetchCompleted([this, self, w](const ConfigResponse& r) {
            if (w->isAlive(self)) ApplyRemoteSettings(r);
        });
        service.fetch(userAttributes, appAttributes);
    } catch (const std::exception& e) {
        Log::debug(std::string("Remote config start-up failed: ") + e.what());
    }
}

void RemoteConfigManager::ApplyRemoteSettings(const ConfigResponse& response) {
    dropExceptions("ApplyRemoteSettings", [&] {
        switch (response.origin) {
            case ConfigOrigin::Remote:
                Log::debug("Remote Values changed");
                break;
            case ConfigOrigin::Cached:
                Log::debug("Cached values loaded");
                break;
            case ConfigOrigin::Default:
                Log::debug("Default values will be returned");
                break;
        }
        // Raised for each origin, cached and default included, and before the front is looked up,
        // so the getters answer even without an AssignAdIds_CB.
        IsRemoteConfigInitlized = true;
        const RemoteConfigService& s = RemoteConfigService::get();
        if (AssignAdIds_CB* front = AssignAdIds_CB::instance()) {
            front->ReduceAds = s.getBool("ReduceAds", false);
            front->VersionInReview = s.getString("VersionInReview", "0.0.1");
        }
    });
}

std::optional<std::string> RemoteConfigManager::remoteId(const char* key, const std::string& current) const {
    if (!IsRemoteConfigInitlized) return std::nullopt;
    return RemoteConfigService::get().getString(key, current);
}

std::optional<std::string> RemoteConfigManager::GetBanner() const {
    AssignAdIds_CB* f = AssignAdIds_CB::instance();
    return remoteId("Banner", f ? f->currentBannerId() : "");
}

std::optional<std::string> RemoteConfigManager::GetInterstitial() const {
    AssignAdIds_CB* f = AssignAdIds_CB::instance();
    return remoteId("Interstital", f ? f->currentInterstitialId() : "");
}

std::optional<std::string> RemoteConfigManager::GetBigBanner() const {
    AssignAdIds_CB* f = AssignAdIds_CB::instance();
    return remoteId("BigBanner", f ? f->currentBigBannerId() : "");
}

std::optional<std::string> RemoteConfigManager::GetRewarded() const {
    AssignAdIds_CB* f = AssignAdIds_CB::instance();
    return remoteId("Rewarded", f ? f->currentRewardedId() : "");
}

PAW_REGISTER_CLASS(RemoteConfigManager)

}  // namespace paw::game
