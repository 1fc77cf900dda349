// SPDX-License-Identifier: MIT
// The shared treatment shell: career progress, rewards per mode, and the order
// and timing of the treatment-card sequence.
#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/store/settings.h"
#include "game/shell/navigation_manager.h"
#include "tests/support/shell_probe.h"

namespace paw::game {
namespace {

// Runs the shell through a ShellProbe placed over the main menu, with settings in memory and time
// advanced one fixed frame at a time. Tests set mode flags in the store, call the probe or click
// its buttons, then read back the stored values, the navigation stack and the step events in the
// trace. SetUp must come first, then open, since the click helper and the tests use the probe that
// open creates.
constexpr float kFrame = 1.0f / 60.0f;

class Shell : public ::testing::Test {
protected:
    World w;
    // The probe's template comes from the test fixtures, while the world itself runs on the game's
    // content.
    Content fixtures{std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content"};
    // Null until open is called; each further call points it at a new probe.
    test::ShellProbe* screen = nullptr;

    void SetUp() override {
        // The store and the launch override are in place before the scene loads, so the load
        // already sees them.
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        NavigationManager::setLaunchOverride(GameScene::MAINMENU);  // a quiet screen behind the probe
        Trace::get().clearRecent();
        w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
        w.loadSceneNow(1);
        w.tick(kFrame);
    }
    // The override outlives the world, so it is cleared here or it would steer later tests too.
    void TearDown() override { NavigationManager::setLaunchOverride(std::nullopt); }
    void open() {
        screen = w.instantiate(*fixtures.templateNamed("shell_probe"))->getComponent<test::ShellProbe>();
        w.tick(kFrame);
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product falling just under a whole
        // number loses none: 5 seconds give 300 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) w.tick(kFrame);
    }
    static int get(const char* key) { return Settings::get().getInt(key); }
    static void set(const char* key, int v) { Settings::get().setInt(key, v); }
    // Sends real pointer events at the button's position, so the button must be active. A failed
    // assertion here leaves only this helper, and the calling test goes on.
    void click(const std::string& path) {
        GameObject* b = screen->gameObject()->findChild(path);
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->activeInHierarchy()) << path;
        w.service<InputSystem>().pointerDown(0, b->position().xy());
        // Press and release fall in separate frames.
        w.tick(kFrame);
        w.service<InputSystem>().pointerUp(0, b->position().xy());
        w.tick(kFrame);
    }
    std::vector<std::pair<std::string, double>> steps() {
        std::vector<std::pair<std::string, double>> out;
        for (auto& e : Trace::get().recent()) {
            // Steps of other components are skipped, leaving the probe's own in trace order with
            // their times.
            if (e["ev"] == "step" && e["component"] == "ShellProbe") out.emplace_back(e["name"], e["t"].get<double>());
        }
        return out;
    }
};

TEST_F(Shell, CareerProgressOnlyAdvancesFromTheNextPosition) {
    open();
    set("CareerMode", 1);
    struct Case {
        int stored, position, after;
    };
    // Progress moves only when the position is one past the stored level: 0 then 1 gives 1 and 2
    // then 3 gives 3. Replaying 2 after 5 or jumping from 2 to 5 changes nothing.
    for (const Case& c : {Case{0, 1, 1}, Case{5, 2, 5}, Case{2, 5, 2}, Case{2, 3, 3}}) {
        set("LevelPlayed", c.stored);
        screen->endLevel(0, c.position);
        EXPECT_EQ(get("LevelPlayed"), c.after) << c.stored << " then position " << c.position;
    }
    EXPECT_TRUE(screen->levelComplete->activeSelf());
}

TEST_F(Shell, LeavingPaysByModeAndOpensTheNextPet) {
    struct Case {
        const char* mode;
        const char* button;
        int coins;
        bool animalKey;
    };
    // Triple pays three times the mode's reward, as 500 becomes 1500. Only Next in PetCareMode
    // sets the key of the following animal.
    const Case cases[] = {
        {"CareerMode", "LevelComplete/Home", 500, false},     {"PetCareMode", "LevelComplete/Next", 5000, true},
        {"RandomMode", "LevelComplete/Home", 10000, false},   {"CareerMode", "LevelComplete/Triple", 1500, false},
        {"PetCareMode", "LevelComplete/Triple", 15000, false}, {"RandomMode", "LevelComplete/Triple", 30000, false},
    };
    for (const Case& c : cases) {
        // Clears the mode flag of the previous case, so exactly one mode is on.
        Settings::get().deleteAll();
        set(c.mode, 1);
        set("PlayerXP", 7);
        set("PetSelected", 2);
        open();
        // The panel is shown directly; otherwise click would stop because its buttons are
        // inactive.
        screen->levelComplete->setActive(true);
        click(c.button);
        // Starting from 7 shows that the reward is added to the balance and does not replace it:
        // 500 coins leave 507.
        EXPECT_EQ(get("PlayerXP"), 7 + c.coins) << c.mode << " " << c.button;
        // The key is numbered one above the selection, so PetSelected 2 leads to Animal3.
        EXPECT_EQ(get("Animal3"), c.animalKey ? 1 : 0) << c.mode << " " << c.button;
        w.tick(kFrame);
        EXPECT_EQ(NavigationManager::instance()->navigationStack.back(), GameScene::MAINMENU);
    }
}

TEST_F(Shell, PetCarePanelAndAnimalPlayedRule) {
    open();
    set("PetCareMode", 1);
    set("AnimalPlayed", 0);
    screen->toolsCompleted();
    EXPECT_EQ(screen->XPText->text, "XP 5000+");
    EXPECT_EQ(get("AnimalPlayed"), 1);
    set("AnimalPlayed", 3);  // not this screen's predecessor: left alone
    screen->toolsCompleted();
    EXPECT_EQ(get("AnimalPlayed"), 3);
    set("PetCareMode", 0);
    set("RandomMode", 1);
    screen->toolsCompleted();
    EXPECT_EQ(screen->XPText->text, "XP 10000+");
}

TEST_F(Shell, CardSequenceOrderAndDelays) {
    open();
    const double t0 = w.time().time();
    screen->toolsCompleted();  // no mode flag: the card
    // The next button appears about 4.3 seconds in (2.0 + 1.2 + 0.4 + 0.7), so five seconds are
    // enough to make it clickable.
    run(5);
    click("NextButton");
    run(6);
    // Taken before the click, which itself ticks two frames; the check against it allows a wider
    // tolerance.
    const double cameraClick = w.time().time();
    click("CameraButton");  // runs photoFrameComes at once
    run(2);
    auto s = steps();
    // Gives the time of the first step with that name. A missing step records a failure and
    // returns -1, so the remaining checks still run.
    auto at = [&](const std::string& name) {
        for (auto& [n, t] : s) {
            if (n == name) return t;
        }
        ADD_FAILURE() << name << " never ran";
        return -1.0;
    };
    const double popup = at("popupActive");
    // The tolerance of 0.03 is just under two frames of 1/60 second.
    EXPECT_NEAR(popup - t0, 2.0, 0.03);
    EXPECT_NEAR(at("treatmentTextAppear") - popup, 1.2, 0.03);
    EXPECT_NEAR(at("treatMentStamp") - at("treatmentTextAppear"), 0.4, 0.03);  // T1
    EXPECT_NEAR(at("treamentParticleAppear") - at("treatMentStamp"), 0.3, 0.03);  // T2
    // Counted from the stamp, not from the particles, which come 0.4 seconds earlier than the
    // button.
    EXPECT_NEAR(at("nextButtonActive") - at("treatMentStamp"), 0.7, 0.03);
    // After the next button: the popup closes, then (no bandage step) the black screen.
    EXPECT_NEAR(at("newProbeComes") - at("blackScreenActive"), 2.0, 0.03);  // T4
    EXPECT_NEAR(at("cameraButtonActive") - at("newProbeComes"), 0.7, 0.03);
    EXPECT_NEAR(at("lastNextButtonActive") - cameraClick, 0.7, 0.05);
    EXPECT_TRUE(screen->frame->activeSelf());
    EXPECT_TRUE(screen->lastNextButton->activeSelf());
    EXPECT_TRUE(screen->newAnimal->activeSelf());
    EXPECT_NEAR(screen->newAnimal->position().x, 0, 0.5);
    // The last next pays nothing with no mode flag and returns to the menu.
    click("LastNextButton");
    EXPECT_EQ(get("PlayerXP"), 0);
    EXPECT_EQ(NavigationManager::instance()->navigationStack.back(), GameScene::MAINMENU);
}

}  // namespace
}  // namespace paw::game
