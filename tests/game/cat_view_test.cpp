// SPDX-License-Identifier: MIT
// The cat screen in-process, where the screen's own state can be read: the same
// player scripts as the end-to-end runs, fed to the input system frame by frame,
// and a few hand-made drags for the chain's edge cases.
#include "game/animals/cat/cat_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/runtime/script.h"
#include "engine/runtime/script_player.h"
#include "engine/services/ads_sdk.h"
#include "engine/services/test_ad_views.h"
#include "engine/store/settings.h"
#include "game/shell/game_manager.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/applicator_listener.h"
#include "tests/support/banner_strip.h"
#include "tests/support/screen_fixture.h"

namespace paw::game {
namespace {

class CatScreen : public test::ScreenFixture {
protected:
    CatView* cat = nullptr;

    void open(std::initializer_list<std::pair<const char*, int>> flags) {
        cat = openScreen<CatView>(GameScene::CATVIEW, "CatView", flags);
        ASSERT_NE(cat, nullptr);
    }

    /// Drags a plate's food to the mouth and follows it through the bites to the card.
    void eatFrom(const std::string& path, const std::string& bite, const std::string& plateOut) {
        GameObject* food = obj(path);
        drag(food->position().xy(), {at("Cat/Face/Mouth")});
        EXPECT_FALSE(colliderOn(obj("Cat/Face/Mouth"))) << "one food only";
        runUntil(now() + 3.5);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(stepsNamed(bite + std::to_string(i)), 1) << i;
        EXPECT_EQ(stepsNamed(plateOut), 1);
        EXPECT_EQ(stepsNamed("toolsCompleted"), 1);
        EXPECT_FLOAT_EQ(food->getComponent<Image>()->fillAmount(), 0.0f);
        runUntil(now() + 2.1);
        EXPECT_EQ(stepsNamed("popupActive"), 1) << "no mode set: the card follows";
    }
};

TEST_F(CatScreen, PetCarePanelShowsItsRewardOnceEveryCounterIsFull) {
    open({{"PetCareMode", 1}});
    play("cat_rattrap", 3.0);
    play("cat_leaves", 9.0);
    play("cat_thorns", 18.0);
    play("cat_rash", 33.0);
    play("cat_food", 57.5);
    runUntil(61.5);
    EXPECT_EQ(cat->leafCount, 8);
    EXPECT_EQ(cat->TrayCounter, 5);
    EXPECT_EQ(cat->rashCounter, 4);
    EXPECT_EQ(cat->tubeCounter, 3);
    ASSERT_TRUE(cat->levelComplete->activeSelf());
    EXPECT_EQ(cat->XPText->text, "XP 5000+");
    // Every leaf went into the trash, behind its front.
    GameObject* trash = obj("Trash");
    ASSERT_EQ(trash->childCount(), 9u);
    EXPECT_EQ(trash->child(8)->name(), "TrashFront");
}

TEST_F(CatScreen, ItsToolsKeepTheRulesTheScreenResolvedAtItsStart) {
    // The screen hands its rule set to its tools once; what GameManager.currentScene says
    // afterwards is not read on each drag (the leaves still go into the trash).
    open({});
    play("cat_rattrap", 3.0);
    runUntil(8.9);
    GameManager::instance()->currentScene = "DogView";
    play("cat_leaves", 9.0);
    runUntil(17.0);
    EXPECT_EQ(cat->leafCount, 8);
}

TEST_F(CatScreen, TheCatBreathesAndBlinksWhileItsSpotsStayPut) {
    open({});
    runUntil(3.5);  // on the table
    const std::vector<std::string> spots = {"Cat/Rash1", "Cat/Rash4", "Cat/Thorn1", "Cat/Thorn5", "Cat/RashCream2Start"};  // the tail and face sway by design
    std::vector<Vec2> rest;
    for (auto& p : spots) rest.push_back(at(p));
    float low = 10, high = 0;
    bool lidsShown = false, lidsHidden = false;
    while (now() < 9.0) {
        frame();
        low = std::min(low, obj("Cat/Body")->localScale().y);
        high = std::max(high, obj("Cat/Body")->localScale().y);
        (obj("Cat/Face/Blink")->localScale().x > 0 ? lidsShown : lidsHidden) = true;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            ASSERT_NEAR(at(spots[i]).x, rest[i].x, 1e-3f) << spots[i];
            ASSERT_NEAR(at(spots[i]).y, rest[i].y, 1e-3f) << spots[i];
        }
    }
    EXPECT_LT(low, 1.005f);
    EXPECT_GT(high, 1.02f) << "the body swells with each breath";
    EXPECT_TRUE(lidsShown && lidsHidden) << "the lids close now and then";
    EXPECT_EQ(obj("Cat/Body")->getComponent<Collider2D>(), nullptr) << "only art breathes";
}

using test::bannerStrip;
using test::collectUnderBanner;
using test::Strip;

// Pet care ends on the level-complete panel; with no mode the treatment card and the
// photo follow.
class CatScreenUnderBanner : public CatScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(CatScreenUnderBanner, NothingToTouchOrReadSitsUnderTheBanner) {
    const bool petCare = GetParam();
    if (petCare) open({{"PetCareMode", 1}});
    else open({});
    play("cat_rattrap", 3.0);
    play("cat_leaves", 9.0);
    play("cat_thorns", 18.0);
    play("cat_rash", 33.0);
    play("cat_food", 57.5);
    if (!petCare) play("cat_card", 60.0);
    const Strip strip = bannerStrip();
    std::set<std::string> under;
    // A tool held by the finger is wherever the finger is: frames with a pointer down
    // are not the layout's.
    while (now() < (petCare ? 61.5 : 72.1)) {  // the card script leaves at 72.2
        frame();
        if (!w.service<InputSystem>().pointerHeld()) collectUnderBanner(w, *cat->gameObject(), strip, under);
    }
    EXPECT_TRUE(petCare ? cat->levelComplete->activeSelf() : cat->lastNextButton->activeSelf());
    EXPECT_TRUE(under.empty()) << [&] {
        std::string names;
        for (const std::string& n : under) names += n + " ";
        return names;
    }();
}

INSTANTIATE_TEST_SUITE_P(Endings, CatScreenUnderBanner, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "PetCarePanel" : "CardAndPhoto"; });

