// SPDX-License-Identifier: MIT
#pragma once
// The consent popup: records a second consent ("GDPR_Consent", saved at once) and
// moves on to a configured screen. It stands over the screens of the game scene (its
// own canvas) and goes away once agreed. A store that already holds the consent
// passes straight through it 0.1 s after it starts. Its privacy button opens the
// chosen publisher's privacy page.
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "game/shell/game_scene.h"

namespace paw::game {

enum class Publisher { BRAMBLEQUILL = 0, MOSSLANTERN = 1, TIDEPEBBLE = 2, CINDERFERN = 3, GLASSORCHID = 4 };

class GDPRConsent : public Component {
    PAW_CLASS(GDPRConsent)
public:
    static constexpr const char* TAG_GRPD = "GDPR_Consent";

    Publisher publisher = Publisher::BRAMBLEQUILL;
    GameScene nextScene = GameScene::MAINMENU;
    GameObject* popup = nullptr;  // may be missing
    GameObject* popupEndPoint = nullptr;

    void OnIAgreeButtonClicked();
    void OnPrivacyPolicyButtonClicked();
    void awake() override;
    void start() override;

private:
    void SetViewContents();
};

}  // namespace paw::game

namespace paw {
template <>
struct EnumNames<game::Publisher> {
    static const std::vector<std::pair<std::string, game::Publisher>>* table();
};
}  // namespace paw
