// SPDX-License-Identifier: MIT
#include "game/menus/pet_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/ads/assign_ad_ids.h"
#include "game/menus/action_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

namespace {
// Runs the pet and race selection panels, from a button press to the next scene. Both controllers
// follow the same timed path: show the loading panel, call for the interstitial after 0.5 s, and
// change scene after 4 s. The choice travels through the settings store, not through a call, so it
// must be written before the scene changes. PetController also decides at start whether its pet
// looks open, from overall progress or from the pet's own key.
void interstitialGamePause() {
    if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->CallInterstitialAd(Adspref::GamePause, false);
}
}  // namespace

// --- PetController -----------------------------------------------------------------------

const ClassInfo& PetController::staticClassInfo() {
    using P = PetController;
    static const ClassInfo info = ClassInfo::of<PetController>("PetController")
                                      .base<AnimatedScreen>()
                                      .require("id", &P::id)
                                      .require("lockBtn", &P::lockBtn)
                                      .field("lockImage", &P::lockImage)
                                      .field("watchAdBtn", &P::watchAdBtn)
                                      .field("animalImage", &P::animalImage)
                                      .require("loadingPanel", &P::loadingPanel)
                                      .require("LoadingFilled", &P::LoadingFilled)
                                      .handler("leveUnlock", &P::leveUnlock)
                                      .handler("onPlayGame", &P::onPlayGame)
                                      .handler("loadLevelPet", &P::loadLevelPet)
                                      .step("AdCalled", &P::AdCalled);
    return info;
}

PetController::PetController() { fillActionIncrement_ = 0.006f; }

void PetController::start() {
    SettingsStore& s = Settings::get();
    // AnimalPlayed opens the pets numbered up to and including its value: with 2 stored, pets 0, 1
    // and 2 are open. Pet 0 therefore needs no progress, and the value 5 set by the first shop
    // package opens pets 0 to 5.
    if (s.getInt(keys::kAnimalPlayed) >= id || s.getInt(keys::animalKey(id)) == 1) applyOpenLook();
    else disableIdle();
    // This second pass looks at the pet's own key alone. For a pet open by progress it leaves the
    // open look in place and only switches the idle off.
    levelUnlockCheck();
}

void PetController::levelUnlockCheck() {
    // Only a pet opened by its own key keeps the idle animation; one open by progress
    // alone is open but still.
    if (Settings::get().getInt(keys::animalKey(id)) == 1) applyOpenLook();
    else disableIdle();
}

// Goes one way: no method here puts the locked look back, so a locked pet keeps the look it was
// set up with.
void PetController::applyOpenLook() {
    show(lockImage, false);
    if (lockBtn) lockBtn->interactable = true;
    if (animalImage) animalImage->color = Color{1, 1, 1, 1};
    show(watchAdBtn, true);
}

void PetController::disableIdle() {
    // The idle animation sits on the button's own object, so without a button there is nothing to
    // look up.
    if (!lockBtn) return;
    if (auto* idle = lockBtn->gameObject()->getComponent<ActionManager>()) idle->setEnabled(false);
}

void PetController::leveUnlock() {
    // The key must be stored first, because levelUnlockCheck reads it back to choose the look.
    Settings::get().setInt(keys::animalKey(id), 1);
    levelUnlockCheck();
}

void PetController::onPlayGame(int petId) {
    clickSound();
    show(loadingPanel, true);
    // The ad call comes 0.5 s after the press, once the loading panel is up, and leaves 3.5 s
    // before the scene changes.
    invoke(&PetController::AdCalled, 0.5f);
    if (LoadingFilled) {
        LoadingFilled->setFillAmount(0);
        FillAction(LoadingFilled);
    }
    // Stores the number passed by the button, not this controller's id. The reception reads it in
    // its start when pet-care mode is on.
    Settings::get().setInt(keys::kPetSelected, petId);
    invoke(&PetController::loadLevelPet, 4.0f);
}

void PetController::loadLevelPet() {
    if (NavigationManager* nav = NavigationManager::instance()) nav->ReplaceScene(GameScene::RECEPTIONView);
}

void PetController::AdCalled() { interstitialGamePause(); }

// --- ReceController ----------------------------------------------------------------------

const ClassInfo& ReceController::staticClassInfo() {
    using R = ReceController;
    static const ClassInfo info = ClassInfo::of<ReceController>("ReceController")
                                      .base<AnimatedScreen>()
                                      .require("loadingPanel", &R::loadingPanel)
                                      .require("LoadingFilled", &R::LoadingFilled)
                                      .handler("onRacingModeGame", &R::onRacingModeGame)
                                      .handler("loadRacePet", &R::loadRacePet)
                                      .step("AdCalled", &R::AdCalled);
    return info;
}

ReceController::ReceController() { fillActionIncrement_ = 0.006f; }

void ReceController::onRacingModeGame(int petId) {
    clickSound();
    show(loadingPanel, true);
    invoke(&ReceController::AdCalled, 0.5f);
    if (LoadingFilled) {
        LoadingFilled->setFillAmount(0);
        FillAction(LoadingFilled);
    }
    invoke(&ReceController::loadRacePet, 4.0f);
    // Written after the scene change is scheduled but still in the same call, so it is stored well
    // before loadRacePet runs 4 s later.
    Settings::get().setInt(keys::kPetSelectedForRace, petId);
}

// The race is a scene of its own, loaded by build index, whereas the pet path swaps to a screen
// through NavigationManager.
void ReceController::loadRacePet() { world().loadScene(kRaceSceneIndex); }

void ReceController::AdCalled() { interstitialGamePause(); }

PAW_REGISTER_CLASS(PetController)
PAW_REGISTER_CLASS(ReceController)

}  // namespace paw::game
