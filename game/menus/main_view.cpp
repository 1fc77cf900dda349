// SPDX-License-Identifier: MIT
#include "game/menus/main_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/input/input_system.h"
#include "engine/services/device.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/ads/assign_ad_ids.h"
#include "game/menus/action_manager.h"
#include "game/menus/grown_up_gate.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

namespace {

// Runs the main menu as chains of delayed steps over values held in the settings store. start
// schedules SetViewContents, which sets off the entrance, where a step brings in its item and
// invokes the next one. A mode button writes the four mode flags and then opens either the loading
// panel or the lock panel. The lock panel's handlers find their gate from those flags through
// currentGatedMode, so the flags have to be written before it opens. Coins and ad counts are read
// back from the store, so a write must come before the call that shows or tests it.
SoundManager* sound() { return SoundManager::instance(); }
void debugLine(const std::string& line) {
    // Without a GameManager the line is dropped.
    if (GameManager* gm = GameManager::instance()) gm->LogDebug(line);
}
SettingsStore& store() { return Settings::get(); }

// What the lock panel says for each gated mode (0 pet care, 1 random, 2 racing).
struct Gate {
    // The number of ads counted so far is stored under countKey, and unlockKey holds 1 once the
    // gate is open.
    const char* countKey;
    const char* unlockKey;
    // Both texts stay in their source form here and go through tr when showLockPanel fills the
    // panel, so they follow the language in use at that moment.
    const char* head;
    const char* message;
};
// The row order is shared with watchCount, coinCount and the result of currentGatedMode. Moving a
// row alone would pair one mode's texts with another mode's price.
const Gate kGates[3] = {
    {keys::kPetCareModeUnLockCount, keys::kPetCareModeUnLock, PAW_N_("lock.head", "Pet Care Mode"),
     PAW_N_("lock.message", "You need to play 20 levels of career mode to unlock Pet Care Mode")},
    {keys::kRandomModeUnLockCount, keys::kRandomModeUnLock, PAW_N_("lock.head", "Random Mode"),
     PAW_N_("lock.message", "You need following option to unlock Random Mode")},
    {keys::kRacingModeUnLockCount, keys::kRacingModeUnLock, PAW_N_("lock.head", "Racing Mode"),
     PAW_N_("lock.message", "You need to play random mode once to unlock Racing Mode")},
};

}  // namespace

