// SPDX-License-Identifier: MIT
#include "game/menus/gdpr_consent.h"

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "engine/store/settings.h"
#include "game/menus/outbound_links.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"

namespace paw::game {

const ClassInfo& GDPRConsent::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<GDPRConsent>("GDPRConsent")
                                      .base<Component>()
                                      .field("publisher", &GDPRConsent::publisher)
                                      .field("nextScene", &GDPRConsent::nextScene)
                                      .field("popup", &GDPRConsent::popup)
                                      .field("popupEndPoint", &GDPRConsent::popupEndPoint)
                                      .handler("OnIAgreeButtonClicked", &GDPRConsent::OnIAgreeButtonClicked)
                                      .handler("OnPrivacyPolicyButtonClicked", &GDPRConsent::OnPrivacyPolicyButtonClicked)
                                      .step("SetViewContents", &GDPRConsent::SetViewContents);
    return info;
}

void GDPRConsent::awake() {
    // With consent stored the popup only passes through (0.1 s after it starts): from its
    // first frame it neither dims the screen nor catches the presses meant for what is under
    // it. Done as it wakes, since a screen is drawn once before its components start.
    if (Settings::get().getInt(TAG_GRPD) == 1) {
        if (Image* backdrop = gameObject()->getComponent<Image>()) backdrop->setEnabled(false);
        if (popup) popup->setActive(false);
    }
}

void GDPRConsent::start() { invoke(&GDPRConsent::SetViewContents, 0.1f); }

void GDPRConsent::SetViewContents() {
    if (Settings::get().getInt(TAG_GRPD) == 1) OnIAgreeButtonClicked();
    if (popup && popupEndPoint) {
        const Vec3 p = popup->position();
        GameObject& target = *popup;
        world().service<TweenService>().moveTo(target, {p.x, popupEndPoint->position().y}, 1.0f, Ease::easeInOutBounce);
    }
}

void GDPRConsent::OnIAgreeButtonClicked() {
    if (GameManager* gm = GameManager::instance()) gm->LogDebug("IAgree Clicked");
    Settings::get().setInt(TAG_GRPD, 1);
    Settings::get().save();
    // The popup stands over the screens of the game scene; once agreed it is done. A
    // move to the screen that is already running would only restart it (and run its
    // entrance twice), so that one is kept.
    gameObject()->setActive(false);
    NavigationManager* nav = NavigationManager::instance();
    if (nav && (nav->navigationStack.empty() || nav->navigationStack.back() != nextScene)) nav->ReplaceScene(nextScene);
}

void GDPRConsent::OnPrivacyPolicyButtonClicked() {
    if (GameManager* gm = GameManager::instance()) gm->LogDebug("PrivacyPolicy Clicked");
    const int p = static_cast<int>(publisher);
    if (p < 0 || p > 4) return;
    openOutbound(outboundAddresses().publisherPrivacy.at(static_cast<std::size_t>(p)));
}

PAW_REGISTER_CLASS(GDPRConsent)

}  // namespace paw::game

namespace paw {
using game::Publisher;
const std::vector<std::pair<std::string, Publisher>>* EnumNames<Publisher>::table() {
    static const std::vector<std::pair<std::string, Publisher>> t = {{"BRAMBLEQUILL", Publisher::BRAMBLEQUILL},
                                                                    {"MOSSLANTERN", Publisher::MOSSLANTERN},
                                                                    {"TIDEPEBBLE", Publisher::TIDEPEBBLE},
                                                                    {"CINDERFERN", Publisher::CINDERFERN},
                                                                    {"GLASSORCHID", Publisher::GLASSORCHID}};
    return &t;
}
}  // namespace paw
