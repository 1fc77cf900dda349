// SPDX-License-Identifier: MIT
#include "game/menus/reception_view.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/sound_manager.h"
#include "game/shell/ui_basics.h"

namespace paw::game {

namespace {

// Plays the reception as a chain of timed steps, from choosing the patient to opening its
// treatment screen. start fixes animalNumber_ once, and the later steps use it to pick the figure,
// the card and the screen. Each step schedules its successor with invoke, so removing one stops
// all that follow. In random mode a second chain, the picture shuffle, runs first while the
// arrival waits for it. The delays are matched by hand to the movement times and have to be
// changed together.
constexpr int kRandomPatients = 5;  // cat to panda: the unicorn never comes by chance
constexpr float kFigureScaleAtDesk = 0.55f;

// The row position is the animal number, so the order must match the animals and animalsSprite
// lists. The text here is also the lookup key that popupOpen passes to tr under the same context.
const Patient kPatients[] = {
    {PAW_N_("card.name", "Cat"), PAW_N_("card.diagnosis", "Injured"), GameScene::CATVIEW},
    {PAW_N_("card.name", "Dog"), PAW_N_("card.diagnosis", "Stomach Disease"), GameScene::DOGVIEW},
    {PAW_N_("card.name", "Buuny"), PAW_N_("card.diagnosis", "Skin Allergy"), GameScene::BUNNYVIEW},
    {PAW_N_("card.name", "Tiger"), PAW_N_("card.diagnosis", "Dirty"), GameScene::TIGERVIEW},
    {PAW_N_("card.name", "Panda"), PAW_N_("card.diagnosis", "Bone Fracture"), GameScene::PANDAVIEW},
    {PAW_N_("card.name", "Unicorn"), PAW_N_("card.diagnosis", "Dirty"), GameScene::UNICORNVIEW},
};

bool flag(const char* key) { return Settings::get().getInt(key) == 1; }

}  // namespace

// With last patient 2, a draw of 2 gives 3 and any other draw stands. A repeated 4 steps back to
// 3, since 5 would be the unicorn. The replacement can also be drawn directly, so it has two
// chances in five.
int randomPatient(int draw, int lastPatient) {
    if (draw != lastPatient) return draw;
    return draw == 4 ? 3 : draw + 1;
}

const Patient* patientOf(int animalNumber) {
    // Callers must handle null: the number may come straight from the settings store.
    if (animalNumber < 0 || animalNumber >= static_cast<int>(std::size(kPatients))) return nullptr;
    return &kPatients[animalNumber];
}

const ClassInfo& ReceptionView::staticClassInfo() {
    using R = ReceptionView;
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<ReceptionView>("ReceptionView").base<AnimatedScreen>();
        b.require("randomAnimalAnimation", &R::randomAnimalAnimation).require("gamePlay", &R::gamePlay)
            .require("animalRandomImage", &R::animalRandomImage).sprite("animalRandomImages", &R::animalRandomImages)
            .require("Content", &R::Content).require("contentEndPoint", &R::contentEndPoint)
            .require("leftDoor", &R::leftDoor).require("rightDoor", &R::rightDoor)
            .require("leftDoorStartPoint", &R::leftDoorStartPoint).require("rightDoorStartPoint", &R::rightDoorStartPoint)
            .require("leftDoorEndPoint", &R::leftDoorEndPoint).require("rightDoorEndPoint", &R::rightDoorEndPoint)
            .require("animals", &R::animals).require("Counter", &R::Counter).require("animalCounterPoint", &R::animalCounterPoint)
            .require("popup", &R::popup).require("animalImage", &R::animalImage).sprite("animalsSprite", &R::animalsSprite)
            .require("nameText", &R::nameText).require("dignosisText", &R::dignosisText).field("treatmentText", &R::treatmentText)
            .field("cat", &R::cat).field("dog", &R::dog).field("bunny", &R::bunny).field("tiger", &R::tiger).field("panda", &R::panda)
            .require("homeButton", &R::homeButton);
        b.handler("onClickHome", &R::onClickHome);
        b.step("SetViewContents", &R::SetViewContents).step("AnimalRandomImageShuffle", &R::AnimalRandomImageShuffle)
            .step("cancelRandomImageShuffle", &R::cancelRandomImageShuffle).step("GamePlay", &R::GamePlay)
            .step("contentMovement", &R::contentMovement).step("doorOpen", &R::doorOpen).step("AnimalComes", &R::AnimalComes)
            .step("AnimalComesToCounter", &R::AnimalComesToCounter).step("doorClosed", &R::doorClosed)
            .step("popupOpen", &R::popupOpen).step("GotoGamePlay", &R::GotoGamePlay);
        return static_cast<ClassInfo>(b);
    }();
    return info;
}