const ClassInfo& MainView::staticClassInfo() {
    using M = MainView;
    // The builder is filled over several statements, so a lambda runs them on the first call and
    // the static keeps the finished result for later calls.
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<MainView>("MainView").base<AnimatedScreen>();
        b.field("careerBtn", &M::careerBtn).field("petCareBtn", &M::petCareBtn).field("randomBtn", &M::randomBtn)
            .field("racingBtn", &M::racingBtn);
        b.require("doctor", &M::doctor).require("doctorEndPoint", &M::doctorEndPoint).require("title", &M::title)
            .require("titleEndPoint", &M::titleEndPoint).field("titleParticles", &M::titleParticles)
            .require("playButton", &M::playButton).field("playButtonEndPoint", &M::playButtonEndPoint);
        b.field("moreGamesButton", &M::moreGamesButton).field("rateUsButton", &M::rateUsButton)
            .field("privacyButton", &M::privacyButton).field("shopButton", &M::shopButton)
            .field("removeAdsButton", &M::removeAdsButton).field("restorePurchaseButton", &M::restorePurchaseButton)
            .field("moreGamesButtonEndPoint", &M::moreGamesButtonEndPoint).field("rateUsButtonEndPoint", &M::rateUsButtonEndPoint)
            .field("privacyButtonEndPoint", &M::privacyButtonEndPoint).field("shopButtonEndPoint", &M::shopButtonEndPoint)
            .field("removeAdsButtonEndPoint", &M::removeAdsButtonEndPoint)
            .field("restorePurchaseButtonEndPoint", &M::restorePurchaseButtonEndPoint);
        b.field("catFace", &M::catFace).field("catTate", &M::catTate).field("pandaFace", &M::pandaFace).field("dogFace", &M::dogFace)
            .field("siblingGameButton1", &M::siblingGameButton1).field("siblingGameButton2", &M::siblingGameButton2);
        b.require("modeSelection", &M::modeSelection).field("careerSelection", &M::careerSelection)
            .field("petCareSelection", &M::petCareSelection).field("petCareRacingSelection", &M::petCareRacingSelection)
            .require("loadingPanel", &M::loadingPanel).require("errorPanel", &M::errorPanel)
            .field("getCoinPanel", &M::getCoinPanel).field("quitPopup", &M::quitPopup).field("shopPanel", &M::shopPanel)
            .field("restorePurchasePanel", &M::restorePurchasePanel);
        b.field("petCareLock", &M::petCareLock).field("randomLock", &M::randomLock).field("racingLock", &M::racingLock);
        b.require("xPText", &M::xPText).field("errorPanelHeadText", &M::errorPanelHeadText)
            .field("errorPanelText", &M::errorPanelText).field("watchAdTextCount", &M::watchAdTextCount)
            .field("CoinText", &M::CoinText).require("LoadingFilled", &M::LoadingFilled);
        b.require("watchCount", &M::watchCount).require("coinCount", &M::coinCount);
        b.field("packages", &M::packages).field("BuyBtn", &M::BuyBtn).field(PAW_NAMED(M, languagePicker));

        b.handler("OnPlayButtonClicked", &M::OnPlayButtonClicked)
            .handler("OnCareerModeButtonClicked", &M::OnCareerModeButtonClicked)
            .handler("OnPetCareModeButtonClicked", &M::OnPetCareModeButtonClicked)
            .handler("OnRandomButtonClicked", &M::OnRandomButtonClicked)
            .handler("OnRacingButtonClicked", &M::OnRacingButtonClicked)
            .handler("watchAdToUnlockMode", &M::watchAdToUnlockMode)
            .handler("purchaseWithCoin", &M::purchaseWithCoin)
            .handler("OnClickLowCash", &M::OnClickLowCash)
            .handler("CoinAddWatchAd", &M::CoinAddWatchAd)
            .handler("closeAdPanel", &M::closeAdPanel)
            .handler("OnPanelClosed", &M::OnPanelClosed)
            .handler("OnQuitYesButtonClicked", &M::OnQuitYesButtonClicked)
            .handler("OnQuitNoButtonClicked", &M::OnQuitNoButtonClicked);
        b.handler("OnShopButtonClicked", &M::OnShopButtonClicked)
            .handler("OnRemoveAdsButtonClicked", &M::OnRemoveAdsButtonClicked)
            .handler("OnReStorePurchaseButtonClicked", &M::OnReStorePurchaseButtonClicked)
            .handler("restorePurchase", &M::restorePurchase)
            .handler("nextPackage", &M::nextPackage)
            .handler("previousPackage", &M::previousPackage)
            .handler("buyPackage", &M::buyPackage);
        b.handler("OnRateUsButtonClicked", &M::OnRateUsButtonClicked)
            .handler("OnMoreFunButtonClicked", &M::OnMoreFunButtonClicked)
            .handler("OnPrivacyPolicyButtonClicked", &M::OnPrivacyPolicyButtonClicked)
            .handler("OnSiblingGame1Clicked", &M::OnSiblingGame1Clicked)
            .handler("OnSiblingGame2Clicked", &M::OnSiblingGame2Clicked);

        // The functions this file passes to invoke are all listed here as steps; keep the two in
        // line when adding a delayed call.
        b.step("SetViewContents", &M::SetViewContents).step("titleComesInn", &M::titleComesInn)
            .step("ButtonsComesInn", &M::ButtonsComesInn).step("rateUsComesInn", &M::rateUsComesInn)
            .step("privacyPolicyComesInn", &M::privacyPolicyComesInn).step("restorePurchaseComesInn", &M::restorePurchaseComesInn)
            .step("playButtonComesInn", &M::playButtonComesInn).step("buttonScaleUp", &M::buttonScaleUp)
            .step("shopComesInn", &M::shopComesInn).step("removeAdsComesInn", &M::removeAdsComesInn)
            .step("LoadingFull", &M::LoadingFull).step("LoadingFullHome", &M::LoadingFullHome).step("AdCalled", &M::AdCalled)
            .step("LoadRandomMode", &M::LoadRandomMode);
        return static_cast<ClassInfo>(b);
    }();
    return info;
}

