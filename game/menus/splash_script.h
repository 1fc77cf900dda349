// SPDX-License-Identifier: MIT
#pragma once
// The splash screen (scene 0). It marks the coming menu as reached from the splash;
// on a first run it shows the policy panel and nothing else starts until the player
// accepts; then the loading bar fills, the ads SDK is started (at once after accept,
// 0.8 s after start on later runs) and the game scene loads 4 s after the bar shows.
#include "game/treatment/animation_family.h"

namespace paw::game {

class SplashScript : public AnimatedScreen {
    PAW_CLASS(SplashScript)
public:
    GameObject* Loading = nullptr;  // the loading background
    GameObject* Policy = nullptr;   // the policy panel with its accept and visit buttons
    Image* LoadingFilled = nullptr;

    SplashScript();

    void Accept();
    void Visit();
    void start() override;
    /// The back key closes an open grown-up's gate, as on every screen with one.
    void update() override;

private:
    void LoadingBgActive();
    void LoadingFull();
    void AdCalled();
};

/// Loads the game scene (build index 1).
class LoadScene : public Component {
    PAW_CLASS(LoadScene)
public:
    void LoadMe();
};

}  // namespace paw::game
