// SPDX-License-Identifier: MIT
#pragma once
// The career level map: one LevelController per numbered level button, and one
// ShowLevelsWithDelay per map, which reveals the buttons one after another each time
// the map is shown. A level is open once the level before it has been completed in
// career order ("LevelPlayed"), or for good after a rewarded video on its watch-ad
// button ("CarrerLevel" + levelId). Pressing an open level shows the loading panel,
// offers an interstitial at 0.5 s and opens the level's treatment screen at 5 s with
// "LevelPlayID" telling it which stretch to play.
#include <optional>
#include <vector>

#include "engine/components/ui.h"
#include "game/shell/game_scene.h"
#include "game/treatment/animation_family.h"

namespace paw::game {

/// The treatment screen that plays career step `stepId` (0..19), by the master career
/// table; none for an id that is not a career step.
std::optional<GameScene> careerScreenOf(int stepId);

class LevelController : public AnimatedScreen {
    PAW_CLASS(LevelController)
public:
    int levelId = 0;  // the button's place on the map (0..19); not the step it loads
    GameObject* levelNumberText = nullptr;
    GameObject* lockImage = nullptr;
    GameObject* lockBtn = nullptr;
    std::string lockedImg, UnLockedImg;  // the button's face when shut and when open
    GameObject* watchAdBtn = nullptr;
    GameObject* loadingPanel = nullptr;
    Image* LoadingFilled = nullptr;

    LevelController();

    /// Success receiver of the watch-ad button: opens this level for good.
    void leveUnlock();
    /// Click hook of the level button; `stepId` is the career step it loads.
    void levelLoadingManager(int stepId);
    /// Whether the button shows open (its lock state as last applied).
    bool isOpen() const { return open_; }

    void start() override;

private:
    bool open_ = false;

    void levelUnlockCheck();
    void applyLook(bool open);
    void AdCalled();
    Routine loadLevel(int stepId);
};

class ShowLevelsWithDelay : public Component {
    PAW_CLASS(ShowLevelsWithDelay)
public:
    std::vector<GameObject*> Levels;  // in the order they are revealed

    void onEnable() override;

private:
    Routine reveal();
};

}  // namespace paw::game