// Set in the constructor so that the value is in place before start can open the loading panel and
// call FillAction.
MainView::MainView() { fillActionIncrement_ = 0.015f; }

// --- start ---------------------------------------------------------------------------------

void MainView::start() {
    showCoins();
    if (store().getInt(keys::kComingFromSplash) == 0) {
        // Reached from a game screen: the loading bar for 4 s, an interstitial offered
        // at 0.2 s, and the mode selection waiting under the panel.
        openLoadingPanel();
        invoke(&MainView::LoadingFull, 4.0f);
        invoke(&MainView::AdCalled, 0.2f);
        show(modeSelection, true);
    }
    show(petCareLock, false);
    show(randomLock, false);
    show(racingLock, false);
    // The entrance runs whether or not the loading panel is open. Its delays add up to about 2.7 s
    // (0.1, 0.5, five times 0.3, then 0.6), so behind the panel's 4 s it is over before the panel
    // goes.
    invoke(&MainView::SetViewContents, 0.1f);
    checkBuyBtn();
    // These three keys are written on every start, and the mode buttons test the same keys. Unless
    // something changes them afterwards, the pet care, random and racing buttons take their open
    // branch.
    store().setInt(keys::kPetCareModeUnLock, 1);
    store().setInt(keys::kRandomModeUnLock, 1);
    store().setInt(keys::kRaceModeModeAvailable, 1);
    if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->ShowBanner();
}

void MainView::SetViewContents() {
    buttonActive();
    animalFaceMovement();
    doctorComesInn();
}

void MainView::buttonActive() {
    const int n = store().getInt(keys::kButtonActive);
    Log::debug("value is" + std::to_string(n));
    show(siblingGameButton2, false);
    show(siblingGameButton1, false);
    // The parity of the stored counter picks the button: 4 picks siblingGameButton2 and stores 5,
    // so the next visit picks siblingGameButton1.
    ScaleAction(n % 2 == 0 ? siblingGameButton2 : siblingGameButton1, 1.1f, 0.5f, Ease::easeInBounce, LoopType::pingPong);
    store().setInt(keys::kButtonActive, n + 1);
}

void MainView::animalFaceMovement() {
    AnimatedScreen::animalFaceMovement({{catFace, -3, 2}, {catTate, 4, 2}, {pandaFace, -5, 3}, {dogFace, 5, 2.5f}});
}

// --- entrance ------------------------------------------------------------------------------

void MainView::doctorComesInn() {
    MoveAction(doctor, doctorEndPoint, 0.5f, Ease::linear, LoopType::none);
    // Equal to the length of the doctor's move, so the title sets off as the doctor arrives.
    invoke(&MainView::titleComesInn, 0.5f);
}

void MainView::titleComesInn() {
    if (SoundManager* s = sound()) s->PlayTitleDropSound();
    MoveAction(title, titleEndPoint, 0.5f, Ease::linear, LoopType::none);
    // Shorter than the title's 0.5 s move, so the first side button starts while the title is
    // still on its way. The side buttons after it overlap in the same manner.
    invoke(&MainView::ButtonsComesInn, 0.3f);
}

void MainView::ButtonsComesInn() {
    if (SoundManager* s = sound()) s->PlaySideBtnSound();
    MoveAction(moreGamesButton, moreGamesButtonEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&MainView::rateUsComesInn, 0.3f);
}

void MainView::rateUsComesInn() {
    if (SoundManager* s = sound()) s->PlaySideBtnSound();
    MoveAction(rateUsButton, rateUsButtonEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&MainView::privacyPolicyComesInn, 0.3f);
}