void ReceptionView::start() {
    SettingsStore& s = Settings::get();
    s.setInt(keys::kComingFromSplash, 0);
    animalNumber_ = 0;
    if (flag(keys::kRandomMode)) {
        show(gamePlay, false);
        show(randomAnimalAnimation, true);
        // The upper bound is excluded, so this draws 0 to 4.
        const int draw = world().random().range(0, kRandomPatients);
        animalNumber_ = randomPatient(draw, s.getInt(keys::kAnimalNumber));
        // Saved as the last patient for the next random visit. The other modes leave this key
        // alone, so a chosen pet does not affect the next draw.
        s.setInt(keys::kAnimalNumber, animalNumber_);
        // Pictures change every 0.1 s until the cancel step at 3 s.
        invokeRepeating(&ReceptionView::AnimalRandomImageShuffle, 0.1f, 0.1f);
        invoke(&ReceptionView::cancelRandomImageShuffle, 3.0f);
    } else {
        // Random mode takes precedence; pet-care mode is looked at only when random mode is off.
        animalNumber_ = s.getInt(flag(keys::kPetCareMode) ? keys::kPetSelected : keys::kAnimalSelected);
    }
    invoke(&ReceptionView::SetViewContents, 0.1f);
    checkAnimalActive();
    if (GameManager* gm = GameManager::instance()) gm->LogDebug("Patient " + std::to_string(animalNumber_));
}

// Shows three other animals around the patient, or two when the patient is the panda, which is
// hidden explicitly. The patient's own figure is never shown from here, so it does not appear
// twice when it walks in.
void ReceptionView::checkAnimalActive() {
    switch (animalNumber_) {
        case 0: show(dog, true), show(panda, true), show(tiger, true); break;
        case 1: show(cat, true), show(panda, true), show(bunny, true); break;
        case 2: show(cat, true), show(panda, true), show(tiger, true); break;
        case 3: show(dog, true), show(panda, true), show(bunny, true); break;
        case 4: show(cat, true), show(bunny, true), show(panda, false); break;
        case 5: show(dog, true), show(tiger, true), show(bunny, true); break;
        default: break;
    }
}

// --- the picture shuffle -------------------------------------------------------------------

void ReceptionView::AnimalRandomImageShuffle() {
    // Every picture but the last can show while shuffling.
    const int n = static_cast<int>(animalRandomImages.size());
    // With fewer than two pictures the range would be empty, so the picture is left alone.
    if (animalRandomImage && n > 1) animalRandomImage->sprite = animalRandomImages[world().random().range(0, n - 1)];
    if (SoundManager* s = SoundManager::instance()) s->PlayShuffleSound();
}

void ReceptionView::cancelRandomImageShuffle() {
    // The repeat has to stop before the final picture is set, or the next tick would replace it
    // 0.1 s later.
    cancelInvoke(&ReceptionView::AnimalRandomImageShuffle);
    // Only the upper bound needs checking: this step is scheduled in random mode alone, where the
    // number is 0 to 4.
    if (animalRandomImage && animalNumber_ < static_cast<int>(animalRandomImages.size()))
        animalRandomImage->sprite = animalRandomImages[animalNumber_];
    // Holds the drawn patient's picture for one second, so the swap to the reception comes 4 s
    // after start.
    invoke(&ReceptionView::GamePlay, 1.0f);
}

void ReceptionView::GamePlay() {
    show(gamePlay, true);
    show(randomAnimalAnimation, false);
}

// --- the arrival ---------------------------------------------------------------------------

