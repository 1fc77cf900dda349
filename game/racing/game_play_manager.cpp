// SPDX-License-Identifier: MIT
#include "game/racing/game_play_manager.h"

#include "engine/components/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/store/settings.h"
#include "game/ads/assign_ad_ids.h"
#include "game/racing/race_parts.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

namespace {
// Drives a race through its phases by switching other objects' components on and off and showing
// or hiding panels. StartGamePlay begins a chain of timed steps that ends in zero, where the
// camera, the spawners and the runner's animator are enabled and isGameStart is set. From then on
// isGameStart tells running from paused, while stopped_ marks a race halted by a lost life and
// overrides it. Restart and pet choice do not reset state by hand: they reload the active scene,
// and start prepares the new race.
void interstitialJustStatic() {
    if (AssignAdIds_CB* ads = AssignAdIds_CB::instance()) ads->CallInterstitialAd(Adspref::JustStatic, false);
}
// Accepts null, so the result of runner() or an unassigned field can be passed straight in and the
// caller tests one pointer.
template <class T>
T* on(GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

const ClassInfo& GamePlayManager::staticClassInfo() {
    using G = GamePlayManager;
    static const ClassInfo info = ClassInfo::of<GamePlayManager>("GamePlayManager")
                                      .base<Component>()
                                      .require("MainCamera", &G::MainCamera)
                                      .require("SpikeGenrator", &G::SpikeGenrator)
                                      .require("AnimalGenrator", &G::AnimalGenrator)
                                      .field("HurdleGenrator", &G::HurdleGenrator)
                                      .require("StartGamePanel", &G::StartGamePanel)
                                      .require("HowToPlayPanel", &G::HowToPlayPanel)
                                      .require("RacingModePanel", &G::RacingModePanel)
                                      .require("PausedPanel", &G::PausedPanel)
                                      .require("SecondLifePanel", &G::SecondLifePanel)
                                      .require("EndGamePanel", &G::EndGamePanel)
                                      .require("PauseBtn", &G::PauseBtn)
                                      .require("Animals", &G::Animals)
                                      .require("StartText", &G::StartText)
                                      .handler("StartGamePlay", &G::StartGamePlay)
                                      .handler("HowToPlay", &G::HowToPlay)
                                      .handler("closePanel", &G::closePanel)
                                      .handler("pauseGame", &G::pauseGame)
                                      .handler("StopGamePlay", &G::StopGamePlay)
                                      .handler("ResumeGamePlay", &G::ResumeGamePlay)
                                      .handler("gameFailed", &G::gameFailed)
                                      .handler("RestartGame", &G::RestartGame)
                                      .handler("MainMenu", &G::MainMenu)
                                      .handler("jumpPlayer", &G::jumpPlayer)
                                      .handler("chooseAnimalPanel", &G::chooseAnimalPanel)
                                      .handler("chooseAnimal", &G::chooseAnimal)
                                      .step("two", &G::two)
                                      .step("one", &G::one)
                                      .step("zero", &G::zero);
    return info;
}

const std::vector<std::string>& GamePlayManager::persistentNames() {
    static const std::vector<std::string> names{"GameManager",    "NavigationManager", "AdsManagerSplash",
                                                "AdCallingCanvas", "SoundManager",      "ParticleManager"};
    return names;
}

// With three animals, a stored 2 gives 2, while 3, -1 or the index of a null slot gives 0. An
// empty list also gives 0, which is not a valid index then, so runner() tests for empty before
// using it.
int GamePlayManager::runnerIndex() const {
    const int i = Settings::get().getInt(keys::kPetSelectedForRace);
    return i >= 0 && i < int(Animals.size()) && Animals[i] ? i : 0;
}

GameObject* GamePlayManager::runner() const { return Animals.empty() ? nullptr : Animals[runnerIndex()]; }

PlayerScript* GamePlayManager::player() const { return on<PlayerScript>(runner()); }

void GamePlayManager::start() {
    show(StartGamePanel, true);
    if (StartText) StartText->text = tr("race.start", "Ready");
    // The gates are left alone here because Spawner::start sets its own to true.
    runSwitches(false, false);
    // Grants one second life per loaded race. PlayerScript sets the key to 0 when it spends it, so
    // a reload gives it back.
    Settings::get().setInt(keys::kSecondLife, 1);
}

void GamePlayManager::update() {
    if (world().service<InputSystem>().keyWentDown(InputSystem::kSpace)) jumpPlayer();
}

// Despite its name, isGameStoped must be true for a spawner to create, which is why it takes the
// value of `on`. The runner's Animator is not touched here, so callers that need it switched do so
// themselves.
void GamePlayManager::runSwitches(bool on, bool touchGates) {
    // The parameter `on` hides the helper template of the same name, so the helper needs the
    // game:: qualifier in this method.
    if (auto* cam = game::on<CameraMovment>(MainCamera)) cam->setEnabled(on);
    for (GameObject* o : {SpikeGenrator, AnimalGenrator, HurdleGenrator}) {
        auto* s = game::on<Spawner>(o);
        if (!s) continue;
        s->setEnabled(on);
        if (touchGates) s->isGameStoped = on;
    }
}

// The countdown takes 0.5 + 0.35 + 0.35 = 1.2 s until zero starts the race; each step arms the
// next.
void GamePlayManager::StartGamePlay() {
    clickSound();
    if (SoundManager* s = SoundManager::instance()) s->PlayGetSetGoSound();
    show(runner(), true);
    invoke(&GamePlayManager::two, 0.5f);
    if (StartText) show(StartText->gameObject(), true);
    show(StartGamePanel, false);
}

void GamePlayManager::two() {
    if (StartText) StartText->text = tr("race.start", "Set");
    invoke(&GamePlayManager::one, 0.35f);
}

void GamePlayManager::one() {
    if (StartText) StartText->text = tr("race.start", "Go");
    invoke(&GamePlayManager::zero, 0.35f);
}

void GamePlayManager::zero() {
    show(PauseBtn, true);
    if (StartText) show(StartText->gameObject(), false);
    runSwitches(true, false);
    if (auto* a = on<Animator>(runner())) a->setEnabled(true);
    // Opens jumpPlayer and makes the next pauseGame call a pause rather than a resume.
    if (PlayerScript* p = player()) p->isGameStart = true;
}

// PlayerScript calls this when a hurdle hit exhausts the bar. isGameStart keeps its value, so
// ResumeGamePlay has only stopped_ to clear before jumps and pausing work again.
void GamePlayManager::StopGamePlay() {
    clickSound();
    runSwitches(false, true);
    if (auto* a = on<Animator>(runner())) a->setEnabled(false);
    // A stopped race cannot be resumed behind its panel by the pause toggle.
    stopped_ = true;
    show(PauseBtn, false);
}

void GamePlayManager::ResumeGamePlay() {
    clickSound();
    runSwitches(true, true);
    if (auto* a = on<Animator>(runner())) a->setEnabled(true);
    show(SecondLifePanel, false);
    stopped_ = false;
    show(PauseBtn, true);
}

// One toggle serves both directions: isGameStart true means running, so the switches go off and
// the panel opens; false reverses each of these. A stopped race returns before anything but the
// click sound.
void GamePlayManager::pauseGame() {
    clickSound();
    if (stopped_) return;
    PlayerScript* p = player();
    if (!p) return;
    const bool pausing = p->isGameStart;
    runSwitches(!pausing, true);
    if (auto* a = on<Animator>(runner())) a->setEnabled(!pausing);
    p->isGameStart = !pausing;
    show(PausedPanel, pausing);
    interstitialJustStatic();
}

// Changes panels without halting anything: the hurdle hit that opens SecondLifePanel also calls
// StopGamePlay.
void GamePlayManager::gameFailed() {
    clickSound();
    show(SecondLifePanel, false);
    show(EndGamePanel, true);
    interstitialJustStatic();
}

void GamePlayManager::RestartGame() {
    clickSound();
    interstitialJustStatic();
    world().loadScene(world().activeSceneName());
}

void GamePlayManager::MainMenu() {
    clickSound();
    // These objects are destroyed by name before scene 0 is loaded; a name that is not found is
    // skipped.
    for (const std::string& name : persistentNames()) {
        if (GameObject* o = world().find(name)) world().destroy(o);
    }
    world().loadScene(0);
}

void GamePlayManager::jumpPlayer() {
    PlayerScript* p = player();
    // Clearing isGrounded below makes this test reject a second jump in the air. PlayerScript sets
    // it again on contact with the ground.
    if (!p || stopped_ || !p->isGameStart || !p->isGrounded) return;
    if (p->RB) p->RB->addForce(Vec2{0, 1} * p->JumpForce);
    if (p->anim) p->anim->setBool("Jump", true);
    p->isGrounded = false;
    if (SoundManager* s = SoundManager::instance()) s->PlayJumpSound();
}

void GamePlayManager::chooseAnimalPanel() {
    show(RacingModePanel, true);
    clickSound();
}

// The id is stored unchecked, since runnerIndex falls back to 0 for one that does not fit. The
// reload makes the choice take effect in a fresh race.
void GamePlayManager::chooseAnimal(int petId) {
    clickSound();
    Settings::get().setInt(keys::kPetSelectedForRace, petId);
    world().loadScene(world().activeSceneName());
}

void GamePlayManager::HowToPlay() {
    clickSound();
    show(HowToPlayPanel, true);
}

void GamePlayManager::closePanel(GameObject* parent) {
    clickSound();
    show(parent, false);
}

PAW_REGISTER_CLASS(GamePlayManager)

}  // namespace paw::game