void MainView::privacyPolicyComesInn() {
    if (SoundManager* s = sound()) s->PlaySideBtnSound();
    MoveAction(privacyButton, privacyButtonEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&MainView::restorePurchaseComesInn, 0.3f);
}

void MainView::restorePurchaseComesInn() {
    if (SoundManager* s = sound()) s->PlaySideBtnSound();
    MoveAction(restorePurchaseButton, restorePurchaseButtonEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&MainView::playButtonComesInn, 0.3f);
}

void MainView::playButtonComesInn() {
    if (SoundManager* s = sound()) s->PlayPlayBtnSound();
    show(playButton, true);
    ScaleAction(playButton, 1, 0.5f, Ease::linear, LoopType::none);
    // The scaling above takes 0.5 s, so at 0.6 s it is finished and the button's idle component
    // does not start in the middle of it.
    invoke(&MainView::buttonScaleUp, 0.6f);
}

void MainView::buttonScaleUp() {
    if (!playButton) return;
    if (auto* idle = playButton->getComponent<ActionManager>()) idle->setEnabled(true);
}

void MainView::shopComesInn() {
    if (SoundManager* s = sound()) s->PlaySideBtnSound();
    MoveAction(shopButton, shopButtonEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&MainView::removeAdsComesInn, 0.3f);
}

void MainView::removeAdsComesInn() {
    if (SoundManager* s = sound()) s->PlaySideBtnSound();
    MoveAction(removeAdsButton, removeAdsButtonEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&MainView::restorePurchaseComesInn, 0.3f);
}

// --- loading panel -------------------------------------------------------------------------

void MainView::openLoadingPanel() {
    show(loadingPanel, true);
    if (LoadingFilled) {
        // Emptied before FillAction starts, so a panel opened a second time does not begin with
        // the fill left from the first.
        LoadingFilled->setFillAmount(0);
        FillAction(LoadingFilled);
    }
}

void MainView::LoadingFull() {
    show(loadingPanel, false);
    // This is the difference from LoadingFullHome, which only hides the panel and suits callers
    // that have already shown what should appear behind it.
    show(modeSelection, true);
}

void MainView::LoadingFullHome() { show(loadingPanel, false); }

void MainView::LoadRandomMode() {
    if (NavigationManager* nav = NavigationManager::instance()) nav->ReplaceScene(GameScene::RECEPTIONView);
}

void MainView::AdCalled() {
    if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->CallInterstitialAd(Adspref::JustStatic, false);
}

void MainView::OnPlayButtonClicked() {
    openLoadingPanel();
    // The same pair of delays as in start: the interstitial is asked for early, while the panel
    // covers the screen, and the mode selection appears when the panel goes.
    invoke(&MainView::LoadingFull, 4.0f);
    invoke(&MainView::AdCalled, 0.2f);
    debugLine("Play Clicked");
    clickSound();
}

// --- modes and gates -----------------------------------------------------------------------

void MainView::writeModeFlags(const char* chosen) {
    for (const char* key : {keys::kCareerMode, keys::kPetCareMode, keys::kRandomMode, keys::kRacingMode})
        store().setInt(key, std::string(key) == chosen ? 1 : 0);
}

void MainView::OnCareerModeButtonClicked() {
    show(careerSelection, true);
    clickSound();
    writeModeFlags(keys::kCareerMode);
}

void MainView::OnPetCareModeButtonClicked() {
    // Written before the gate is tested, because a shut gate leads to the lock panel, whose
    // handlers read these flags to know which mode they are opening.
    writeModeFlags(keys::kPetCareMode);
    clickSound();
    // Either condition is enough: a stored 20 opens the mode with the flag unset, and the flag
    // opens it at level 0.
    if (store().getInt(keys::kLevelPlayed) >= 20 || store().getInt(keys::kPetCareModeUnLock) == 1) {
        openLoadingPanel();
        invoke(&MainView::LoadingFullHome, 4.0f);
        invoke(&MainView::AdCalled, 0.2f);
        // Shown at once, behind the loading time, so LoadingFullHome has nothing to do later but
        // remove the loading panel.
        show(petCareSelection, true);
    } else {
        showLockPanel(0);
    }
}

