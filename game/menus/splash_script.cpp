// SPDX-License-Identifier: MIT
#include "game/menus/splash_script.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/input/input_system.h"
#include "game/ads/ads_initilizer.h"
#include "game/menus/grown_up_gate.h"
#include "game/menus/outbound_links.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Runs the start-up sequence from the policy gate to the game scene. On start, a stored
// kPolicyLink of 0 shows the policy panel and ends there; Accept later stores 1 and joins the same
// loading path. That path shows the background, begins the bar and arms a timer whose end loads
// scene 1. The stored key links one run to the next, so a later start passes the gate by itself.
const ClassInfo& SplashScript::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<SplashScript>("SplashScript")
                                      .base<AnimatedScreen>()
                                      .require("Loading", &SplashScript::Loading)
                                      .require("Policy", &SplashScript::Policy)
                                      .require("LoadingFilled", &SplashScript::LoadingFilled)
                                      .handler("Accept", &SplashScript::Accept)
                                      .handler("Visit", &SplashScript::Visit)
                                      .step("LoadingBgActive", &SplashScript::LoadingBgActive)
                                      .step("LoadingFull", &SplashScript::LoadingFull)
                                      .step("AdCalled", &SplashScript::AdCalled);
    return info;
}

// The increment is an inherited member, so it is assigned in the body: an initializer list cannot
// name a member of a base class.
SplashScript::SplashScript() { fillActionIncrement_ = 0.009f; }

void SplashScript::start() {
    Settings::get().setInt(keys::kComingFromSplash, 1);
    if (Settings::get().getInt(keys::kPolicyLink) == 0) {
        if (Policy) Policy->setActive(true);
        return;  // nothing else until the player accepts
    }
    invoke(&SplashScript::AdCalled, 0.8f);
    LoadingBgActive();
}

void SplashScript::update() {
    if (world().service<InputSystem>().backKeyDown()) GrownUpGate::cancelOpenGate();
}

void SplashScript::Accept() {
    Settings::get().setInt(keys::kPolicyLink, 1);
    if (Policy) Policy->setActive(false);
    LoadingBgActive();
    AdCalled();
}

void SplashScript::Visit() { openOutbound(outboundAddresses().privacyPolicy); }

// The 4 s timer alone decides when the scene changes. The bar's fill is not checked, and a missing
// Loading or LoadingFilled does not hold the change up.
void SplashScript::LoadingBgActive() {
    if (Loading) Loading->setActive(true);
    if (LoadingFilled) FillAction(LoadingFilled);
    invoke(&SplashScript::LoadingFull, 4.0f);
}

// Nothing waits for this call, so with no ads object it is skipped and loading goes on.
void SplashScript::AdCalled() {
    if (AdsInitilizer* ads = AdsInitilizer::instance()) ads->CallAdsNow();
}

void SplashScript::LoadingFull() {
    Log::debug("Loading Completed");
    world().loadScene(1);
}

const ClassInfo& LoadScene::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<LoadScene>("LoadScene").base<Component>().handler("LoadMe", &LoadScene::LoadMe);
    return info;
}

void LoadScene::LoadMe() { world().loadScene(1); }

PAW_REGISTER_CLASS(SplashScript)
PAW_REGISTER_CLASS(LoadScene)

}  // namespace paw::game
