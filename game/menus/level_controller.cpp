// SPDX-License-Identifier: MIT
#include "game/menus/level_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/store/settings.h"
#include "game/ads/assign_ad_ids.h"
#include "game/menus/action_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/career_table.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

// Decides whether a career level is open, dresses its button to match and takes a press through
// the loading panel to the treatment screen. The lock state comes from the settings store at start
// and again after an unlock, and both paths end in applyLook(). A press starts two independent
// timers, one for the interstitial and one for the scene change, and the career table turns the
// step id into a screen. A separate component reveals the map's buttons one by one.
std::optional<GameScene> careerScreenOf(int stepId) {
    for (const CareerLevel& l : kCareerTable) {
        if (l.levelId == stepId) return l.screen;
    }
    return std::nullopt;
}

const ClassInfo& LevelController::staticClassInfo() {
    using L = LevelController;
    static const ClassInfo info = ClassInfo::of<LevelController>("LevelController")
                                      .base<AnimatedScreen>()
                                      .require("levelId", &L::levelId)
                                      .field("levelNumberText", &L::levelNumberText)
                                      .field("lockImage", &L::lockImage)
                                      .require("lockBtn", &L::lockBtn)
                                      .sprite("lockedImg", &L::lockedImg)
                                      .sprite("UnLockedImg", &L::UnLockedImg)
                                      .field("watchAdBtn", &L::watchAdBtn)
                                      .require("loadingPanel", &L::loadingPanel)
                                      .require("LoadingFilled", &L::LoadingFilled)
                                      .handler("leveUnlock", &L::leveUnlock)
                                      .handler("levelLoadingManager", &L::levelLoadingManager)
                                      .step("AdCalled", &L::AdCalled);
    return info;
}

LevelController::LevelController() { fillActionIncrement_ = 0.006f; }

void LevelController::start() {
    SettingsStore& s = Settings::get();
    // Either condition is enough. With LevelPlayed at 3, levels 0 to 3 are open by progress, while
    // level 7 is open only if its own key holds 1.
    const bool open = s.getInt(keys::kLevelPlayed) >= levelId || s.getInt(keys::levelKey(levelId)) == 1;
    applyLook(open);
}

void LevelController::applyLook(bool open) {
    open_ = open;
    show(lockImage, !open);
    show(levelNumberText, open);
    if (!lockBtn) return;
    if (auto* image = lockBtn->getComponent<Image>()) image->sprite = open ? UnLockedImg : lockedImg;
    if (open) {
        if (auto* button = lockBtn->getComponent<Button>()) button->interactable = true;
        if (auto* idle = lockBtn->getComponent<ActionManager>()) idle->setEnabled(true);
    }
    // A shut level keeps the interactability and idle animation its template gives it.
    show(watchAdBtn, !open);
}

void LevelController::leveUnlock() {
    Settings::get().setInt(keys::levelKey(levelId), 1);
    levelUnlockCheck();
}

// Reads only this level's own key, not LevelPlayed, so it suits the moment after leveUnlock() has
// written 1. Called on a level opened by progress alone, it would show that level as locked.
void LevelController::levelUnlockCheck() { applyLook(Settings::get().getInt(keys::levelKey(levelId)) == 1); }

void LevelController::levelLoadingManager(int stepId) {
    if (SoundManager* s = SoundManager::instance()) s->PlayButtonClickSound();
    show(loadingPanel, true);
    invoke(&LevelController::AdCalled, 0.5f);
    if (LoadingFilled) {
        // Emptied before the fill starts, so a bar left part full by an earlier press begins again
        // from zero.
        LoadingFilled->setFillAmount(0);
        FillAction(LoadingFilled);
    }
    // Returns at the routine's first wait, so the 5 s here run alongside the 0.5 s above. The
    // scene change does not depend on the ad: with no ads instance, the level still loads.
    startRoutine(loadLevel(stepId));
}

void LevelController::AdCalled() {
    if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->CallInterstitialAd(Adspref::GamePause, false);
}

Routine LevelController::loadLevel(int stepId) {
    co_await wait(5.0f);
    // A step that is not a career level opens nothing and leaves the loading panel up.
    const std::optional<GameScene> screen = careerScreenOf(stepId);
    if (!screen) co_return;
    // Stored before the scene is replaced, so the step id is already in place when the new screen
    // starts.
    Settings::get().setInt(keys::kLevelPlayID, stepId);
    if (NavigationManager* nav = NavigationManager::instance()) nav->ReplaceScene(*screen);
}

// --- the staggered reveal --------------------------------------------------------------------

const ClassInfo& ShowLevelsWithDelay::staticClassInfo() {
    static const ClassInfo info =
        ClassInfo::of<ShowLevelsWithDelay>("ShowLevelsWithDelay").base<Component>().require("Levels", &ShowLevelsWithDelay::Levels);
    return info;
}

void ShowLevelsWithDelay::onEnable() {
    stopAllRoutines();  // a map shown again starts its reveal afresh
    // Hides the whole list first, because reveal() only shows buttons and never hides one.
    for (GameObject* level : Levels) show(level, false);
    startRoutine(reveal());
}

Routine ShowLevelsWithDelay::reveal() {
    // Real time: the reveal keeps its pace whatever the game's time scale.
    std::vector<Handle<GameObject>> levels;
    // The routine sleeps between buttons, and one could be destroyed meanwhile, so it holds
    // handles and resolves each only when its turn comes.
    for (GameObject* level : Levels) levels.emplace_back(level);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The first button appears without a wait, so button i shows after about i * 0.1 s; the
        // last of 20 comes at roughly 1.9 s.
        if (i > 0) co_await waitRealtime(0.1f);
        show(levels[i].get(), true);
    }
}

PAW_REGISTER_CLASS(LevelController)
PAW_REGISTER_CLASS(ShowLevelsWithDelay)

}  // namespace paw::game