void MainView::OnRandomButtonClicked() {
    writeModeFlags(keys::kRandomMode);
    clickSound();
    if (store().getInt(keys::kRandomModeUnLock) == 1) {
        openLoadingPanel();
        // Random mode is reached by a scene change, so this wait ends in LoadRandomMode and no
        // step is scheduled to hide the loading panel.
        invoke(&MainView::LoadRandomMode, 4.0f);
    } else {
        showLockPanel(1);
    }
}

void MainView::OnRacingButtonClicked() {
    writeModeFlags(keys::kRacingMode);
    clickSound();
    // Two separate keys open this mode: start writes the first, while the ad and coin paths write
    // the second.
    if (store().getInt(keys::kRaceModeModeAvailable) == 1 || store().getInt(keys::kRacingModeUnLock) == 1) {
        openLoadingPanel();
        invoke(&MainView::LoadingFullHome, 4.0f);
        show(petCareRacingSelection, true);
    } else {
        showLockPanel(2);
    }
}

void MainView::setWatchAdText(int count, int index) {
    // With a count of 2 and a watchCount entry of 5 the text reads "Watch Ad 2/5", or its
    // translation. The total comes from at, which throws when the list has no entry for this gate.
    if (watchAdTextCount) watchAdTextCount->text =
            withValues(tr("lock.watchAd", "Watch Ad {count}/{total}"), {{"count", std::to_string(count)}, {"total", std::to_string(watchCount.at(index))}});
}

void MainView::showLockPanel(int index) {
    show(errorPanel, true);
    // The price is read with at as well, so coinCount needs a value for each of the three gates or
    // opening the panel throws.
    if (CoinText) CoinText->text = std::to_string(coinCount.at(index));
    setWatchAdText(store().getInt(kGates[index].countKey), index);
    if (errorPanelHeadText) errorPanelHeadText->text = tr("lock.head", kGates[index].head);
    if (errorPanelText) errorPanelText->text = tr("lock.message", kGates[index].message);
}

int MainView::currentGatedMode() const {
    // writeModeFlags leaves at most one flag at 1, so the order of these tests does not matter
    // after it. Career mode has no gate and gives -1, which makes the callers return without a
    // change.
    if (store().getInt(keys::kPetCareMode) == 1) return 0;
    if (store().getInt(keys::kRandomMode) == 1) return 1;
    if (store().getInt(keys::kRacingMode) == 1) return 2;
    return -1;
}

void MainView::watchAdToUnlockMode() {
    const int i = currentGatedMode();
    if (i < 0) return;
    const int count = store().getInt(kGates[i].countKey);
    if (watchCount.at(i) < count || store().getInt(kGates[i].unlockKey) != 0) return;  // not counted
    // Stored before the unlock function runs, because that function reads the count back from the
    // store. With a target of 3, a stored 1 becomes 2 and the panel stays open at 2/3; the next
    // call stores 3 and the gate opens.
    store().setInt(kGates[i].countKey, count + 1);
    setWatchAdText(count + 1, i);
    if (i == 0) unLockPetCareMode();
    else if (i == 1) unLockRandomMode();
    else unLockRacingMode();
}

void MainView::unLockPetCareMode() {
    // Tests for the exact target, which a count that grows by one per call cannot jump over. Below
    // it the lock panel stays open and nothing is written.
    if (store().getInt(keys::kPetCareModeUnLockCount) != watchCount.at(0)) return;
    show(errorPanel, false);
    store().setInt(keys::kPetCareModeUnLock, 1);
    show(petCareLock, false);
}

void MainView::unLockRandomMode() {
    // The same test for random mode, against the second entry of watchCount.
    if (store().getInt(keys::kRandomModeUnLockCount) != watchCount.at(1)) return;
    show(errorPanel, false);
    store().setInt(keys::kRandomModeUnLock, 1);
    show(randomLock, false);
}

