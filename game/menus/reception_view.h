// SPDX-License-Identifier: MIT
#pragma once
// The reception (RECEPTIONView). Every treatment outside the career passes through
// it: it decides the patient, shows it walking in through the doors to the desk,
// pops up a card with its name and diagnosis, and then opens that animal's screen.
// In random mode the patient is drawn while a picture shuffle plays; in pet-care
// mode it is the chosen pet ("PetSelected"); otherwise "AnimalSelected".
#include <string>
#include <vector>

#include "engine/components/ui.h"
#include "game/shell/game_scene.h"
#include "game/treatment/animation_family.h"

namespace paw::game {

/// Random mode's patient from a uniform draw (0..4) and the last random patient: a
/// repeat becomes the next animal, except that a repeated panda gives the tiger. So
/// two visits in a row never bring the same patient, and the first visit ever (last
/// absent, read as 0) never brings the cat.
int randomPatient(int draw, int lastPatient);

/// One row of the patient table, by animal number.
struct Patient {
    const char* name;
    const char* diagnosis;
    GameScene screen;
};
/// The patient of an animal number, or null for a number outside 0..5.
const Patient* patientOf(int animalNumber);

class ReceptionView : public AnimatedScreen {
    PAW_CLASS(ReceptionView)
public:
    GameObject* randomAnimalAnimation = nullptr;
    GameObject* gamePlay = nullptr;
    Image* animalRandomImage = nullptr;
    std::vector<std::string> animalRandomImages;  // by animal number
    GameObject *Content = nullptr, *contentEndPoint = nullptr;
    GameObject *leftDoor = nullptr, *rightDoor = nullptr;
    GameObject *leftDoorStartPoint = nullptr, *rightDoorStartPoint = nullptr;
    GameObject *leftDoorEndPoint = nullptr, *rightDoorEndPoint = nullptr;
    std::vector<GameObject*> animals;  // the patient figures, by animal number
    GameObject *Counter = nullptr, *animalCounterPoint = nullptr;
    GameObject* popup = nullptr;
    Image* animalImage = nullptr;
    std::vector<std::string> animalsSprite;  // the card's pictures, by animal number
    Text *nameText = nullptr, *dignosisText = nullptr, *treatmentText = nullptr;
    GameObject *cat = nullptr, *dog = nullptr, *bunny = nullptr, *tiger = nullptr, *panda = nullptr;
    GameObject* homeButton = nullptr;

    void onClickHome();
    int patient() const { return animalNumber_; }

    void start() override;

private:
    int animalNumber_ = 0;

    void SetViewContents();
    void AnimalRandomImageShuffle();
    void cancelRandomImageShuffle();
    void GamePlay();
    void contentMovement();
    void doorOpen();
    void AnimalComes();
    void AnimalComesToCounter();
    void doorClosed();
    void popupOpen();
    void GotoGamePlay();
    void checkAnimalActive();

    GameObject* patientFigure() const;
};

}  // namespace paw::game
