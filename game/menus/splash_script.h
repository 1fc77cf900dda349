#pragma once
// The splash screen: marks the coming menu as reached from the splash, fills the
// loading bar and loads the game scene after 4 s. (Policy panel and consent come
// with the consent flow.)
#include "game/treatment/animation_family.h"

namespace paw::game {

class SplashScript : public AnimatedScreen {
    PAW_CLASS(SplashScript)
public:
    Image* loadingBar = nullptr;

    void start() override;

private:
    void LoadGameScene();
};

}  // namespace paw::game