TEST_F(CatScreen, OnlyAThornCarriedToTheTrayCountsALetGoThornGoesBack) {
    open({{"CareerMode", 1}, {"LevelPlayID", 2}});
    runUntil(3.0);  // the tweezers wait on the side table
    GameObject* tweezers = obj("Tweezers");
    const Vec2 rest = tweezers->position().xy();
    // A thorn taken and let go over the cat's back goes back into the paw.
    drag(rest, {Vec2{at("Cat/Thorn3").x, 50}, at("Cat/Thorn3"), Vec2{0, 150}});
    EXPECT_TRUE(obj("Cat/Thorn3")->activeSelf());
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(colliderOn(obj("Cat/Thorn" + std::to_string(i)))) << i;
    EXPECT_EQ(cat->TrayCounter, 0);
    // The tray touched with nothing held, and drags into the air after it, deliver nothing.
    runUntil(now() + 1.2);  // the tray is back on its shelf
    drag(rest, {at("SideTable/Tray")});
    for (int i = 0; i < 4; ++i) drag(rest, {Vec2{200, 250}});
    EXPECT_EQ(cat->TrayCounter, 0);
    EXPECT_TRUE(tweezers->getComponent<ApplicatorListener>()->enabled());
    EXPECT_EQ(stepsNamed("rashRemoverComesInn"), 0);
    // A delivery, then a drag into the air: one only.
    drag(rest, {Vec2{at("Cat/Thorn1").x, 50}, at("Cat/Thorn1"), Vec2{at("Cat/Thorn1").x, 50}, at("SideTable/Tray")});
    EXPECT_EQ(cat->TrayCounter, 1);
    EXPECT_FALSE(obj("Cat/Thorn1")->activeSelf());
    runUntil(now() + 1.2);
    drag(rest, {Vec2{200, 250}});
    EXPECT_EQ(cat->TrayCounter, 1);
    EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 0);
}

