// SPDX-License-Identifier: MIT
// The level map and the reception in-process: the career opens level by level when
// each level is completed in career order, the map marks finished levels and the next
// one, a shut level answers a press, and the reception's draw rule.
#include <gtest/gtest.h>

#include "engine/components/ui.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_service.h"
#include "game/menus/level_controller.h"
#include "game/menus/level_progress_mark.h"
#include "game/menus/main_view.h"
#include "game/menus/reception_view.h"
#include "game/shell/navigation_manager.h"
#include "game/treatment/career_table.h"
#include "tests/support/screen_targets.h"
#include "tests/support/shell_probe.h"

namespace paw::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Career : public ::testing::Test {
protected:
    World w;
    Content fixtures{std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content"};

    void SetUp() override {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        Settings::get().setInt("CareerMode", 1);
        NavigationManager::setLaunchOverride(GameScene::MAINMENU);
        Trace::get().clearRecent();
        w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
        w.loadSceneNow(1);
        w.tick(kFrame);
    }
    void TearDown() override { NavigationManager::setLaunchOverride(std::nullopt); }

    /// A fresh menu with the level map shown and revealed.
    GameObject* openMap() {
        NavigationManager::instance()->ReplaceScene(GameScene::MAINMENU);
        w.tick(kFrame);
        GameObject* menu = NavigationManager::instance()->runningSceneObject();
        menu->getComponent<MainView>()->OnCareerModeButtonClicked();
        for (int i = 0; i < 150; ++i) w.tick(kFrame);  // the reveal: 0.1 s a level
        return menu;
    }
    static LevelController* level(GameObject* menu, int place) {
        GameObject* o = menu->findChild("CareerSelection/Map/Level" + std::to_string(place));
        return o ? o->getComponent<LevelController>() : nullptr;
    }
};

TEST_F(Career, CompletingEachLevelInCareerOrderOpensTheNext) {
    for (int place = 0; place < 20; ++place) {
        SCOPED_TRACE(place);
        GameObject* menu = openMap();
        LevelController* here = level(menu, place);
        ASSERT_NE(here, nullptr);
        ASSERT_TRUE(here->gameObject()->activeInHierarchy());
        EXPECT_TRUE(here->isOpen());
        if (place < 19) {
            EXPECT_FALSE(level(menu, place + 1)->isOpen());
        }
        // The step this button loads, as its click hook carries it, opens a screen...
        const auto& hooks = here->lockBtn->getComponent<Button>()->onClick.hooks();
        ASSERT_EQ(hooks.size(), 1u);
        const int step = hooks[0].arg.i;
        EXPECT_TRUE(careerScreenOf(step).has_value()) << step;
        // ...and completing it there reports its place in the career.
        auto* screen = w.instantiate(*fixtures.templateNamed("shell_probe"))->getComponent<test::ShellProbe>();
        w.tick(kFrame);
        Settings::get().setInt("LevelPlayID", step);  // the level the player chose
        screen->endLevel(step, careerPosition(step));
        w.destroy(screen->gameObject());
        w.tick(kFrame);
    }
    EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 20);
}

TEST_F(Career, EveryStepOpensItsAnimalAndNoneTheUnicorn) {
    struct Case {
        int from, to;
        GameScene screen;
    };
    for (const Case& c : {Case{0, 4, GameScene::CATVIEW}, Case{5, 9, GameScene::DOGVIEW}, Case{10, 14, GameScene::BUNNYVIEW},
                          Case{15, 16, GameScene::TIGERVIEW}, Case{17, 19, GameScene::PANDAVIEW}}) {
        for (int step = c.from; step <= c.to; ++step) EXPECT_EQ(careerScreenOf(step), c.screen) << step;
    }
    EXPECT_FALSE(careerScreenOf(-1).has_value());
    EXPECT_FALSE(careerScreenOf(20).has_value());
}

