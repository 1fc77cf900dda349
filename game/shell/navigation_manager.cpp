#include "game/shell/navigation_manager.h"

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/shell/game_manager.h"

namespace paw::game {
namespace {
std::optional<GameScene> gLaunchOverride;
}

const ClassInfo& NavigationManager::staticClassInfo() {
    static const ClassInfo info = ClassInfo::of<NavigationManager>("NavigationManager")
                                      .base<Component>()
                                      .field("launchScene", &NavigationManager::launchScene)
                                      .require("mainMenu", &NavigationManager::mainMenu)
                                      .require("receptionView", &NavigationManager::receptionView)
                                      .require("catView", &NavigationManager::catView)
                                      .require("dogView", &NavigationManager::dogView)
                                      .require("bunnyView", &NavigationManager::bunnyView)
                                      .require("tigerView", &NavigationManager::tigerView)
                                      .require("pandaView", &NavigationManager::pandaView)
                                      .require("careerCatView", &NavigationManager::careerCatView)
                                      .require("unicornView", &NavigationManager::unicornView)
                                      .handler("ReplaceScene", &NavigationManager::ReplaceScene)
                                      .handler("ReplaceSceneWithClear", &NavigationManager::ReplaceSceneWithClear);
    return info;
}

void NavigationManager::setLaunchOverride(std::optional<GameScene> scene) { gLaunchOverride = scene; }

void NavigationManager::awake() {
    Log::debug("Awake Called");
    claimInstance(this);
}

void NavigationManager::start() {
    runningScene = nullptr;
    navigationStack.clear();
    ReplaceScene(gLaunchOverride.value_or(launchScene));
}

void NavigationManager::ReplaceScene(GameScene scene) {
    SetGameScene(scene);
}

void NavigationManager::ReplaceSceneWithClear(GameScene scene) {
    navigationStack.clear();
    ReplaceScene(scene);
}

GameObject* NavigationManager::runningSceneObject() const {
    return runningScene && world().isAlive(runningSceneId_) ? runningScene : nullptr;
}

const TemplateRef& NavigationManager::templateFor(GameScene scene) const {
    switch (scene) {
        case GameScene::MAINMENU: return mainMenu;
        case GameScene::RECEPTIONView: return receptionView;
        case GameScene::CATVIEW: return catView;
        case GameScene::DOGVIEW: return dogView;
        case GameScene::BUNNYVIEW: return bunnyView;
        case GameScene::TIGERVIEW: return tigerView;
        case GameScene::PANDAVIEW: return pandaView;
        case GameScene::CAREERCATVIEW: return careerCatView;
        case GameScene::UNICORNVIEW: return unicornView;
    }
    static const TemplateRef none;
    return none;
}

void NavigationManager::SetGameScene(GameScene scene) {
    // The old screen goes at the end of this frame, and with it its pending steps,
    // routines and animations.
    if (GameObject* running = runningSceneObject()) world().destroy(running);
    const TemplateRef& tmpl = templateFor(scene);
    if (!tmpl) {
        Log::warning(std::string("no screen template for ") + gameSceneName(scene));
        return;
    }
    GameObject* instance = GetGameSceneInstance(tmpl);
    navigationStack.push_back(scene);
    Trace::get().event("screen", {{"name", gameSceneName(scene)}, {"stack", navigationStack.size()}});
    instance->setActive(true);
}

GameObject* NavigationManager::GetGameSceneInstance(const TemplateRef& screenTemplate) {
    GameObject* instance = world().instantiateInactive(*screenTemplate.tmpl);
    instance->setName(screenTemplate.tmpl->root.name);
    if (auto* canvas = instance->getComponent<Canvas>()) canvas->worldCamera = Camera::main();
    else Log::warning("screen template \"" + screenTemplate.tmpl->name + "\" has no canvas at its root");
    runningScene = instance;
    runningSceneId_ = instance->id();
    return instance;
}

void NavigationManager::update() {
    if (world().input().backKeyDown()) onBackKey();
}

void NavigationManager::onBackKey() {
    GameManager* gm = GameManager::instance();
    if (gm && gm->isGamePaused) return;
    if (navigationStack.empty()) return;
    switch (navigationStack.back()) {
        case GameScene::RECEPTIONView:
            navigationStack.clear();
            ReplaceScene(GameScene::MAINMENU);
            break;
        case GameScene::CATVIEW:
        case GameScene::DOGVIEW:
        case GameScene::BUNNYVIEW:
        case GameScene::TIGERVIEW:
        case GameScene::PANDAVIEW:
            ReplaceScene(GameScene::MAINMENU);
            break;
        case GameScene::MAINMENU:
        case GameScene::CAREERCATVIEW:
        case GameScene::UNICORNVIEW:
            break;  // the main menu answers the key itself
    }
}

PAW_REGISTER_CLASS(NavigationManager)

}  // namespace paw::game
