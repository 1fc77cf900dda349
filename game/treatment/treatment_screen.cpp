// SPDX-License-Identifier: MIT
#include "game/treatment/treatment_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/physics/physics.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/particle_manger.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/applicator_listener.h"
#include "game/treatment/career_table.h"
#include "game/treatment/celebration.h"
#include "game/treatment/screen_helpers.h"
#include "game/treatment/tool_rules.h"

namespace paw::game {

// Runs an animal's treatment screen as a chain of delayed steps: a step starts its moves and
// sounds, then schedules the next with invoke. start prepares the contents and the tool rules; the
// entrance brings in table, animal and cart and schedules the first tool. When the tools are done,
// toolsCompleted chooses between the level-complete panel and the treatment card, whose steps lead
// on to the photo and the last button. Modes, progress and XP live in Settings and are read at the
// moment of use, while shell_ holds what differs between screens.
const ClassInfo& TreatmentScreen::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<TreatmentScreen>("TreatmentScreen")
                                      .base<AnimatedScreen>()
                                      .step(PAW_NAMED(TreatmentScreen, SetViewContents))
                                      .step(PAW_NAMED(TreatmentScreen, toolsCompleted))
                                      .step(PAW_NAMED(TreatmentScreen, popupActive))
                                      .step(PAW_NAMED(TreatmentScreen, treatmentTextAppear))
                                      .step(PAW_NAMED(TreatmentScreen, treatMentStamp))
                                      .step(PAW_NAMED(TreatmentScreen, treamentParticleAppear))
                                      .step(PAW_NAMED(TreatmentScreen, nextButtonActive))
                                      .step(PAW_NAMED(TreatmentScreen, popUpClose))
                                      .step(PAW_NAMED(TreatmentScreen, blackScreenActive))
                                      .step(PAW_NAMED(TreatmentScreen, cameraButtonActive))
                                      .step(PAW_NAMED(TreatmentScreen, photoFrameComes))
                                      .step(PAW_NAMED(TreatmentScreen, lastNextButtonActive))
                                      .handler(PAW_NAMED(TreatmentScreen, onClickNextButton))
                                      .handler(PAW_NAMED(TreatmentScreen, OnClickCameraButton))
                                      .handler(PAW_NAMED(TreatmentScreen, OnClickLastNext))
                                      .handler(PAW_NAMED(TreatmentScreen, homeBtn))
                                      .handler(PAW_NAMED(TreatmentScreen, nextBtn))
                                      .handler(PAW_NAMED(TreatmentScreen, TripleReward));
    return info;
}

bool TreatmentScreen::flag(const char* key) { return Settings::get().getInt(key) == 1; }

void TreatmentScreen::show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void TreatmentScreen::enableImage(Image* image, bool on) {
    if (image) image->setEnabled(on);
}

void TreatmentScreen::enableCollider(GameObject* o, bool on) {
    if (!o) return;
    if (auto* c = o->getComponent<Collider2D>()) c->setEnabled(on);
}

void TreatmentScreen::enableApplicator(GameObject* tool, bool on) {
    if (!tool) return;
    if (auto* a = tool->getComponent<ApplicatorListener>()) a->setEnabled(on);
}

// The object keeps its rectangle when its sprite changes: the art is fitted into it,
// which is what "the image takes its sprite's native size" comes to with scalable art.
void TreatmentScreen::setSprite(GameObject* o, const std::string& sprite) {
    if (!o) return;
    if (auto* img = o->getComponent<Image>()) img->sprite = sprite;
}

std::string TreatmentScreen::currentItem() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->currentItem : std::string();
}

bool TreatmentScreen::careerMode() { return flag(keys::kCareerMode); }
int TreatmentScreen::levelPlayID() { return Settings::get().getInt(keys::kLevelPlayID); }

void TreatmentScreen::addXP(int amount) {
    SettingsStore& s = Settings::get();
    s.setInt(keys::kPlayerXP, s.getInt(keys::kPlayerXP) + amount);
}

