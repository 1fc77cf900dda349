// SPDX-License-Identifier: MIT
#include "game/shell/navigation_manager.h"

#include "engine/components/camera.h"
#include "engine/components/ui.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/shell/game_manager.h"
#include "game/shell/screen_registry.h"
#include "game/shell/sound_manager.h"

namespace paw::game {
namespace {
// Swaps one screen for another. Start, the registered handlers and the back key all end in
// SetGameScene, which destroys the running screen, builds the new one inactive, records it, pushes
// its scene and only then activates it. onBackKey reads the top of the stack to find the running
// screen's rule in the registry, so the push must go with each screen shown.
std::optional<GameScene> gLaunchOverride;
}

const ClassInfo& NavigationManager::staticClassInfo() {
    static const ClassInfo info = [] {
        auto b = ClassInfo::of<NavigationManager>("NavigationManager").base<Component>();
        b.field("launchScene", &NavigationManager::launchScene);
        // One required template per registry row, under the row's own field name, so a new row
        // needs no extra line here.
        for (const ScreenEntry& e : screenRegistry()) b.require(e.templateField, e.templateRef);
        b.handler("ReplaceScene", &NavigationManager::ReplaceScene);
        b.handler("ReplaceSceneWithClear", &NavigationManager::ReplaceSceneWithClear);
        b.field("roomHomeButton", &NavigationManager::roomHomeButton);
        b.handler("OnHomeButtonClicked", &NavigationManager::OnHomeButtonClicked);
        return static_cast<ClassInfo>(b);
    }();
    return info;
}

// Read only in start(), so it has to be set before then; nullopt leaves launchScene in charge.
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

// The raw pointer may outlast a screen destroyed elsewhere, so the stored id is checked before the
// pointer is handed out.
GameObject* NavigationManager::runningSceneObject() const {
    return runningScene && world().isAlive(runningSceneId_) ? runningScene : nullptr;
}

const TemplateRef& NavigationManager::templateFor(GameScene scene) const { return this->*screenEntry(scene).templateRef; }

void NavigationManager::SetGameScene(GameScene scene) {
    // The old screen goes at the end of this frame, and with it its pending steps,
    // routines and animations, and the loops it switched on (a brush let go by the
    // back key would rub on in the menu otherwise).
    if (GameObject* running = runningSceneObject()) {
        world().destroy(running);
        if (SoundManager* sound = SoundManager::instance()) sound->StopLoopsOfScreen();
    }
    const TemplateRef& tmpl = templateFor(scene);
    if (!tmpl) {
        Log::warning(std::string("no screen template for ") + gameSceneName(scene));
        return;
    }
    GameObject* instance = GetGameSceneInstance(tmpl);
    // A room the back key leaves shows a way out on screen too, drawn above everything
    // in it: a player with a mouse or a touch screen has no back key.
    if (screenEntry(scene).back == BackKey::toMainMenu && roomHomeButton) world().instantiate(*roomHomeButton.tmpl, instance);
    // Pushed before activation, so code that runs as the screen wakes already finds it on top of
    // the stack.
    navigationStack.push_back(scene);
    Trace::get().event("screen", {{"name", gameSceneName(scene)}, {"stack", navigationStack.size()}});
    instance->setActive(true);
}

GameObject* NavigationManager::GetGameSceneInstance(const TemplateRef& screenTemplate) {
    // Inactive until SetGameScene has finished, so the camera and home button are in place before
    // the screen runs.
    GameObject* instance = world().instantiateInactive(*screenTemplate.tmpl);
    instance->setName(screenTemplate.tmpl->root.name);
    if (auto* canvas = instance->getComponent<Canvas>()) canvas->setWorldCamera(Camera::main());
    else Log::warning("screen template \"" + screenTemplate.tmpl->name + "\" has no canvas at its root");
    runningScene = instance;
    // Must change together with runningScene, since the id vouches for the pointer.
    runningSceneId_ = instance->id();
    return instance;
}

void NavigationManager::update() {
    if (world().service<InputSystem>().backKeyDown()) onBackKey();
}

void NavigationManager::OnHomeButtonClicked() { onBackKey(); }

void NavigationManager::onBackKey() {
    GameManager* gm = GameManager::instance();
    // Holds for the home button too, which comes through here.
    if (gm && gm->isGamePaused) return;
    if (navigationStack.empty()) return;
    switch (screenEntry(navigationStack.back()).back) {
        case BackKey::clearToMainMenu:
            // From [MAINMENU, RECEPTIONView] this leaves [MAINMENU], whereas the toMainMenu case
            // turns [MAINMENU, CATVIEW] into [MAINMENU, CATVIEW, MAINMENU].
            navigationStack.clear();
            ReplaceScene(GameScene::MAINMENU);
            break;
        case BackKey::toMainMenu:
            ReplaceScene(GameScene::MAINMENU);
            break;
        case BackKey::ownScreen:
        case BackKey::ignored:
            break;
    }
}

PAW_REGISTER_CLASS(NavigationManager)

}  // namespace paw::game