// The last thorn let go over the tray on each of the three phases of the 0.02 s physics
// step against the 1/60 s frame: whether or not a step runs in the frame of the release,
// the tweezers leave from their rest on the cart and never touch the tray on the way.
class CatScreenLastRelease : public CatScreen, public ::testing::WithParamInterface<int> {};

TEST_P(CatScreenLastRelease, TrayGoesHomeAndTheFaceRestsAfterTheFifthThorn) {
    open({{"CareerMode", 1}, {"LevelPlayID", 2}});
    runUntil(3.0);
    const Vec2 rest = cat->TweekerTool.tool->position().xy();
    const Vec2 trayEnd = cat->Tray.endPoint->position().xy();
    for (int n = 5; n >= 1; --n) {
        const Vec2 thorn = at("Cat/Thorn" + std::to_string(n));
        press(rest);
        glide({thorn.x, 50});
        glide(thorn);
        runUntil(now() + 1.0);  // the tray slides over to the paw
        glide(trayEnd);
        if (n == 1) {
            for (int k = 0; k < GetParam(); ++k) frame();
        }
        release(trayEnd);
        if (n > 1) runUntil(now() + 1.2);
    }
    ASSERT_EQ(cat->TrayCounter, 5);
    int alertFrames = 0;
    for (int i = 0; i < 120; ++i) {  // two seconds: the tweezers leave, the tray slides home
        frame();
        alertFrames += !cat->faces.closedEyes->activeSelf();
    }
    EXPECT_EQ(alertFrames, 0) << "the face stays at rest once the tweezers are done";
    EXPECT_NEAR(cat->Tray.tool->position().x, cat->Tray.startPoint->position().x, 0.5f);
    EXPECT_NEAR(cat->Tray.tool->position().y, cat->Tray.startPoint->position().y, 0.5f);
    EXPECT_EQ(cat->faceObject->getComponent<Image>()->sprite, cat->faces.sprites[0]);
    EXPECT_NEAR(cat->TweekerTool.tool->position().x, cat->TweekerTool.startPoint->position().x, 0.5f);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(obj("Cat/Thorn" + std::to_string(i))->activeSelf()) << "pulled " << i;
}

INSTANTIATE_TEST_SUITE_P(PhaseOfTheRelease, CatScreenLastRelease, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return "frame" + std::to_string(info.param); });

TEST_F(CatScreen, ARashGoesAfterSixFreshContactsNotByHolding) {
    open({{"CareerMode", 1}, {"LevelPlayID", 3}});
    runUntil(3.0);
    Image* rash = obj("Cat/Rash1")->getComponent<Image>();
    const Vec2 brush = obj("RashRemover/RashBrush")->position().xy();
    const Vec2 spot = at("Cat/Rash1"), away = spot + Vec2{0, 140};
    press(brush);
    glide({spot.x, 200});  // over the other rashes, clear of them
    glide(spot);
    runUntil(now() + 1.0);  // held still on the rash: one contact
    EXPECT_NEAR(rash->color.a, 0.8f, 1e-5);
    for (int i = 0; i < 4; ++i) {
        glide(away);
        glide(spot);
    }
    EXPECT_GT(rash->color.a, 0.0f) << "five contacts leave a sliver";
    EXPECT_TRUE(obj("Cat/Rash1/Fuzz1")->activeSelf());
    glide(away);
    glide(spot);
    release(spot);
    EXPECT_LE(rash->color.a, 0.0f);
    EXPECT_FALSE(obj("Cat/Rash1/Fuzz1")->activeSelf());
    EXPECT_FALSE(colliderOn(obj("Cat/Rash1")));
    EXPECT_EQ(cat->rashCounter, 1);
}