void TreatmentScreen::restingFace() {
    // Sprite 0 is the resting face and goes on faces.picture, or on faceObject when no picture is
    // set. With an empty sprite list only the closed eyes are shown.
    if (!faces.sprites.empty()) setSprite(faces.picture ? faces.picture : faceObject, faces.sprites[0]);
    show(faces.closedEyes, true);
}

void TreatmentScreen::alertFace() {
    // Needs a second sprite. With just one, the picture stays and only the closed eyes are hidden.
    if (faces.sprites.size() > 1) setSprite(faces.picture ? faces.picture : faceObject, faces.sprites[1]);
    show(faces.closedEyes, false);
}

void TreatmentScreen::showHint(GameObject* hand, GameObject* end) {
    if (!hand) return;
    // hintStarts_ keeps where each hand stood at its first showing. The looping move leaves it
    // somewhere along its way, so later showings put it back first; otherwise the loop would start
    // from there.
    if (auto [at, first] = hintStarts_.try_emplace(hand, hand->position()); !first) hand->setPosition(at->second);
    show(hand);
    MoveAction(hand, end, 1.0f, Ease::linear, LoopType::loop);
}

// --- entry -----------------------------------------------------------------

bool TreatmentScreen::careerPlays() const { return careerMode() && !shell_.careerEntries.empty(); }

// Null has two meanings: career levels do not play here, or the chosen level belongs to another
// screen. sideTablePositioning has ruled out the first before it asks.
const CareerEntry* TreatmentScreen::careerEntry() const {
    if (!careerPlays()) return nullptr;
    const int level = levelPlayID();
    for (const CareerEntry& e : shell_.careerEntries) {
        if (e.levelId == level) return &e;
    }
    return nullptr;
}

void TreatmentScreen::start() {
    if (shell_.writesComingFromSplash) Settings::get().setInt(keys::kComingFromSplash, 0);
    // SetViewContents waits 0.1 s, so onFirstFrame and the removals below run before it hands the
    // tools their rules and sets up the contents.
    invoke(&TreatmentScreen::SetViewContents, 0.1f);
    onFirstFrame();
    // A career level starts with what the stretches of the levels before it took away
    // already gone (all of them for a later screen's level: the screen waits bare).
    if (careerPlays()) {
        const int level = levelPlayID();
        for (const CareerEntry& e : shell_.careerEntries) {
            // With level 12 chosen, entries for levels 10 and 11 have their removes called; the
            // entry for 12 itself does not.
            if (e.levelId < level && e.removes) (this->*e.removes)();
        }
    }
}

void TreatmentScreen::SetViewContents() {
    if (GameManager* gm = GameManager::instance()) gm->currentScene = shell_.currentSceneName;
    // The tools' rules are read now, so a broken rule file stops the run here, not mid-drag,
    // and handed to every tool of the screen, which then never looks them up by name.
    if (Content* content = world().content()) {
        // forScreen keeps its sets for the whole run, so the tools can hold plain pointers to this
        // one.
        const RuleSet& rules = ToolRules::forScreen(content->root(), shell_.currentSceneName);
        handRulesTo(gameObject(), rules);
    }
    setUpContents();
}

// Walks the whole tree under o, since tools may sit at any depth. A tool added after this call
// gets no rules from it.
void TreatmentScreen::handRulesTo(GameObject* o, const RuleSet& rules) {
    if (!o) return;
    if (auto* a = o->getComponent<ApplicatorListener>()) a->useRules(&rules);
    for (const auto& child : o->children()) handRulesTo(child.get(), rules);
}

// --- the entrance ------------------------------------------------------------

void TreatmentScreen::bottomTablePositioning() {
    // The entrance, counted from this step: the animal sets off at 0.7 s, the cart at 1.2 s and
    // the first tool at 1.9 s. Each move ends before the next begins, with 0.2 s to spare after
    // the table and 0.1 s after the animal.
    if (auto* sm = sound()) sm->PlayToolComesSound();
    MoveAction(entrance.bottomTable, entrance.bottomTableEndPoint, 0.5f, Ease::easeInBounce, LoopType::none);
    invoke(&TreatmentScreen::animalPositioning, 0.7f);
}

