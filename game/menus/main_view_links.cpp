// SPDX-License-Identifier: MIT
// The main menu's outbound links: rating, the maker's other games, the privacy
// policy and the two sibling games. Each plays the click sound and opens its
// configured address through the grown-up entry point.
#include "game/menus/main_view.h"
#include "game/menus/outbound_links.h"
#include "game/shell/game_manager.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

namespace {
void debugLine(const std::string& line) {
    if (GameManager* gm = GameManager::instance()) gm->LogDebug(line);
}
}  // namespace

void MainView::OnRateUsButtonClicked() {
    clickSound();
    debugLine("RateUs Clicked");
    openOutbound(storeDetailsPage(outboundAddresses().applicationIdentifier));
}

void MainView::OnMoreFunButtonClicked() {
    clickSound();
    debugLine("MoreFun Clicked");
    openOutbound(outboundAddresses().developerPage);
}

void MainView::OnPrivacyPolicyButtonClicked() {
    clickSound();
    debugLine("Privacy policy");
    openOutbound(outboundAddresses().privacyPolicy);
}

void MainView::OnSiblingGame1Clicked() {
    clickSound();
    openOutbound(storeDetailsPage(outboundAddresses().siblingGames.at(0)));
}

void MainView::OnSiblingGame2Clicked() {
    clickSound();
    openOutbound(storeDetailsPage(outboundAddresses().siblingGames.at(1)));
}

}  // namespace paw::game
