// SPDX-License-Identifier: MIT
#pragma once
// The two selection panels of the main menu. PetController, one per pet on the
// pet-care selection: a pet is open once the pets before it have been completed in
// pet-care mode ("AnimalPlayed"), or for good after a rewarded video ("Animal" + id);
// pressing an open pet stores it as "PetSelected" and opens the reception after a
// 4 s loading panel. ReceController, one per racing selection: a runner button
// stores "PetSelectedForRace" and loads the race scene after 4 s.
#include "engine/components/ui.h"
#include "game/treatment/animation_family.h"

namespace paw::game {

/// Build index of the race scene (0 the splash, 1 the game scene).
inline constexpr int kRaceSceneIndex = 2;

class PetController : public AnimatedScreen {
    PAW_CLASS(PetController)
public:
    int id = 0;  // the pet's number: 0 cat, 1 dog, 2 bunny, 3 tiger, 4 panda, 5 unicorn
    Button* lockBtn = nullptr;
    GameObject* lockImage = nullptr;
    GameObject* watchAdBtn = nullptr;  // may be missing
    Image* animalImage = nullptr;
    GameObject* loadingPanel = nullptr;
    Image* LoadingFilled = nullptr;

    PetController();

    /// Success receiver of the pet's rewarded video: opens the pet for good.
    void leveUnlock();
    /// Click hook of the pet button.
    void onPlayGame(int petId);
    /// Step: the reception.
    void loadLevelPet();

    void start() override;

private:
    void levelUnlockCheck();
    void applyOpenLook();
    void disableIdle();
    void AdCalled();
};

class ReceController : public AnimatedScreen {
    PAW_CLASS(ReceController)
public:
    GameObject* loadingPanel = nullptr;
    Image* LoadingFilled = nullptr;

    ReceController();

    /// Click hook of each runner button; `petId` indexes the race screen's animals.
    void onRacingModeGame(int petId);
    /// Step: the race scene.
    void loadRacePet();

private:
    void AdCalled();
};

}  // namespace paw::game