void TreatmentScreen::animalPositioning() {
    MoveAction(entrance.animal, entrance.animalEndPoint, 0.4f, shell_.animalEase, LoopType::none);
    invoke(&TreatmentScreen::sideTablePositioning, 0.5f);
}

void TreatmentScreen::sideTablePositioning() {
    onCartComes();
    if (auto* sm = sound(); sm && shell_.animalSound) (sm->*shell_.animalSound)();
    toolComesIn(sideTable, {.time = 0.5f, .ease = Ease::easeInBounce, .sound = false, .show = false});
    // The first tool: the whole treatment's, or the chosen career level's (none when
    // the level is another screen's: the screen waits at its entrance).
    if (!careerPlays()) {
        if (shell_.firstStep) invoke(shell_.firstStep, 0.7f);
        return;
    }
    const CareerEntry* e = careerEntry();
    if (!e) return;
    if (e->cartLeaves) toolGoesOut(sideTable, 0.5f, Ease::easeInBounce);  // replaces the move in: the cart does not come
    invoke(e->firstStep, 0.7f);
}

// --- the feeding stretch -------------------------------------------------------

void TreatmentScreen::eatingItemsComesInn() {
    // The plate stands ready in the template: it is not shown, only moved.
    toolComesIn(itemPlate, {.time = 0.5f, .ease = Ease::linear, .next = asStep(&TreatmentScreen::eatingItemHand), .after = 0.7f, .show = false});
}

void TreatmentScreen::eatingItemHand() { showHint(feeding.hand, feeding.handEnd); }

void TreatmentScreen::OnCollisionWithEatingItems(GameObject* item) {
    // The mouth's collider is now off: exactly one item is eaten.
    if (auto* sm = sound()) sm->PlayBiteSound();
    // The item reaches the mouth after 0.5 s but goes on shrinking until 2 s; only then do the
    // plate's way out and the end of the stretch fall due.
    MoveAction(item, feeding.mouth, 0.5f, Ease::linear, LoopType::none);
    ScaleAction(item, 0, 2.0f, Ease::linear, LoopType::none);
    hideHint(feeding.hand);
    invoke(&TreatmentScreen::eatingItemGoesBack, 2.0f);
    invoke(&TreatmentScreen::toolsCompleted, 2.0f);
}

void TreatmentScreen::eatingItemGoesBack() { toolGoesOut(itemPlate, 0.5f, Ease::linear); }

// --- tool stretches --------------------------------------------------------

void TreatmentScreen::toolComesIn(const ToolStretch& s, const Arrival& a) {
    if (a.sound) {
        if (auto* sm = sound()) sm->PlayToolComesSound();
    }
    if (a.show) show(s.tool);
    MoveAction(s.tool, s.endPoint, a.time, a.ease, LoopType::none);
    // The delay counts from this call, not from the arrival: the food plate's 0.5 s move and 0.7 s
    // delay leave 0.2 s before the hand shows.
    if (a.next) invoke(a.next, a.after);
}

void TreatmentScreen::toolGoesOut(const ToolStretch& s, float time, Ease ease) {
    MoveAction(s.tool, s.startPoint, time, ease, LoopType::none);
}

// --- level ends and completion ---------------------------------------------

void TreatmentScreen::levelCompletePanel(int levelId, int levelPlayingID) {
    if (auto* pm = particles()) pm->showPointingParticle(faceObject);
    SettingsStore& s = Settings::get();
    // Only the level the player chose is granted: the chain goes on behind the panel,
    // and a later stretch that ends by itself must not count as played. Progress climbs
    // one position at a time: replaying or skipping ahead changes nothing.
    if (levelId == levelPlayID() && levelPlayingID == s.getInt(keys::kLevelPlayed) + 1) s.setInt(keys::kLevelPlayed, levelPlayingID);
    show(levelComplete);
    celebrateLevelEnd(*this);
}

