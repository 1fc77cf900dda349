// SPDX-License-Identifier: MIT
// The main menu's shop: three package pages paged with wrap-around, the buy button
// (not interactable on a page already taken), the grants, and restore. Taking a
// package and restore go through the grown-up entry points and end in a full restart
// from the splash scene, where every screen rereads the store.
#include "engine/core/game_object.h"
#include "engine/store/settings.h"
#include "game/ads/assign_ad_ids.h"
#include "game/menus/grown_up_actions.h"
#include "game/menus/main_view.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

namespace {
SettingsStore& store() { return Settings::get(); }
const char* const kPurchaseKeys[3] = {keys::kPurchasedPackage1, keys::kPurchasedPackage2, keys::kPurchasedPackage3};
}  // namespace

void MainView::OnShopButtonClicked() {
    clickSound();
    if (shopPanel) shopPanel->setActive(true);
}

void MainView::OnRemoveAdsButtonClicked() {
    clickSound();
    if (shopPanel) shopPanel->setActive(true);
}

void MainView::OnReStorePurchaseButtonClicked() {
    clickSound();
    if (restorePurchasePanel) restorePurchasePanel->setActive(true);
}

void MainView::nextPackage() {
    clickSound();
    const int pages = static_cast<int>(packages.size());
    const int current = store().getInt(keys::kSelectedPackage);
    const int next = current + 1 == pages ? 0 : current + 1;
    store().setInt(keys::kSelectedPackage, next);
    showSelectedPackage(next);
    checkBuyBtn();
}

void MainView::previousPackage() {
    clickSound();
    const int pages = static_cast<int>(packages.size());
    const int current = store().getInt(keys::kSelectedPackage);
    const int previous = current == 0 ? pages - 1 : current - 1;
    store().setInt(keys::kSelectedPackage, previous);
    showSelectedPackage(previous);
    checkBuyBtn();
}

void MainView::showSelectedPackage(int packageID) {
    clickSound();
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i]) packages[i]->setActive(static_cast<int>(i) == packageID);
    }
}

void MainView::checkBuyBtn() {
    if (!BuyBtn) return;
    const int page = store().getInt(keys::kSelectedPackage);
    const bool taken = page >= 0 && page < 3 && store().getInt(kPurchaseKeys[page]) == 1;
    BuyBtn->interactable = !taken;
}

void MainView::buyPackage() {
    clickSound();
    switch (store().getInt(keys::kSelectedPackage)) {
        case 0: package0(); break;
        case 1: package1(); break;
        case 2: package2(); break;
        default: break;
    }
}

void MainView::package0() {
    GrownUpActions::takePackage([] {
        store().setInt(keys::kAnimalPlayed, 5);
        store().setInt(keys::kPurchasedPackage1, 1);
        restartFromSplash();
    });
}

void MainView::package1() { fullPackage(keys::kPurchasedPackage2); }
void MainView::package2() { fullPackage(keys::kPurchasedPackage3); }

void MainView::fullPackage(const char* purchaseKey) {
    GrownUpActions::takePackage([this, purchaseKey] {
        clickSound();
        store().setInt(keys::kRemoveAds, 1);
        // The banner on screen belongs to the ads SDK and outlives the restart: take it
        // down now, or the package that removes ads would leave one showing.
        if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->DestoryBanner();
        EatingItemUnlock();
        store().setInt(purchaseKey, 1);
        store().setInt(keys::kAnimalPlayed, 6);
        store().setInt(keys::kLevelPlayed, 20);
        store().setInt(keys::kRaceModeModeAvailable, 1);
        restartFromSplash();
    });
}

void MainView::EatingItemUnlock() {
    for (const char* prefix : {keys::kCatItemPrefix, keys::kDogItemPrefix, keys::kBunnyItemPrefix, keys::kPandaItemPrefix}) {
        for (int id = 1; id <= 9; ++id) store().setInt(keys::familyKey(prefix, id), 1);
    }
}

void MainView::restorePurchase() {
    clickSound();
    GrownUpActions::wipeProgress([] {
        store().deleteAll();
        // The SDK's banner outlives the restart, and the splash asks for the policy again:
        // no ad may show until it is accepted, so the banner goes now.
        if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->DestoryBanner();
        restartFromSplash();
    });
}

}  // namespace paw::game
