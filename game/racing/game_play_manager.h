// SPDX-License-Identifier: MIT
#pragma once
// The race controller: start panel, "Ready" / "Set" / "Go" countdown, the switches
// that run, pause, stop and resume the camera mover, the spawners and the runner's
// animation, the second life, restart, pet choice and the way home.
#include <vector>

#include "engine/components/ui.h"
#include "engine/core/component.h"

namespace paw::game {

class PlayerScript;

class GamePlayManager : public Component {
    PAW_CLASS(GamePlayManager)
public:
    GameObject* MainCamera = nullptr;
    GameObject* SpikeGenrator = nullptr;
    GameObject* AnimalGenrator = nullptr;
    GameObject* HurdleGenrator = nullptr;  // may be missing; switched with the other spawners
    GameObject* StartGamePanel = nullptr;
    GameObject* HowToPlayPanel = nullptr;
    GameObject* RacingModePanel = nullptr;
    GameObject* PausedPanel = nullptr;
    GameObject* SecondLifePanel = nullptr;
    GameObject* EndGamePanel = nullptr;
    GameObject* PauseBtn = nullptr;
    std::vector<GameObject*> Animals;
    Text* StartText = nullptr;

    /// The persistent objects of the game scene, destroyed on the way home so that
    /// the game scene makes them afresh.
    static const std::vector<std::string>& persistentNames();

    void start() override;
    void update() override;  // the space bar jumps

    void StartGamePlay();
    void HowToPlay();
    void closePanel(GameObject* parent);
    void pauseGame();
    void StopGamePlay();
    void ResumeGamePlay();
    void gameFailed();
    void RestartGame();
    void MainMenu();
    void jumpPlayer();
    void chooseAnimalPanel();
    void chooseAnimal(int petId);
    void two();
    void one();
    void zero();

    /// The runner of this race: "PetSelectedForRace", or runner 0 when the stored
    /// index is not one of `Animals` (the key is left as stored).
    int runnerIndex() const;
    GameObject* runner() const;
    /// True between StopGamePlay and ResumeGamePlay: a stopped race neither pauses
    /// nor jumps, whatever the runner's isGameStart says.
    bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
    PlayerScript* player() const;
    /// Sets the camera mover, the spawners (enabled and their gate) and the runner's
    /// animator; a row of the run-switch table.
    void runSwitches(bool on, bool touchGates);
};

}  // namespace paw::game
