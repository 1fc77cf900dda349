// SPDX-License-Identifier: MIT
// The race in-process, on the generated race scene: the runner's contact rules (an
// item counted once, the score label and the coins, the single-precision life bar,
// hurdles and "CrossHurdle"), the grounding rules, the spawners' order and gates,
// the parallax rule, and the switches a stopped race must keep off.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "engine/components/camera.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "game/racing/game_play_manager.h"
#include "game/racing/race_parts.h"
#include "game/shell/pref_keys.h"

namespace paw::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Race : public ::testing::Test {
protected:
    World w;
    std::shared_ptr<Content> content = std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content");
    GamePlayManager* gm = nullptr;
    PlayerScript* runner = nullptr;

    void open(std::initializer_list<std::pair<const char*, int>> flags = {}) {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        for (auto& [k, v] : flags) Settings::get().setInt(k, v);
        w.setContent(content);
        w.loadSceneNow(2);
        w.tick(kFrame);
        gm = w.find("GamePlayManager")->getComponent<GamePlayManager>();
        runner = gm->runner()->getComponent<PlayerScript>();
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) w.tick(kFrame);
    }
    void startRun() {
        gm->StartGamePlay();
        run(1.3);
        ASSERT_TRUE(runner->isGameStart);
    }
    GameObject* place(const std::string& templ) {
        const Vec3 at = runner->gameObject()->position();
        return w.instantiate(*content->templateNamed(templ), {at.x, at.y, 0}, 0);
    }
    int label() const { return std::stoi(runner->score->text); }
    int xp() const { return Settings::get().getInt(keys::kPlayerXP); }
};

TEST_F(Race, AnItemWorthThreeOnASevenMakesTenAndPaysTheWholeScore) {
    open();
    startRun();
    runner->score->text = "7";
    Settings::get().setInt(keys::kPlayerXP, 100);
    GameObject* fish = place("race_item_fish");
    const std::uint64_t fishId = fish->id();  // asked by id: the object itself is freed once it goes
    ASSERT_EQ(fish->getComponent<SpikeController>()->score, 3);
    run(0.1);
    EXPECT_EQ(label(), 10);
    EXPECT_EQ(xp(), 110);
    EXPECT_FALSE(w.isAlive(fishId));
    // Two items worth 10: the label shows 10 then 20, the coins gain 10 then 20.
    runner->score->text = "0";
    for (int expected : {10, 20}) {
        GameObject* item = place("race_item_apple");
        item->getComponent<SpikeController>()->score = 10;
        run(0.1);
        EXPECT_EQ(label(), expected);
    }
    EXPECT_EQ(xp(), 110 + 30);
}

TEST_F(Race, AnItemTouchedTwiceInOneStepCountsOnce) {
    open();
    startRun();
    GameObject* candy = place("race_item_candy");
    // A second collider on the same item: two contacts begin in the same step.
    auto* extra = candy->addComponent<BoxCollider2D>();
    extra->isTrigger = true;
    w.awakeTree(*candy);
    run(0.1);
    EXPECT_EQ(label(), 5);
    EXPECT_EQ(xp(), 5);
}

TEST_F(Race, FiveHurdleHitsEndALifeAndTheSecondLifeRefillsTheBar) {
    open();
    startRun();
    const float expected[] = {0.8f, 0.6f, 0.40000004f, 0.20000003f};
    for (float fill : expected) {
        const std::uint64_t h = place("race_hurdle_low")->id();
        run(0.1);
        EXPECT_FALSE(w.isAlive(h));
        EXPECT_FLOAT_EQ(runner->FilledBar->fillAmount(), fill);
        EXPECT_FALSE(runner->SecondLifePanel->activeSelf());
    }
    const std::uint64_t fifth = place("race_hurdle_low")->id();
    run(0.1);
    EXPECT_FALSE(w.isAlive(fifth));  // destroyed also when it ends the life
    EXPECT_TRUE(runner->SecondLifePanel->activeSelf());
    EXPECT_EQ(runner->FilledBar->fillAmount(), 1);
    EXPECT_EQ(Settings::get().getInt(keys::kSecondLife), 0);
    EXPECT_TRUE(gm->stopped());

    // A stopped race cannot be restarted behind the panel: pause is blocked and hidden,
    // and a jump does nothing, until the race resumes.
    EXPECT_FALSE(gm->PauseBtn->activeSelf());
    auto* camera = gm->MainCamera->getComponent<CameraMovment>();
    gm->pauseGame();
    gm->pauseGame();
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(gm->SpikeGenrator->getComponent<SpikeGenrator>()->isGameStoped);
    runner->isGrounded = true;
    gm->jumpPlayer();
    EXPECT_TRUE(runner->isGrounded);

    gm->ResumeGamePlay();
    EXPECT_TRUE(camera->enabled());
    EXPECT_TRUE(gm->PauseBtn->activeSelf());
    for (int i = 0; i < 5; ++i) {
        place("race_hurdle_low");
        run(0.1);
    }
    EXPECT_TRUE(runner->EndGamePanel->activeSelf());
}