void TreatmentScreen::careerLevelEndsAt(Step step) {
    if (!flag(keys::kCareerMode)) return;
    // The step is turned into its registered name, as kCareerTable stores end steps by name; an
    // unregistered step ends no level.
    const MethodInfo* m = classInfo().findStep(step);
    if (!m) return;
    // The whole table is tried. If several rows share this screen and end step, each opens the
    // panel, and the id check in levelCompletePanel lets only the chosen level count.
    for (const CareerLevel& l : kCareerTable) {
        if (l.screen == shell_.scene && m->name == l.endStep) levelCompletePanel(l.levelId, l.position);
    }
}

void TreatmentScreen::toolsCompleted() {
    if (auto* pm = particles()) pm->showPointingParticle(faceObject);
    Log::debug(shell_.lastLevelLine);
    // Career mode goes first and returns even when no level ends at this step, so the card never
    // opens from here in that mode. Pet care and random play end in the panel if the screen has
    // one; otherwise the card follows the cheer after 2 s.
    if (flag(keys::kCareerMode)) {
        careerLevelEnds(&TreatmentScreen::toolsCompleted);
        return;
    }
    if (shell_.hasPetCarePanel && (flag(keys::kPetCareMode) || flag(keys::kRandomMode))) {
        petCareLevelCompletePanel();
        return;
    }
    celebrateLevelEnd(*this);
    invoke(&TreatmentScreen::popupActive, 2.0f);
}

void TreatmentScreen::advanceAnimalPlayed() {
    if (!shell_.animalPlayedRule) return;
    SettingsStore& s = Settings::get();
    // With the rule {2, 3}, a stored 2 becomes 3 and a 1 or 5 stays. A second call then changes
    // nothing, which matters because both the pet-care panel and lastNextButtonActive may call
    // this.
    const auto [from, to] = *shell_.animalPlayedRule;
    if (s.getInt(keys::kAnimalPlayed) == from) s.setInt(keys::kAnimalPlayed, to);
}

void TreatmentScreen::petCareLevelCompletePanel() {
    if (flag(keys::kPetCareMode)) {
        if (XPText) XPText->text = tr("panel.xp", "XP 5000+");
        advanceAnimalPlayed();
    }
    // If both modes are on, this text replaces the pet-care one. The panel only shows the amount;
    // xpUpdate or TripleReward adds it when the player leaves.
    if (flag(keys::kRandomMode) && XPText) XPText->text = tr("panel.xp", "XP 10000+");
    show(levelComplete);
    celebrateLevelEnd(*this);
}

// --- the treatment card ----------------------------------------------------

void TreatmentScreen::popupActive() {
    show(lastpopup);
    if (lastpopup && lastpopup->childCount() > 0) ScaleAction(lastpopup->child(0), 1, 0.5f, Ease::linear, LoopType::none);
    if (auto* sm = sound()) sm->PlayPopupCloseSound();
    invoke(&TreatmentScreen::treatmentTextAppear, 1.2f);
}

void TreatmentScreen::treatmentTextAppear() {
    if (auto* sm = sound()) sm->PlayGirlSound();
    ScaleAction(treamentText, 1, 0.3f, Ease::linear, LoopType::none);
    invoke(&TreatmentScreen::treatMentStamp, shell_.T1);
}

void TreatmentScreen::treatMentStamp() {
    if (auto* sm = sound()) sm->playstampSound();
    MoveAction(treamentText, treatmentTextEndPoint, 0.3f, shell_.stampEase, LoopType::none);
    // Both delays run from here independently, so whether the button or the star burst comes first
    // depends on the screen's values.
    invoke(&TreatmentScreen::nextButtonActive, 0.7f);
    invoke(&TreatmentScreen::treamentParticleAppear, shell_.T2);
}

void TreatmentScreen::treamentParticleAppear() {
    if (auto* pm = ParticleManger::instance()) pm->showStarParticle(treamentText);
}

void TreatmentScreen::nextButtonActive() { show(nextButton); }

void TreatmentScreen::onClickNextButton() {
    beforeNextButton();
    if (auto* sm = sound()) sm->PlayButtonClickSound();
    // Hidden at once so that a second press cannot start the closing chain again.
    show(nextButton, false);
    popUpClose();
}