GameObject* ReceptionView::patientFigure() const {
    // A stored number outside the list gives null, and the arrival then goes on without a figure.
    if (animalNumber_ < 0 || animalNumber_ >= static_cast<int>(animals.size())) return nullptr;
    return animals[animalNumber_];
}

void ReceptionView::SetViewContents() {
    // start calls this after 0.1 s, so in random mode the movement begins at 4.1 s, just after
    // GamePlay has shown the room at 4 s.
    if (flag(keys::kRandomMode)) invoke(&ReceptionView::contentMovement, 4.0f);
    else contentMovement();
}

void ReceptionView::contentMovement() {
    MoveAction(Content, contentEndPoint, 2.5f, Ease::linear, LoopType::none);
    // The delay equals the length of the movement above, so the doors open as the content arrives.
    invoke(&ReceptionView::doorOpen, 2.5f);
}

void ReceptionView::doorOpen() {
    show(homeButton, true);
    show(patientFigure(), true);
    MoveAction(rightDoor, rightDoorEndPoint, 1.0f, Ease::linear, LoopType::none);
    MoveAction(leftDoor, leftDoorEndPoint, 1.0f, Ease::linear, LoopType::none);
    // The doors take 1 s, which leaves 0.1 s to spare before the next step.
    invoke(&ReceptionView::AnimalComes, 1.1f);
}

void ReceptionView::AnimalComes() { invoke(&ReceptionView::AnimalComesToCounter, 0.5f); }

void ReceptionView::AnimalComesToCounter() {
    if (GameObject* figure = patientFigure()) {
        // The new parent comes first because local scale is relative to the parent; scaling before
        // the move would give a size based on the old one.
        figure->setParent(Counter, true);
        if (animalCounterPoint) figure->setPosition(animalCounterPoint->position());
        figure->setLocalScale({kFigureScaleAtDesk, kFigureScaleAtDesk, kFigureScaleAtDesk});
    }
    invoke(&ReceptionView::doorClosed, 0.8f);
    // The doors start closing at 0.8 s and take 1 s, so they are shut at 1.8 s, before the card
    // appears at 2 s.
    invoke(&ReceptionView::popupOpen, 2.0f);
}

void ReceptionView::doorClosed() {
    MoveAction(rightDoor, rightDoorStartPoint, 1.0f, Ease::linear, LoopType::none);
    MoveAction(leftDoor, leftDoorStartPoint, 1.0f, Ease::linear, LoopType::none);
}

void ReceptionView::popupOpen() {
    const Patient* p = patientOf(animalNumber_);
    // An animal number that names no patient keeps the card's template lines and
    // opens no screen: the player leaves by the home button.
    if (p) {
        // A non-null patient already proves the number is not negative, so only the picture list's
        // length is tested.
        if (animalImage && animalNumber_ < static_cast<int>(animalsSprite.size())) {
            animalImage->sprite = animalsSprite[animalNumber_];
            animalImage->gameObject()->setActive(true);
        }
        if (nameText) nameText->text = tr("card.name", p->name);
        if (dignosisText) dignosisText->text = tr("card.diagnosis", p->diagnosis);
        if (treatmentText) treatmentText->text = "";
    }
    show(popup, true);
    if (SoundManager* s = SoundManager::instance()) s->PlayPopupCloseSound();
    // Scales the card inside the popup, not the popup itself, and needs at least one child for
    // that.
    if (popup && popup->childCount() > 0) ScaleAction(popup->child(0), 1, 0.5f, Ease::linear, LoopType::none);
    // Gives the player 3.5 s to read the card. In total the treatment screen opens 9.7 s after
    // start (0.1 + 2.5 + 1.1 + 0.5 + 2 + 3.5), or 13.7 s in random mode.
    invoke(&ReceptionView::GotoGamePlay, 3.5f);
}

void ReceptionView::GotoGamePlay() {
    const Patient* p = patientOf(animalNumber_);
    if (!p) return;
    if (NavigationManager* nav = NavigationManager::instance()) nav->ReplaceScene(p->screen);
}

void ReceptionView::onClickHome() {
    if (NavigationManager* nav = NavigationManager::instance()) nav->ReplaceScene(GameScene::MAINMENU);
}

PAW_REGISTER_CLASS(ReceptionView)

}  // namespace paw::game
