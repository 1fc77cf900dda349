// SPDX-License-Identifier: MIT
#pragma once
// Optional privacy panel of the ad front: shown until the player accepts it
// ("PrivacyPolicy" = 1); accepting runs OnAcceptPolicy.
#include "engine/core/component.h"
#include "engine/core/hook_list.h"

namespace paw::game {

class PrivacyPanel_CB : public Component {
    PAW_CLASS(PrivacyPanel_CB)
public:
    GameObject* PPPanel = nullptr;
    bool yesFlag = false;
    HookList OnAcceptPolicy;

    void ShowPolicy();
    void VisitWebsite();
    void AcceptOurPrivacyPolicy();
};

}  // namespace paw::game