TEST_F(Race, CrossingAHurdleAddsFiveAndLeavesIt) {
    open();
    startRun();
    GameObject* h = place("race_hurdle_low");
    GameObject* marker = h->findChild("CrossMarker");
    h->setPosition({h->position().x, h->position().y - 300, 0});  // its marker on the runner
    run(0.1);
    EXPECT_EQ(label(), 5);
    EXPECT_EQ(xp(), 5);
    EXPECT_TRUE(w.isAlive(marker));
}

TEST_F(Race, CoinsSaturateInsteadOfWrapping) {
    open();
    Settings::get().setInt(keys::kPlayerXP, INT_MAX - 3);
    addPlayerXP(10);
    EXPECT_EQ(xp(), INT_MAX);
    addPlayerXP(-10);
    EXPECT_EQ(xp(), INT_MAX - 10);
}

TEST_F(Race, AStoredRunnerOutOfRangeFallsBackToTheFirst) {
    for (int stored : {-1, 6, 99}) {
        open({{keys::kPetSelectedForRace, stored}});
        EXPECT_EQ(gm->runnerIndex(), 0) << stored;
        gm->StartGamePlay();
        EXPECT_TRUE(gm->Animals[0]->activeSelf());
        EXPECT_EQ(Settings::get().getInt(keys::kPetSelectedForRace), stored);
    }
    open({{keys::kPetSelectedForRace, 4}});
    EXPECT_EQ(gm->runner(), gm->Animals[4]);
}

TEST_F(Race, AFailedJumpStillGroundsTheRunner) {
    open();
    startRun();
    run(0.5);
    ASSERT_TRUE(runner->isGrounded);
    // A jump whose force never lifts it (the runner is held down): grounded again.
    const float force = runner->JumpForce;
    runner->JumpForce = 1;
    gm->jumpPlayer();
    EXPECT_FALSE(runner->isGrounded);
    run(0.1);
    EXPECT_TRUE(runner->isGrounded);
    // A real jump leaves the ground and lands.
    runner->JumpForce = force;
    const float y0 = runner->gameObject()->position().y;
    gm->jumpPlayer();
    run(0.2);
    EXPECT_FALSE(runner->isGrounded);
    EXPECT_GT(runner->gameObject()->position().y, y0 + 100);
    run(1.5);
    EXPECT_TRUE(runner->isGrounded);
    EXPECT_NEAR(runner->gameObject()->position().y, y0, 2);
}

TEST_F(Race, SpawnersOrderAndGate) {
    open();
    auto* animals = w.find("AnimalGenrator")->getComponent<AnimalGenrator>();
    auto* items = w.find("SpikeGenrator")->getComponent<SpikeGenrator>();
    items->setEnabled(true);  // its start finds the spawn point
    run(0.05);
    // With two item templates only the first is drawn; with one, that one; none: nothing.
    struct Case { std::vector<std::string> list; int want; };
    for (const Case& c : {Case{{"race_item_fish", "race_item_candy"}, 3}, Case{{"race_item_candy"}, 5}, Case{{}, -1}}) {
        items->spike.clear();
        for (auto& n : c.list) items->spike.push_back(TemplateRef{content->templateNamed(n)});
        for (int i = 0; i < 5; ++i) {
            const std::size_t before = w.roots().size();
            items->isGameStoped = true;
            items->Spawn();
            if (c.want < 0) {
                EXPECT_EQ(w.roots().size(), before);
                continue;
            }
            ASSERT_EQ(w.roots().size(), before + 1);
            EXPECT_EQ(w.roots().back()->getComponent<SpikeController>()->score, c.want);
        }
    }
    // Animals: templates 0, 1, 2, 3, 0 ..., the first two mirrored; gated ones neither
    // create nor advance.
    animals->setEnabled(true);
    run(0.05);
    ASSERT_EQ(animals->petNumber, 0);
    std::vector<float> facing;
    for (int i = 0; i < 6; ++i) {
        animals->isGameStoped = i != 2;
        const std::size_t before = w.roots().size();
        const int next = animals->petNumber;
        animals->Spawn();
        if (i == 2) {
            EXPECT_EQ(w.roots().size(), before);
            EXPECT_EQ(animals->petNumber, next);
            continue;
        }
        facing.push_back(w.roots().back()->localScale().x);
    }
    EXPECT_EQ(facing, (std::vector<float>{-1, -1, 1, 1, -1}));
}

