// SPDX-License-Identifier: MIT
#pragma once
// Link components that templates put on buttons: the store rating deep link, and the
// cross-promotion card, which shows the next sibling game each time it is shown and
// opens that game's store page when pressed.
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace paw::game {

class RateUs : public Component {
    PAW_CLASS(RateUs)
public:
    std::string AndroidBundleID, IOSBundleID, WP8AppID;  // only the first is used

    /// Opens the store app's page of AndroidBundleID; an empty id does nothing.
    void OnClick();
};

/// One sibling game on the cross-promotion card.
struct CrossPromotion {
    std::string GameName;
    std::string PackageName;  // its store id
    std::string icon;         // sprite name
};

class SelfCrossPromotion : public Component {
    PAW_CLASS(SelfCrossPromotion)
public:
    Text* GameName = nullptr;
    Image* icon = nullptr;
    std::vector<CrossPromotion> CP;
    int currentCP = 0;

    void CPClicked();
    /// Writes the shown game's name again in the language in use (after a switch).
    void showName();
    void onEnable() override;

private:
    CrossPromotion shown_;
    void SetIndex();
    void LoadCP();
};

}  // namespace paw::game

namespace paw {
template <>
struct FieldTraits<game::CrossPromotion> {
    static std::string expected() { return "an object {\"GameName\", \"PackageName\", \"icon\"} of strings"; }
    static std::string validate(const nlohmann::json& v, const ValidateContext&) {
        if (!v.is_object()) return "not an object";
        for (const char* key : {"GameName", "PackageName", "icon"}) {
            if (!v.contains(key) || !v[key].is_string()) return std::string("\"") + key + "\" is not a string";
        }
        for (auto& [key, value] : v.items()) {
            if (key != "GameName" && key != "PackageName" && key != "icon") return "unknown key \"" + key + "\"";
        }
        return "";
    }
    static void bind(game::CrossPromotion& out, const nlohmann::json& v, BindContext&) {
        out.GameName = v["GameName"].get<std::string>();
        out.PackageName = v["PackageName"].get<std::string>();
        out.icon = v["icon"].get<std::string>();
    }
};
}  // namespace paw
