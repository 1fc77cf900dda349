// SPDX-License-Identifier: MIT
#pragma once
// The main menu (MAINMENU). It shows the coins, plays the entrance of the doctor,
// the title and the side buttons, and leads through the play button and a loading
// panel to the mode selection. The three later modes sit behind gates that open by
// progress, rewarded videos or coins; a shut gate shows the lock panel. The screen
// also hosts the shop (main_view_shop.cpp), the outbound links (main_view_links.cpp)
// and answers the back key with its quit popup. It keeps nothing between visits: all
// it remembers is in the settings store.
#include <vector>

#include "engine/components/ui.h"
#include "game/menus/language_picker.h"
#include "game/treatment/animation_family.h"

namespace paw::game {

class MainView : public AnimatedScreen {
    PAW_CLASS(MainView)
public:
    // Mode buttons and the entrance.
    GameObject *careerBtn = nullptr, *petCareBtn = nullptr, *randomBtn = nullptr, *racingBtn = nullptr;
    GameObject *doctor = nullptr, *doctorEndPoint = nullptr;
    GameObject *title = nullptr, *titleEndPoint = nullptr, *titleParticles = nullptr;
    GameObject *playButton = nullptr, *playButtonEndPoint = nullptr;
    GameObject *moreGamesButton = nullptr, *rateUsButton = nullptr, *privacyButton = nullptr;
    GameObject *shopButton = nullptr, *removeAdsButton = nullptr, *restorePurchaseButton = nullptr;
    GameObject *moreGamesButtonEndPoint = nullptr, *rateUsButtonEndPoint = nullptr, *privacyButtonEndPoint = nullptr;
    GameObject *shopButtonEndPoint = nullptr, *removeAdsButtonEndPoint = nullptr, *restorePurchaseButtonEndPoint = nullptr;
    // Idle faces and the sibling-game buttons.
    GameObject *catFace = nullptr, *catTate = nullptr, *pandaFace = nullptr, *dogFace = nullptr;
    GameObject *siblingGameButton1 = nullptr, *siblingGameButton2 = nullptr;
    // Panels.
    GameObject *modeSelection = nullptr, *careerSelection = nullptr, *petCareSelection = nullptr,
               *petCareRacingSelection = nullptr, *loadingPanel = nullptr, *errorPanel = nullptr, *getCoinPanel = nullptr,
               *quitPopup = nullptr, *shopPanel = nullptr, *restorePurchasePanel = nullptr;
    GameObject *petCareLock = nullptr, *randomLock = nullptr, *racingLock = nullptr;
    // Texts, the loading bar and the gate numbers (index 0 pet care, 1 random, 2 racing).
    Text *xPText = nullptr, *errorPanelHeadText = nullptr, *errorPanelText = nullptr, *watchAdTextCount = nullptr,
         *CoinText = nullptr;
    Image* LoadingFilled = nullptr;
    std::vector<int> watchCount, coinCount;
    // The shop.
    std::vector<GameObject*> packages;
    Button* BuyBtn = nullptr;
    // The choice of language in the corner (the back key closes its panel).
    LanguagePicker* languagePicker = nullptr;

    MainView();

    // Menu and gates.
    void OnPlayButtonClicked();
    void OnCareerModeButtonClicked();
    void OnPetCareModeButtonClicked();
    void OnRandomButtonClicked();
    void OnRacingButtonClicked();
    void watchAdToUnlockMode();
    void purchaseWithCoin();
    void OnClickLowCash();
    void CoinAddWatchAd(int coin);
    void closeAdPanel(GameObject* parent);
    void OnPanelClosed(GameObject* parent);
    void OnQuitYesButtonClicked();
    void OnQuitNoButtonClicked();

    // Shop.
    void OnShopButtonClicked();
    void OnRemoveAdsButtonClicked();
    void OnReStorePurchaseButtonClicked();
    void restorePurchase();
    void nextPackage();
    void previousPackage();
    void buyPackage();

    // Outbound links.
    void OnRateUsButtonClicked();
    void OnMoreFunButtonClicked();
    void OnPrivacyPolicyButtonClicked();
    void OnSiblingGame1Clicked();
    void OnSiblingGame2Clicked();

    void start() override;
    void update() override;

private:
    // Steps.
    void SetViewContents();
    void titleComesInn();
    void ButtonsComesInn();
    void rateUsComesInn();
    void privacyPolicyComesInn();
    void restorePurchaseComesInn();
    void playButtonComesInn();
    void buttonScaleUp();
    void shopComesInn();
    void removeAdsComesInn();
    void LoadingFull();
    void LoadingFullHome();
    void AdCalled();
    void LoadRandomMode();

    void buttonActive();
    void animalFaceMovement();
    void doctorComesInn();
    void unLockPetCareMode();
    void unLockRandomMode();
    void unLockRacingMode();

    // Shop internals.
    void showSelectedPackage(int packageID);
    void checkBuyBtn();
    void package0();
    void package1();
    void package2();
    void EatingItemUnlock();
    /// package1 and package2: the same grant under its own purchase key.
    void fullPackage(const char* purchaseKey);

    /// Shows the loading panel with an empty bar and starts filling it.
    void openLoadingPanel();
    /// The four mode flags: `chosen` 1, the others 0, in their fixed order.
    void writeModeFlags(const char* chosen);
    /// The gate index (0 pet care, 1 random, 2 racing) of the mode whose flag is 1, or -1.
    int currentGatedMode() const;
    void showLockPanel(int index);
    void showCoins();
    void setWatchAdText(int count, int index);
    void onBackKey();
};

}  // namespace paw::game