TEST_F(Race, HurdlesComeOnlyWhileTheRaceRuns) {
    auto hurdles = [&] {
        int n = 0;
        for (GameObject* r : w.roots()) n += r->tag() == "Hurdle" ? 1 : 0;
        return n;
    };
    open();
    run(10);  // before the start
    EXPECT_EQ(hurdles(), 0);
    startRun();
    run(3.5);
    EXPECT_EQ(hurdles(), 1);  // the first 3 s after the run starts
    gm->pauseGame();
    run(10);  // paused: none, and none stacked on the spawn point
    EXPECT_EQ(hurdles(), 1);
    gm->pauseGame();
    run(1.6);  // the schedule went on while paused: the next one comes 15 s after the start
    EXPECT_EQ(hurdles(), 2);
}

TEST_F(Race, AHalfParallaxLayerMovesHalfAndWrapsToTheCameraPlusTheRemainder) {
    World world;
    GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    GameObject* layer = world.createObject("Layer");
    layer->setSize({1000, 100});
    auto* mb = layer->addComponent<MoveBackground>();
    mb->parallaxEffectMultiplier = {0.5f, 0};
    world.awakeTree(*cam);
    world.awakeTree(*layer);
    world.tick(kFrame);
    EXPECT_FLOAT_EQ(mb->textureUnitSizeX(), 1000);
    cam->setPosition({200, 80, 0});
    world.tick(kFrame);
    EXPECT_FLOAT_EQ(layer->position().x, 100);
    EXPECT_FLOAT_EQ(layer->position().y, 0);
    // The camera one width plus 30 ahead of the layer: placed at the camera's x plus 30.
    cam->setPosition({200 + 2 * (1000 + 30 - 100), 80, 0});  // the layer follows half of it
    world.tick(kFrame);
    EXPECT_FLOAT_EQ(layer->position().x, cam->position().x + 30);
}

std::size_t countObjects(const GameObject& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += countObjects(*o.child(i));
    return n;
}

TEST_F(Race, ThirtyMinutesOfRacingKeepAFlatObjectCount) {
    // An autopilot jumps each hurdle as it comes and takes the second life again
    // whenever the race stops; what is missed goes behind the camera to the "Wall".
    open();
    gm->StartGamePlay();
    std::vector<std::size_t> perMinute;
    for (int m = 0; m < 30; ++m) {
        std::size_t most = 0;
        for (int f = 0; f < 3600; ++f) {
            if (gm->stopped()) {
                Settings::get().setInt(keys::kSecondLife, 1);
                gm->ResumeGamePlay();
            }
            const float x = runner->gameObject()->position().x;
            for (GameObject* r : w.roots()) {
                const float ahead = r->position().x - x;
                if (r->tag() == "Hurdle" && ahead > 0 && ahead < 260) gm->jumpPlayer();
            }
            w.tick(kFrame);
            if (f % 60 == 0) {
                std::size_t n = 0;
                for (GameObject* r : w.roots()) n += countObjects(*r);
                most = std::max(most, n);
            }
        }
        perMinute.push_back(most);
    }
    EXPECT_NEAR(gm->MainCamera->position().x, 500.0 * (30 * 60 - 1.25), 50);  // it really ran
    EXPECT_GT(xp(), 0);
    for (int m = 2; m < 30; ++m) EXPECT_LE(perMinute[m], perMinute[1] + 4) << "minute " << m + 1;
}

}  // namespace
}  // namespace paw::game