TEST_F(CatScreen, ACleanedRashTakesItsOwnArrowWithIt) {
    open({{"CareerMode", 1}, {"LevelPlayID", 3}});
    runUntil(3.0);
    const Vec2 brush = obj("RashRemover/RashBrush")->position().xy();
    for (int n : {1, 3}) {
        const Vec2 spot = at("Cat/Rash" + std::to_string(n)), away = spot + Vec2{0, 140};
        press(brush);
        glide({spot.x, 200});
        for (int i = 0; i < 6; ++i) {
            glide(spot);
            glide(away);
        }
        release(away);
    }
    ASSERT_EQ(cat->rashCounter, 2);
    press(brush);  // a fresh drag shows the arrows of the rashes still there, only those
    glide(brush + Vec2{-60, 0});
    for (int n = 1; n <= 4; ++n) {
        Image* arrow = (n == 1 ? cat->rashArrow1 : n == 2 ? cat->rashArrow2 : n == 3 ? cat->rashArrow3 : cat->rashArrow4);
        const bool shown = arrow->gameObject()->activeInHierarchy() && arrow->enabled();
        EXPECT_EQ(shown, n == 2 || n == 4) << "arrow " << n;
    }
}

TEST_F(CatScreen, BackInTheMiddleOfRubbingStopsTheRubbingLoopNotTheMusic) {
    open({{"CareerMode", 1}, {"LevelPlayID", 3}});
    runUntil(3.0);
    SoundManager* sound = SoundManager::instance();
    ASSERT_TRUE(sound->backgroundLoop->isPlaying());
    const Vec2 spot = at("Cat/Rash1");
    press(obj("RashRemover/RashBrush")->position().xy());
    glide({spot.x, 200});
    glide(spot);
    ASSERT_TRUE(sound->rubbingLoop->isPlaying());
    w.service<InputSystem>().keyDown(InputSystem::kBackKey);  // the finger is still down
    frame();
    frame();
    EXPECT_EQ(NavigationManager::instance()->navigationStack.back(), GameScene::MAINMENU);
    EXPECT_FALSE(sound->rubbingLoop->isPlaying());
    EXPECT_TRUE(sound->backgroundLoop->isPlaying());
    release(spot);
}

TEST_F(CatScreen, CreamPatchesOpenOneAtATime) {
    open({{"CareerMode", 1}, {"LevelPlayID", 3}});
    play("cat_rash", 3.0);
    runUntil(3.0 + 10.2);  // the brush is done and the tube waits; the first patch is open
    EXPECT_TRUE(colliderOn(obj("Cat/RashCream1Start")));
    EXPECT_FALSE(colliderOn(obj("Cat/RashCream2Start")));
    EXPECT_TRUE(obj("Cat/RashGermCream1/CreamHint1")->activeSelf());
    runUntil(3.0 + 10.2 + 1.5);  // the tube is painting patch 1
    EXPECT_FALSE(colliderOn(obj("Cat/RashCream1Start")));
    EXPECT_FALSE(colliderOn(obj("Cat/RashCream2Start")));
    EXPECT_GT(obj("Cat/RashGermCream1")->getComponent<Image>()->fillAmount(), 0.0f);
    runUntil(3.0 + 10.2 + 2.8);  // back on the table: patch 2 opens, patch 3 not yet
    EXPECT_TRUE(colliderOn(obj("Cat/RashCream2Start")));
    EXPECT_TRUE(obj("Cat/RashGermCream2/CreamHint2")->activeSelf());
    EXPECT_FALSE(colliderOn(obj("Cat/RashCream3Start")));
    EXPECT_FLOAT_EQ(obj("Cat/RashGermCream1")->getComponent<Image>()->fillAmount(), 1.0f);
}

TEST_F(CatScreen, TheMeatPlateIsEatenInThreeBites) {
    open({});
    runUntil(1.9);  // the cat lies on the table; no tool is out yet
    cat->invoke("eatingPlateComesInn", 0);
    runUntil(now() + 1.2);
    eatFrom("MeatPlate/Meat", "meatEating", "meatPlateGoesout");
}

TEST_F(CatScreen, ThePizzaPlateIsEatenInThreeBitesWhereATemplateOffersIt) {
    open({});
    runUntil(1.9);
    // No step of the chain brings the pizza in: a template that offers it shows it open.
    obj("EatingPlate")->setActive(true);
    obj("EatingPlate")->setPosition(cat->meatPlate.endPoint->position());
    obj("EatingPlate/Pizza")->getComponent<ApplicatorListener>()->setEnabled(true);
    runUntil(now() + 0.1);
    eatFrom("EatingPlate/Pizza", "pizzaEating", "pizzaPlateGoesout");
}

}  // namespace
}  // namespace paw::game