void MainView::unLockRacingMode() {
    // The same test for racing, against the third entry. The key written below is the racing
    // unlock key, not the availability key that start sets.
    if (store().getInt(keys::kRacingModeUnLockCount) != watchCount.at(2)) return;
    show(errorPanel, false);
    store().setInt(keys::kRacingModeUnLock, 1);
    show(racingLock, false);
}

void MainView::purchaseWithCoin() {
    clickSound();
    const int i = currentGatedMode();
    if (i < 0) return;
    const int coins = store().getInt(keys::kPlayerXP);
    // Having exactly the price is enough: 300 coins pay for a gate priced 300 and leave 0. With
    // 299 the coin panel opens, nothing is taken and the lock panel stays where it is.
    if (coins < coinCount.at(i)) {
        OnClickLowCash();
        return;
    }
    store().setInt(keys::kPlayerXP, coins - coinCount.at(i));
    // showCoins reads the store, so it has to follow the write above or it would show the old sum.
    showCoins();
    show(errorPanel, false);
    // Paying sets the unlock key directly and leaves the ad count as it was, so a gate can be open
    // with its count short of the target.
    store().setInt(kGates[i].unlockKey, 1);
    show(i == 0 ? petCareLock : i == 1 ? randomLock : racingLock, false);
}

void MainView::OnClickLowCash() {
    clickSound();
    show(getCoinPanel, true);
}

void MainView::CoinAddWatchAd(int coin) {
    clickSound();
    // The reward is the handler's argument, added to the stored sum: 120 coins and a reward of 50
    // store 170.
    store().setInt(keys::kPlayerXP, store().getInt(keys::kPlayerXP) + coin);
    showCoins();
    show(getCoinPanel, false);
}

void MainView::showCoins() {
    if (xPText) xPText->text = std::to_string(store().getInt(keys::kPlayerXP));
}

// --- panels and the quit popup ---------------------------------------------------------------

void MainView::closeAdPanel(GameObject* parent) {
    clickSound();
    show(parent, false);
}

void MainView::OnPanelClosed(GameObject* parent) {
    openLoadingPanel();
    // LoadingFullHome is used here so that closing a panel does not bring up the mode selection,
    // as LoadingFull would.
    invoke(&MainView::LoadingFullHome, 4.0f);
    invoke(&MainView::AdCalled, 0.2f);
    show(parent, false);
    clickSound();
}

void MainView::update() {
    if (world().service<InputSystem>().backKeyDown()) onBackKey();
}

void MainView::onBackKey() {
    if (GrownUpGate::cancelOpenGate()) return;  // back closes an open grown-up's gate first
    if (languagePicker && languagePicker->closeIfOpen()) return;  // then the list of languages
    // With no popup bound there is nothing to ask the player with, so the back key quits straight
    // away.
    if (!quitPopup) {
        OnQuitYesButtonClicked();
        return;
    }
    show(titleParticles, false);
    const Vec3 s = quitPopup->localScale();
    // The popup is hidden by a scale of 0, not by being inactive, so it is opened by scaling it up
    // to 1. When it is already at full size, another back press starts no new tween.
    if (!(s.x == 1 && s.y == 1 && s.z == 1)) world().service<TweenService>().scaleTo(*quitPopup, {1, 1, 1}, 0.5f);
}

void MainView::OnQuitYesButtonClicked() {
    clickSound();
    debugLine("QuitYes Clicked");
    Device::requestQuit();
}

void MainView::OnQuitNoButtonClicked() {
    clickSound();
    debugLine("QuitNo Clicked");
    // Shrinks at once, without a tween. The next back press then finds a scale other than 1 and
    // opens the popup again.
    if (quitPopup) quitPopup->setLocalScale({0, 0, 0});
    // Brings back the particles that onBackKey hid when it opened the popup.
    show(titleParticles, true);
}

PAW_REGISTER_CLASS(MainView)

}  // namespace paw::game
