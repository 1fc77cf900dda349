// SPDX-License-Identifier: MIT
#include "game/ads/initialize_analytics.h"

#include "engine/services/analytics.h"
#include "engine/services/network.h"
#include "game/ads/ad_front.h"

namespace paw::game {

// Switches analytics collection on at start, or, while offline, from a routine that looks at the
// network again after each wait. Both ways lead to InitializeAnalyticsHere(), which hands a
// callback to the dependency check. The status given to that callback decides: with Available it
// turns collection on and then raises the static flag hasInitialized, otherwise it logs and leaves
// the flag down.
const ClassInfo& InitializeAnalytics_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<InitializeAnalytics_CB>("InitializeAnalytics_CB")
                                      .base<Component>()
                                      .step("InitializeAnalyticsHere", &InitializeAnalytics_CB::InitializeAnalyticsHere);
    return info;
}

void InitializeAnalytics_CB::awake() { claimInstance(this); }

void InitializeAnalytics_CB::start() {
    // The flag is static and outlives the object, so a new start lowers it until a new dependency
    // answer has come.
    hasInitialized = false;
    if (Network::reachable())
        InitializeAnalyticsHere();
    else
        startRoutine(WaitForNetwork());
}

Routine InitializeAnalytics_CB::WaitForNetwork() {
    do {
        co_await waitRealtime(10.0f);
    } while (!Network::reachable());
    InitializeAnalyticsHere();
}

void InitializeAnalytics_CB::InitializeAnalyticsHere() {
    try {
        Analytics::checkAndFixDependencies([](DependencyStatus status) {
            // Needs its own try: if the callback runs after the outer block has been left, the
            // catch below no longer covers it.
            try {
                if (status != DependencyStatus::Available) {
                    Log::debug("Could not resolve all analytics dependencies");
                    return;
                }
                Analytics::setCollectionEnabled(true);
                Analytics::setUserProperty("allow_personalized_ads", "false");
                Log::debug("Analytics is enabled");
                hasInitialized = true;
            } catch (const std::exception& e) {
                Log::debug(std::string("Analytics start-up failed: ") + e.what());
            }
        });
    } catch (const std::exception& e) {
        Log::debug(std::string("Analytics start-up failed: ") + e.what());
    }
}

PAW_REGISTER_CLASS(InitializeAnalytics_CB)

}  // namespace paw::game
