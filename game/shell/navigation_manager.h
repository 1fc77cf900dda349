// SPDX-License-Identifier: MIT
#pragma once
// Shows exactly one screen of the game scene at a time, keeps the stack of the
// screens shown (never popped: its top is the running screen) and answers the
// back key.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/singleton.h"
#include "game/shell/game_scene.h"

namespace paw::game {

class NavigationManager : public Component, public Singleton<NavigationManager> {
    PAW_CLASS(NavigationManager)
public:
    std::vector<GameScene> navigationStack;
    GameScene launchScene = GameScene::MAINMENU;
    TemplateRef mainMenu, receptionView, catView, dogView, bunnyView, tigerView, pandaView, careerCatView, unicornView;
    /// Laid over every room the back key leaves (to the menu): its home button.
    TemplateRef roomHomeButton;

    /// Shows `scene` in place of the running screen and pushes it.
    void ReplaceScene(GameScene scene);
    /// Empties the stack, then does as ReplaceScene.
    void ReplaceSceneWithClear(GameScene scene);
    GameObject* runningSceneObject() const;
    /// The rooms' home button: does just what the back key does on the running screen.
    void OnHomeButtonClicked();

    /// A launch screen chosen on the command line replaces the scene's launchScene.
    static void setLaunchOverride(std::optional<GameScene> scene);

    void awake() override;
    void start() override;
    void update() override;

private:
    GameObject* runningScene = nullptr;
    std::uint64_t runningSceneId_ = 0;

    void SetGameScene(GameScene scene);
    GameObject* GetGameSceneInstance(const TemplateRef& screenTemplate);
    const TemplateRef& templateFor(GameScene scene) const;
    void onBackKey();
};

}  // namespace paw::game
