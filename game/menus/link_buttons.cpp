// SPDX-License-Identifier: MIT
#include "game/menus/link_buttons.h"

#include "engine/i18n/language.h"
#include "engine/store/settings.h"
#include "game/menus/outbound_links.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

// Describes two link components to the engine's class system and carries out their clicks. RateUs
// joins the store prefix and its bundle id into one address. SelfCrossPromotion moves a stored
// index on when it is enabled, copies the entry at currentCP into shown_, and from then on takes
// the name, icon and store page from that copy.
const ClassInfo& RateUs::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<RateUs>("RateUs")
                                      .base<Component>()
                                      .field("AndroidBundleID", &RateUs::AndroidBundleID)
                                      .field("IOSBundleID", &RateUs::IOSBundleID)
                                      .field("WP8AppID", &RateUs::WP8AppID)
                                      .handler("OnClick", &RateUs::OnClick);
    return info;
}

void RateUs::OnClick() {
    const std::string& prefix = outboundAddresses().storeDeepLinkPrefix;
    // An address needs both parts, so a missing prefix drops the press just as an empty id does.
    if (AndroidBundleID.empty() || prefix.empty()) return;
    openOutbound(prefix + AndroidBundleID);
}

const ClassInfo& SelfCrossPromotion::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<SelfCrossPromotion>("SelfCrossPromotion")
                                      .base<Component>()
                                      .field("GameName", &SelfCrossPromotion::GameName)
                                      .field("icon", &SelfCrossPromotion::icon)
                                      .require("CP", &SelfCrossPromotion::CP)
                                      .field("currentCP", &SelfCrossPromotion::currentCP)
                                      .handler("CPClicked", &SelfCrossPromotion::CPClicked);
    return info;
}

void SelfCrossPromotion::onEnable() {
    // SetIndex goes first because LoadCP reads the currentCP it has chosen.
    SetIndex();
    LoadCP();
}

void SelfCrossPromotion::SetIndex() {
    SettingsStore& s = Settings::get();
    int index = 0;
    if (s.hasKey(keys::kSelfCrossPromotion)) {
        index = s.getInt(keys::kSelfCrossPromotion) + 1;
        // Wraps to the first entry: with 3 entries a stored 1 gives 2, while a stored 2 gives 3
        // and so 0. An empty CP also ends at 0, which the range check in LoadCP then turns away.
        if (index >= static_cast<int>(CP.size())) index = 0;
        currentCP = index;
    }
    // With nothing stored yet, this saves 0 and currentCP keeps the value it already had.
    s.setInt(keys::kSelfCrossPromotion, index);
}

void SelfCrossPromotion::LoadCP() {
    if (currentCP < 0 || currentCP >= static_cast<int>(CP.size())) return;
    shown_ = CP[static_cast<std::size_t>(currentCP)];
    showName();
    if (icon) icon->sprite = shown_.icon;
}

void SelfCrossPromotion::showName() {
    // An empty name, as before LoadCP has copied an entry, leaves the text as it is.
    if (GameName && !shown_.GameName.empty()) GameName->text = tr("promo.game", shown_.GameName);  // the catalogue has each CP row's name
}

void SelfCrossPromotion::CPClicked() { openOutbound(storeDetailsPage(shown_.PackageName)); }

PAW_REGISTER_CLASS(RateUs)
PAW_REGISTER_CLASS(SelfCrossPromotion)

}  // namespace paw::game
