// SPDX-License-Identifier: MIT
#include "game/ads/privacy_panel.h"

#include "engine/core/game_object.h"
#include "engine/services/device.h"
#include "engine/store/settings.h"
#include "game/ads/ad_front.h"
#include "game/ads/ads_initilizer.h"
#include "game/ads/assign_ad_ids.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Opens the privacy panel or passes over it, depending on the answer kept in the settings. A
// stored 1 makes ShowPolicy() run the OnAcceptPolicy hooks at once; without it they wait for
// AcceptOurPrivacyPolicy(), which also stores the 1. The hooks therefore run for an earlier
// acceptance as well as for a new one.
const ClassInfo& PrivacyPanel_CB::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<PrivacyPanel_CB>("PrivacyPanel_CB")
                                      .base<Component>()
                                      .field("PPPanel", &PrivacyPanel_CB::PPPanel)
                                      .field("yesFlag", &PrivacyPanel_CB::yesFlag)
                                      .field("OnAcceptPolicy", &PrivacyPanel_CB::OnAcceptPolicy)
                                      .step("ShowPolicy", &PrivacyPanel_CB::ShowPolicy)
                                      .step("VisitWebsite", &PrivacyPanel_CB::VisitWebsite)
                                      .step("AcceptOurPrivacyPolicy", &PrivacyPanel_CB::AcceptOurPrivacyPolicy);
    return info;
}

void PrivacyPanel_CB::ShowPolicy() {
    dropExceptions("ShowPolicy", [&] {
        yesFlag = true;
        AdsInitilizer::PersonlizedAds = true;
        // With nothing accepted and no panel linked neither branch applies, and the hooks wait for
        // AcceptOurPrivacyPolicy().
        if (Settings::get().getInt(keys::kPrivacyPolicy) == 1) {
            OnAcceptPolicy.invoke();
            if (PPPanel) PPPanel->setActive(false);
        } else if (PPPanel) {
            PPPanel->setActive(true);
        }
    });
}

void PrivacyPanel_CB::AcceptOurPrivacyPolicy() {
    dropExceptions("AcceptOurPrivacyPolicy", [&] {
        // Comes before the value is stored, so a hook that reads the setting still finds the
        // earlier one.
        OnAcceptPolicy.invoke();
        Settings::get().setInt(keys::kPrivacyPolicy, 1);
        if (PPPanel) PPPanel->setActive(false);
    });
}

void PrivacyPanel_CB::VisitWebsite() {
    dropExceptions("VisitWebsite", [&] {
        // The address is a field of the ad-id object, so without an instance of it the button
        // opens nothing.
        if (AssignAdIds_CB* front = AssignAdIds_CB::instance()) Device::openUrl(front->privacypolicy);
    });
}

PAW_REGISTER_CLASS(PrivacyPanel_CB)

}  // namespace paw::game
