// SPDX-License-Identifier: MIT
// Navigation over the real game scene: launch screen, the back-key table, the
// pause flag, fresh screens, and the singleton rule of the persistent managers.
#include <gtest/gtest.h>

#include "engine/components/ui.h"
#include "engine/core/reflection.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/screen_registry.h"
#include "tests/support/layout_checks.h"

namespace paw::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Loads the real content into a world of its own for each case. Time moves only when a case ticks
// it, so every effect that needs a frame has its tick written out.
class GameSceneTest : public ::testing::Test {
protected:
    World w;
    void SetUp() override {
        // Start on the menu whatever the scene launches, so each case starts alike.
        NavigationManager::setLaunchOverride(GameScene::MAINMENU);
        // Cleared before the scene loads, so the trace keeps the lines this load logs; the
        // lifecycle case reads them back.
        Trace::get().clearRecent();
        w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
        w.loadSceneNow(1);
        w.tick(kFrame);  // navigation starts on its first frame
    }
    // The override is static and outlives the fixture, so it is dropped here, or a later test in
    // the same process would launch on the menu too.
    void TearDown() override { NavigationManager::setLaunchOverride(std::nullopt); }
    NavigationManager& nav() { return *NavigationManager::instance(); }
    // Gives an empty string when no screen is running, so a comparison fails with a readable
    // message instead of following a null pointer.
    std::string running() { return nav().runningSceneObject() ? nav().runningSceneObject()->name() : ""; }
    void back() {
        w.service<InputSystem>().keyDown(InputSystem::kBackKey);
        w.tick(kFrame);
        w.tick(kFrame);  // the old screen goes at the end of the frame
    }
    // Goes to a screen directly, without the back key or a button, whatever screen is running.
    void show(GameScene s) {
        nav().ReplaceScene(s);
        w.tick(kFrame);
    }
};

// Uses a plain TEST, since the fixture would force the menu and hide which screen the scene itself
// launches.
TEST(GameSceneLaunch, ShowsTheScenesLaunchScreenOnTheFirstFrame) {
    NavigationManager::setLaunchOverride(std::nullopt);
    World w;
    w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
    w.loadSceneNow(1);
    EXPECT_EQ(NavigationManager::instance()->runningSceneObject(), nullptr);  // none before the first frame
    w.tick(kFrame);
    NavigationManager* nav = NavigationManager::instance();
    ASSERT_NE(nav->runningSceneObject(), nullptr);
    EXPECT_EQ(nav->runningSceneObject()->name(), "MainMenu");
    ASSERT_EQ(nav->navigationStack.size(), 1u);
    EXPECT_EQ(nav->navigationStack.back(), GameScene::MAINMENU);
}

TEST_F(GameSceneTest, EveryScreenHasOneRowWhoseTemplateCarriesItsClass) {
    // A row's index must equal its enum value: a row inserted out of order fails here from that
    // row on, with its name in the trace.
    const auto& rows = screenRegistry();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScreenEntry& e = rows[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(static_cast<std::size_t>(e.scene), i) << "in GameScene order";
        EXPECT_EQ(gameSceneFromName(e.name), e.scene);
        EXPECT_STREQ(gameSceneName(e.scene), e.name);
        // The game scene binds the row's template, which carries the row's class at its
        // root; only the placeholders of the screens still awaited have none.
        const TemplateRef& ref = nav().*e.templateRef;
        ASSERT_TRUE(ref) << e.templateField;
        const ClassInfo* cls = ClassRegistry::get().find(e.screenClass);
        // An awaited screen must have no registered class yet. Once the class is registered this
        // fails, which keeps the awaited list from going stale; the root check below is skipped
        // for such a row.
        if (awaited(e.scene)) {
            EXPECT_EQ(cls, nullptr) << e.screenClass << " exists: take " << e.name << " off kAwaitedScreens";
            continue;
        }
        ASSERT_NE(cls, nullptr) << "no class " << e.screenClass << " is registered";
        bool found = false;
        // Matches with isA, so a component of a derived class at the root counts as well.
        // Components on child objects are not looked at.
        for (const TemplateComponent& c : ref.tmpl->root.components) found = found || c.cls->isA(*cls);
        EXPECT_TRUE(found) << ref.tmpl->name << " has no " << e.screenClass << " at its root";
    }
    EXPECT_FALSE(gameSceneFromName("CatView"));  // names are the enumeration's, exactly
}

TEST_F(GameSceneTest, BackKeyTable) {
    struct Case {
        GameScene from;
        std::string after;
        int stackGrowth;  // -1: the stack ends with exactly one entry
    };
    // Leaving a room adds an entry instead of removing one: with n entries after CATVIEW is shown,
    // the back key leads to MainMenu and n + 1. RECEPTIONView cuts the stack down to the menu
    // alone, and rows with 0 stay on their screen with the stack as it was.
    const Case cases[] = {
        {GameScene::CATVIEW, "MainMenu", 1},      {GameScene::DOGVIEW, "MainMenu", 1},
        {GameScene::BUNNYVIEW, "MainMenu", 1},    {GameScene::TIGERVIEW, "MainMenu", 1},
        {GameScene::PANDAVIEW, "MainMenu", 1},    {GameScene::RECEPTIONView, "MainMenu", -1},
        {GameScene::MAINMENU, "MainMenu", 0},     {GameScene::CAREERCATVIEW, "CareerCatView", 0},
        {GameScene::UNICORNVIEW, "UniCornView", 0},
    };
    for (const Case& c : cases) {
        show(c.from);
        // Read after show(), so only what the back key does is measured. The stack is not reset
        // between rows, which is why growth is compared and not a fixed size.
        const std::size_t before = nav().navigationStack.size();
        // The rooms the back key leaves for the menu show a home button, the others none.
        GameObject* home = nav().runningSceneObject()->findChild("RoomHomeButton");
        EXPECT_EQ(home != nullptr, c.stackGrowth == 1) << gameSceneName(c.from);
        back();
        EXPECT_EQ(running(), c.after) << gameSceneName(c.from);
        if (c.stackGrowth < 0) {
            ASSERT_EQ(nav().navigationStack.size(), 1u);
            EXPECT_EQ(nav().navigationStack.back(), GameScene::MAINMENU);
        } else {
            // The cast is sound because negative growth took the branch above; only 0 and 1 arrive
            // here.
            EXPECT_EQ(nav().navigationStack.size(), before + static_cast<std::size_t>(c.stackGrowth)) << gameSceneName(c.from);
        }
    }
}