void TreatmentScreen::popUpClose() {
    FadeOutAction(popupImage);
    ScaleAction(originalPopup, 0, 0.5f, Ease::linear, LoopType::none);
    // stepG takes the place of blackScreenActive, not a turn before it: a screen that sets it must
    // carry the chain on from there by itself.
    if (shell_.stepG) invoke(shell_.stepG, shell_.T3);
    else invoke(&TreatmentScreen::blackScreenActive, shell_.T3);
}

void TreatmentScreen::blackScreenActive() {
    if (blackScreen) show(blackScreen->gameObject());
    // The new background is switched on before the black starts to fade, so it is in place when
    // the fade uncovers it.
    show(newBg);
    FadeOutAction(blackScreen);
    invoke(&TreatmentScreen::newAnimalComes, shell_.T4);  // registered as new<Animal>Comes
}

void TreatmentScreen::newAnimalComes() {
    if (blackScreen) show(blackScreen->gameObject(), false);
    show(newAnimal);
    MoveAction(newAnimal, newAnimalEndPoint, 0.5f, Ease::linear, LoopType::none);
    invoke(&TreatmentScreen::cameraButtonActive, 0.7f);
}

void TreatmentScreen::cameraButtonActive() { show(cameraButton); }

void TreatmentScreen::OnClickCameraButton() {
    if (auto* sm = sound()) sm->playcameraSound();
    show(cameraButton, false);
    photoFrameComes();
}

void TreatmentScreen::photoFrameComes() {
    show(frame);
    ScaleAction(frame, 1, 0.3f, Ease::easeInBounce, LoopType::none);
    invoke(&TreatmentScreen::lastNextButtonActive, 0.7f);
}

void TreatmentScreen::lastNextButtonActive() {
    if (auto* sm = sound()) sm->playLevelCompletedSound();
    show(levelEndParticles);
    // Progress is written as the button appears, before it is pressed; the XP waits for
    // OnClickLastNext.
    switch (shell_.lastNextWrite) {
        case ShellValues::Progress::animalSelected:
            if (Settings::get().getInt(keys::kRandomMode) == 0) Settings::get().setInt(keys::kAnimalSelected, 1);
            break;
        case ShellValues::Progress::animalPlayed:
            if (flag(keys::kPetCareMode)) advanceAnimalPlayed();
            break;
        case ShellValues::Progress::none: break;
    }
    show(lastNextButton);
}

// --- leaving -------------------------------------------------------------------

void TreatmentScreen::xpUpdate() {
    if (!shell_.awards) return;
    // The modes are tested one by one, not as alternatives: with career and pet care both on, 500
    // + 5000 = 5500 is added.
    if (flag(keys::kCareerMode)) addXP(500);
    if (flag(keys::kPetCareMode)) {
        addXP(5000);
        // The key is counted one above kPetSelected: a selected 2 writes the key for 3.
        if (shell_.awardsWriteAnimalKey) Settings::get().setInt(keys::animalKey(Settings::get().getInt(keys::kPetSelected) + 1), 1);
    }
    if (flag(keys::kRandomMode)) addXP(10000);
}

void TreatmentScreen::OnClickLastNext() {
    // homeBtn and nextBtn come through here too, so the XP is added whichever of the three is
    // pressed.
    xpUpdate();
    if (auto* sm = sound()) sm->PlayButtonClickSound();
    if (auto* nav = NavigationManager::instance()) nav->ReplaceScene(GameScene::MAINMENU);
}

void TreatmentScreen::homeBtn() { OnClickLastNext(); }

void TreatmentScreen::nextBtn() {
    OnClickLastNext();
    show(levelComplete, false);
}

void TreatmentScreen::TripleReward() {
    // Three times xpUpdate's amounts (500 becomes 1500), added instead of them, since this path
    // does not go through OnClickLastNext.
    if (shell_.awards) {
        if (flag(keys::kCareerMode)) addXP(1500);
        if (flag(keys::kPetCareMode)) addXP(15000);
        if (flag(keys::kRandomMode)) addXP(30000);
    }
    if (auto* sm = sound()) sm->PlayButtonClickSound();
    if (auto* nav = NavigationManager::instance()) nav->ReplaceScene(GameScene::MAINMENU);
    show(levelComplete, false);
}

}  // namespace paw::game