TEST_F(Career, TheMapMarksFinishedLevelsAndPulsesTheNextOne) {
    Settings::get().setInt("LevelPlayed", 7);
    Settings::get().setInt("CarrerLevel12", 1);  // opened by a video, not played
    GameObject* menu = openMap();
    for (int place = 0; place < 20; ++place) {
        SCOPED_TRACE(place);
        GameObject* o = menu->findChild("CareerSelection/Map/Level" + std::to_string(place));
        ASSERT_NE(o, nullptr);
        auto* mark = o->getComponent<LevelProgressMark>();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->doneMark->activeInHierarchy(), place < 7) << "levels 1 to 7 are finished";
        EXPECT_EQ(mark->nextGlow->activeInHierarchy(), place == 7) << "level 8 is the next to play";
        if (place == 7) {
            EXPECT_TRUE(w.service<TweenService>().isRunning(*mark->nextGlow, TweenKind::scale));
        }
        // A shut level keeps its padlock and its badge, the badge clear of the padlock.
        LevelController* c = level(menu, place);
        if (!c->isOpen()) {
            ASSERT_TRUE(c->lockImage->activeInHierarchy());
            ASSERT_TRUE(c->watchAdBtn->activeInHierarchy());
            const Vec2 lock = c->lockImage->position().xy(), badge = c->watchAdBtn->position().xy();
            const Vec2 gap = (c->lockImage->size() + c->watchAdBtn->size()) * 0.5f;
            EXPECT_TRUE(std::abs(lock.x - badge.x) >= gap.x || std::abs(lock.y - badge.y) >= gap.y);
        }
    }
}

TEST_F(Career, PressingAShutLevelShakesItKnocksAndPointsAtItsBadge) {
    Settings::get().setInt("LevelPlayed", 2);
    // Straight to the menu: no consent popup, no loading panel over the map.
    Settings::get().setInt("PolicyLink", 1);
    Settings::get().setInt("GDPR_Consent", 1);
    Settings::get().setInt("ComingFromSplash", 1);
    GameObject* menu = openMap();
    GameObject* hand = menu->findChild("CareerSelection/Map/LockedHand");
    ASSERT_NE(hand, nullptr);
    auto press = [&](const std::string& target) {  // where the generator put it on screen
        const Vec2 at = test::screenTarget(target);
        w.service<InputSystem>().pointerDown(0, at);
        w.tick(kFrame);
        w.service<InputSystem>().pointerUp(0, at);
        w.tick(kFrame);
    };
    auto knocks = [&] {
        int n = 0;
        for (auto& e : Trace::get().recent()) n += e["ev"] == "sound" && e["clip"] == "lockedSound";
        return n;
    };
    LevelController* shut = level(menu, 9);
    ASSERT_FALSE(shut->isOpen());
    press("Level9");
    EXPECT_EQ(knocks(), 1);
    EXPECT_TRUE(w.service<TweenService>().isRunning(*shut->lockBtn, TweenKind::shakePosition));
    ASSERT_TRUE(hand->activeInHierarchy());
    const Vec2 d = hand->position().xy() - shut->watchAdBtn->position().xy();
    EXPECT_LT(std::hypot(d.x, d.y), 150) << "the hand is at this level's badge";
    press("Level9");  // again while it shakes: nothing more
    EXPECT_EQ(knocks(), 1);
    for (int i = 0; i < 120; ++i) w.tick(kFrame);
    EXPECT_FALSE(hand->activeInHierarchy()) << "the hand goes after a moment";

    press("LevelWatchAd9");  // the badge itself asks for the video, no knock
    EXPECT_EQ(knocks(), 1);
    press("Level1");  // an open level loads, no knock
    EXPECT_EQ(knocks(), 1);
    EXPECT_TRUE(menu->findChild("LoadingPanel")->activeInHierarchy());
}

TEST(Reception, DrawRule) {
    struct Case {
        int draw, last, patient;
    };
    const Case cases[] = {
        {0, 0, 1},  // the first visit ever (nothing stored reads 0): never the cat
        {1, 1, 2}, {2, 2, 3},
        {3, 3, 4},  // a repeated tiger gives the panda
        {4, 4, 3},  // a repeated panda gives the tiger
        {0, 3, 0}, {4, 0, 4}, {2, 1, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(randomPatient(c.draw, c.last), c.patient) << c.draw << " after " << c.last;
    for (int last = 0; last < 5; ++last) {
        for (int draw = 0; draw < 5; ++draw) {
            const int p = randomPatient(draw, last);
            EXPECT_NE(p, last);
            EXPECT_TRUE(p >= 0 && p < 5) << "no unicorn by chance";
        }
    }
}

TEST(Reception, CardTextsAndNumbersThatNameNoPatient) {
    ASSERT_NE(patientOf(2), nullptr);
    EXPECT_STREQ(patientOf(2)->name, "Buuny");
    EXPECT_STREQ(patientOf(2)->diagnosis, "Skin Allergy");
    EXPECT_STREQ(patientOf(5)->name, "Unicorn");
    EXPECT_STREQ(patientOf(5)->diagnosis, "Dirty");
    EXPECT_EQ(patientOf(5)->screen, GameScene::UNICORNVIEW);
    EXPECT_EQ(patientOf(6), nullptr);
    EXPECT_EQ(patientOf(-1), nullptr);
}

}  // namespace
}  // namespace paw::game