TEST_F(GameSceneTest, RoomHomeButtonDoesWhatTheBackKeyDoes) {
    // The same five rooms that have growth 1 in the back-key table; a room added there belongs
    // here too.
    for (GameScene room : {GameScene::CATVIEW, GameScene::DOGVIEW, GameScene::BUNNYVIEW, GameScene::TIGERVIEW, GameScene::PANDAVIEW}) {
        show(room);
        const std::size_t before = nav().navigationStack.size();
        GameObject* home = nav().runningSceneObject()->findChild("RoomHomeButton");
        ASSERT_NE(home, nullptr) << gameSceneName(room);
        ASSERT_NE(home->getComponent<Button>(), nullptr);
        home->getComponent<Button>()->click();
        // Two frames, as in back(), so the old screen is gone before the running one is checked.
        w.tick(kFrame);
        w.tick(kFrame);
        EXPECT_EQ(running(), "MainMenu") << gameSceneName(room);
        EXPECT_EQ(nav().navigationStack.size(), before + 1);
    }
    // Its label sits on the drawn button, at either window size.
    show(GameScene::PANDAVIEW);
    const std::vector<std::string> faults = test::textFaults(*nav().runningSceneObject()->findChild("RoomHomeButton"));
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    // While the game is paused it does nothing, as the back key does nothing.
    show(GameScene::CATVIEW);
    // Set once the room is already showing, so the click is the only thing the pause can hold
    // back.
    GameManager::instance()->isGamePaused = true;
    nav().runningSceneObject()->findChild("RoomHomeButton")->getComponent<Button>()->click();
    w.tick(kFrame);
    w.tick(kFrame);
    EXPECT_EQ(running(), "CatView");
    GameManager::instance()->isGamePaused = false;
}

TEST_F(GameSceneTest, PausedGameIgnoresBackKey) {
    show(GameScene::CATVIEW);
    GameManager::instance()->isGamePaused = true;
    back();
    EXPECT_EQ(running(), "CatView");
}

TEST_F(GameSceneTest, SameScreenAgainIsAFreshInstance) {
    show(GameScene::CATVIEW);
    GameObject* first = nav().runningSceneObject();
    // The id is copied while the first screen still exists. After the second show() the pointer
    // may dangle, so the old screen is asked after by id only.
    const std::uint64_t firstId = first->id();
    const std::size_t rootsWithOneScreen = w.roots().size();
    show(GameScene::CATVIEW);
    EXPECT_FALSE(w.isAlive(firstId));
    EXPECT_NE(nav().runningSceneObject()->id(), firstId);
    EXPECT_EQ(w.roots().size(), rootsWithOneScreen) << "the old screen is gone, not kept beside the new one";
    int screens = 0;
    // The comparison adds 1 for each root named CatView, so a leftover copy would make the sum 2.
    for (GameObject* r : w.roots()) screens += r->name() == "CatView";
    EXPECT_EQ(screens, 1);
}

TEST_F(GameSceneTest, SecondCopyOfTheSingletonsDestroysItself) {
    GameManager* gm = GameManager::instance();
    NavigationManager* nm = NavigationManager::instance();
    // The stack size is taken before the reload, to show that the duplicate manager neither pushes
    // a launch screen nor clears the history.
    const std::size_t stack = nm->navigationStack.size();
    w.loadScene(1);  // the game scene again: its managers are duplicates now
    w.tick(kFrame);
    w.tick(kFrame);
    // Comparing pointers shows that the first instances survive, and not that new ones took their
    // place; the count of roots below shows that the duplicate object went as well.
    EXPECT_EQ(GameManager::instance(), gm);
    EXPECT_EQ(NavigationManager::instance(), nm);
    int managers = 0;
    for (GameObject* r : w.roots()) managers += r->name() == "GameManager";
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(nm->navigationStack.size(), stack);
}

TEST_F(GameSceneTest, LifecycleLinesAndDebugSwitch) {
    // Looks for a log event whose text matches exactly, prefix included, among the recent trace
    // entries.
    auto logged = [](const std::string& text) {
        for (auto& e : Trace::get().recent()) {
            if (e["ev"] == "log" && e["text"] == text) return true;
        }
        return false;
    };
    // These three were logged during SetUp, by the load and the first frame; nothing in this case
    // triggers them.
    EXPECT_TRUE(logged("Awake Called"));
    EXPECT_TRUE(logged("OnEnable Called"));
    EXPECT_TRUE(logged("Start Called"));
    GameManager* gm = GameManager::instance();
    gm->ShowDebugLogs = true;
    gm->LogDebug("Play Clicked");
    EXPECT_TRUE(logged("GameManager >> Play Clicked"));
    gm->ShowDebugLogs = false;
    // A different text is needed here: the "Play Clicked" line is still in the trace, so repeating
    // it would be found even with the switch off.
    gm->LogDebug("QuitNo Clicked");
    EXPECT_FALSE(logged("GameManager >> QuitNo Clicked"));
}

}  // namespace
}  // namespace paw::game
