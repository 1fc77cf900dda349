#include "game/menus/splash_script.h"

#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/shell/pref_keys.h"

namespace paw::game {

const ClassInfo& SplashScript::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<SplashScript>("SplashScript")
                                      .base<AnimatedScreen>()
                                      .field("loadingBar", &SplashScript::loadingBar)
                                      .step("LoadGameScene", &SplashScript::LoadGameScene);
    return info;
}

void SplashScript::start() {
    fillActionIncrement_ = 0.009f;
    Settings::get().setInt(keys::kComingFromSplash, 1);
    if (loadingBar) {
        loadingBar->setFillAmount(0);
        FillAction(loadingBar);
    }
    invoke(&SplashScript::LoadGameScene, 4.0f);
}

void SplashScript::LoadGameScene() { world().loadScene(1); }

PAW_REGISTER_CLASS(SplashScript)

}  // namespace paw::game
