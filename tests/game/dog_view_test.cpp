// SPDX-License-Identifier: MIT
// The dog screen in-process, where the screen's own state can be read: the player
// scripts of the end-to-end runs fed to the input system frame by frame, and
// hand-made drags for the stomach's, the scanner's and the plasters' edge cases.
#include "game/animals/dog/dog_view.h"

#include <gtest/gtest.h>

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
#include "engine/store/settings.h"
#include "game/shell/navigation_manager.h"
#include "game/shell/sound_manager.h"
#include "game/treatment/applicator_listener.h"
#include "tests/support/banner_strip.h"
#include "tests/support/screen_fixture.h"

namespace paw::game {
namespace {

class DogScreen : public test::ScreenFixture {
protected:
    DogView* dog = nullptr;

    void open(std::initializer_list<std::pair<const char*, int>> flags) {
        dog = openScreen<DogView>(GameScene::DOGVIEW, "DogView", flags);
        ASSERT_NE(dog, nullptr);
    }
    int soundsNamed(const std::string& clip) { return eventsNamed("sound", "clip", clip); }
    static bool applicatorOn(GameObject* o) { return o->getComponent<ApplicatorListener>()->enabled(); }
};

// --- the stomach ---------------------------------------------------------------------------

class DogStomach : public DogScreen {
protected:
    const char* const names[6] = {"Coin", "Fish", "Fruit", "Candy", "Packet", "Bone"};
    Vec2 rest;

    void SetUp() override {
        open({{"CareerMode", 1}, {"LevelPlayID", 5}, {"LevelPlayed", 2}});
        play("dog_scan", 3.0);
        runUntil(9.9);  // scanned; the popup is open, the picker waits on the cart
        ASSERT_TRUE(applicatorOn(dog->picker.tool));
        rest = dog->picker.tool->position().xy();
    }
    /// A swallowed thing wherever it is now (in the stomach, the picker or the trash).
    GameObject* thing(const std::string& name) {
        for (GameObject* o : {dog->coin, dog->fish, dog->fruit, dog->candy, dog->packet, dog->bone}) {
            if (o->name() == name) return o;
        }
        throw std::runtime_error("no swallowed thing " + name);
    }
    /// Takes a thing from above (touching nothing else on the way) and goes on to `then`.
    void take(const std::string& name, Vec2 then, bool release = true) {
        const Vec2 p = thing(name)->position().xy();
        drag(rest, {Vec2{p.x, 280}, p, then}, release);
    }
    Vec2 overTheTrash() { return dog->trash.tool->position().xy() + Vec2{40, 40}; }
};

TEST_F(DogStomach, AnEmptyPickerAtTheTrashDropsNothingAndStaysUsable) {
    drag(rest, {Vec2{600, -100}, overTheTrash()});
    runUntil(now() + 2.5);
    EXPECT_EQ(stepsNamed("trashGoesTop"), 0);
    EXPECT_EQ(dog->itemsPick, 0);
    ASSERT_GT(dog->picker.tool->childCount(), 0u);
    EXPECT_EQ(dog->picker.tool->child(0)->name(), "PickerGrip") << "the picker keeps its own parts";
    EXPECT_TRUE(applicatorOn(dog->picker.tool));
    EXPECT_EQ(dog->picker.tool->getComponent<Image>()->sprite, dog->openPicker);
    for (const char* n : names) EXPECT_TRUE(colliderOn(thing(n))) << n << " can still be picked";
    // And it picks and drops as before.
    take("Coin", Vec2{-450, 300});
    runUntil(now() + 2.2);
    EXPECT_EQ(dog->itemsPick, 1);
    EXPECT_EQ(thing("Coin")->parent(), dog->trash.tool);
}

TEST_F(DogStomach, AThingInTheTrashStaysThereAndCountsOnce) {
    take("Coin", Vec2{-450, 300});  // let go over the popup: the picker takes it to the trash
    runUntil(now() + 2.2);
    ASSERT_EQ(dog->itemsPick, 1);
    EXPECT_FALSE(colliderOn(thing("Coin"))) << "not to be picked out of the trash";
    for (const char* n : {"Fish", "Fruit", "Candy", "Packet", "Bone"}) EXPECT_TRUE(colliderOn(thing(n))) << n;
    // The picker swept over the trash, where the coin lies, takes nothing.
    drag(rest, {overTheTrash(), dog->trashLowerPoint->position().xy()});
    runUntil(now() + 2.2);
    EXPECT_EQ(dog->itemsPick, 1);
    EXPECT_EQ(thing("Coin")->parent(), dog->trash.tool);
}

TEST_F(DogStomach, GrabbingThePickerAgainOnItsWayToTheTrashDropsOneThing) {
    take("Fish", Vec2{-250, 300});
    // Within the 0.3 s before the picker flies off, the player grabs it again and
    // carries it onto the trash.
    drag(dog->picker.tool->position().xy(), {overTheTrash()});
    runUntil(now() + 3.0);
    EXPECT_EQ(dog->itemsPick, 1);
    EXPECT_EQ(stepsNamed("trashGoesTop"), 1);
    EXPECT_EQ(thing("Fish")->parent(), dog->trash.tool);
    EXPECT_EQ(dog->picker.tool->child(0)->name(), "PickerGrip");
    EXPECT_TRUE(applicatorOn(dog->picker.tool));
}

TEST_F(DogStomach, SixDropsEmptyTheStomachAndThePickerLeavesWithTheTrash) {
    play("dog_stomach", 10.0);
    runUntil(10.0 + 6 * 3.8 + 1.2);
    EXPECT_EQ(dog->itemsPick, 6);
    for (const char* n : names) EXPECT_EQ(thing(n)->parent(), dog->trash.tool) << n;
    runUntil(now() + 1.0);
    EXPECT_FALSE(dog->stomachPopup->activeSelf());
    EXPECT_FALSE(applicatorOn(dog->picker.tool));
    EXPECT_NEAR(dog->picker.tool->position().x, dog->picker.startPoint->position().x, 1.0f) << "not left on the cart";
    EXPECT_NEAR(dog->trash.tool->position().x, dog->trash.startPoint->position().x, 1.0f);
    EXPECT_TRUE(dog->levelComplete->activeSelf());
    EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 3);
}

TEST_F(DogScreen, AStretchFinishedBehindThePanelGrantsNoLevel) {
    // A replay of the scan after five levels: the scan's level (position 3) is no progress,
    // and the injection, which comes in behind the panel and is level 6's (position 6,
    // the next one), must not be granted either: the player chose the scan.
    open({{"CareerMode", 1}, {"LevelPlayID", 5}, {"LevelPlayed", 5}});
    play("dog_scan", 3.0);
    play("dog_stomach", 10.0);
    runUntil(34.0);
    ASSERT_TRUE(dog->levelComplete->activeSelf());
    runUntil(36.5);  // the injection is ready behind the panel
    ASSERT_TRUE(applicatorOn(dog->injection.tool));
    dog->onCollisionWithInjection();  // the injection ends by itself three seconds later
    runUntil(now() + 3.5);
    EXPECT_GE(stepsNamed("injectionGoesout"), 1);
    EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 5);
}

// --- the scanner ---------------------------------------------------------------------------

TEST_F(DogScreen, AScannerLetGoBesideTheDogStopsItsLoopAndItsScanLine) {
    open({{"CareerMode", 1}, {"LevelPlayID", 5}});
    runUntil(3.0);
    SoundManager* sound = SoundManager::instance();
    GameObject* scanner = dog->scanner.tool;
    const Vec2 rest = scanner->position().xy();
    const Vec2 lineStart = dog->blankImageStartPoint->position().xy();
    drag(rest, {Vec2{300, 300}}, false);
    runUntil(now() + 0.3);
    EXPECT_TRUE(sound->scanningLoop->isPlaying());
    EXPECT_FALSE(dog->faces.closedEyes->activeSelf());
    EXPECT_EQ(dog->faces.picture->getComponent<Image>()->sprite, dog->faces.sprites[1]) << "alert while scanned";
    EXPECT_GT(std::abs(dog->blankImage->position().y - lineStart.y), 5.0f) << "the line sweeps";
    w.service<InputSystem>().pointerUp(0, Vec2{300, 300});
    frame();
    runUntil(now() + 0.5);
    EXPECT_FALSE(sound->scanningLoop->isPlaying());
    EXPECT_NEAR(dog->blankImage->position().y, lineStart.y, 0.01f) << "paused at its start";
    EXPECT_NEAR(scanner->position().x, rest.x, 0.5f);
    EXPECT_EQ(stepsNamed("scannerWorking"), 0);
    // Onto the checkpoint: the contact ends the drag, and the loop goes off with it.
    drag(rest, {at("Dog/ScannerCheckpoint")}, false);
    EXPECT_FALSE(sound->scanningLoop->isPlaying());
    runUntil(now() + 0.7);
    EXPECT_EQ(stepsNamed("scannerWorking"), 1);
    EXPECT_TRUE(dog->warningImage->activeSelf());
    w.service<InputSystem>().pointerUp(0, at("Dog/ScannerCheckpoint"));
    frame();
}

// --- the plasters --------------------------------------------------------------------------

struct PlasterCase {
    const char* firstCut;
    int knocks;      // collision sounds of the first plaster
    double hidesIn;  // from the contact to the cut hidden
};

class DogPlasters : public DogScreen, public ::testing::WithParamInterface<PlasterCase> {};

TEST_P(DogPlasters, EachPlasterGoesToTheCutItTouches) {
    const PlasterCase c = GetParam();
    {
        open({{"CareerMode", 1}, {"LevelPlayID", 8}});
        runUntil(3.0);
        EXPECT_FALSE(dog->bandage2->activeSelf());
        GameObject* cut = obj(std::string("Dog/") + c.firstCut);
        const Vec2 target = cut->position().xy();
        drag(dog->bandage1->position().xy(), {Vec2{target.x, 250}, target}, false);  // from above: no other cut on the way
        double contact = -1;  // the first knock is the contact
        for (auto& e : Trace::get().recent()) {
            if (contact < 0 && e["ev"] == "sound" && e["clip"] == "collisionSound") contact = e["t"].get<double>();
        }
        ASSERT_GT(contact, 0);
        EXPECT_EQ(soundsNamed("collisionSound"), c.knocks);
        EXPECT_EQ(dog->bandage1->parent(), dog->dogBody) << "it stays on the dog";
        runUntil(contact + c.hidesIn - 0.05);
        EXPECT_TRUE(cut->activeSelf());
        runUntil(contact + c.hidesIn + 0.05);
        EXPECT_FALSE(cut->activeSelf());
        EXPECT_EQ(dog->plasterCounter, 1);
        runUntil(now() + 0.5);
        EXPECT_TRUE(dog->bandage2->activeSelf()) << "the second plaster shows once the first cut is covered";
        EXPECT_TRUE(dog->plasterHand->activeSelf()) << "and the hint shows the way again";
        w.service<InputSystem>().pointerUp(0, cut->position().xy());
        frame();
        // The second plaster onto the other cut ends the stretch.
        GameObject* other = obj(std::string("Dog/") + (c.firstCut == std::string("Cut1") ? "Cut2" : "Cut1"));
        drag(dog->bandage2->position().xy(), {Vec2{other->position().x, 250}, other->position().xy()});
        runUntil(now() + 1.5);
        EXPECT_FALSE(other->activeSelf());
        EXPECT_EQ(dog->plasterCounter, 2);
        EXPECT_EQ(stepsNamed("bandageBoxGoesout"), 1);
        EXPECT_EQ(Settings::get().getInt("LevelPlayed"), 0) << "level 8 is position 16: not next";
        EXPECT_TRUE(dog->levelComplete->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(FirstPlaster, DogPlasters, ::testing::Values(PlasterCase{"Cut1", 1, 0.5}, PlasterCase{"Cut2", 2, 1.5}),
                         [](const ::testing::TestParamInfo<PlasterCase>& info) { return std::string("onto") + info.param.firstCut; });

// --- the layout ----------------------------------------------------------------------------

// Pet care ends on the level-complete panel; with no mode the treatment card and the
// photo follow.
class DogScreenUnderBanner : public DogScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(DogScreenUnderBanner, NothingToTouchOrReadSitsUnderTheBanner) {
    const bool petCare = GetParam();
    if (petCare) open({{"PetCareMode", 1}});
    else open({});
    for (auto& [script, at] : std::initializer_list<std::pair<const char*, double>>{
             {"dog_scan", 3.0}, {"dog_stomach", 10.0}, {"dog_injection", 35.0},
             {"dog_medicine", 40.0}, {"dog_plasters", 43.5}, {"dog_food", 50.0}})
        play(script, at);
    if (!petCare) play("dog_card", 52.6);
    const test::Strip strip = test::bannerStrip();
    std::set<std::string> under;
    // A tool held by the finger is wherever the finger is: frames with a pointer down
    // are not the layout's.
    while (now() < (petCare ? 53.5 : 64.0)) {  // the card script leaves at 64.2
        frame();
        if (!w.service<InputSystem>().pointerHeld()) test::collectUnderBanner(w, *dog->gameObject(), strip, under);
    }
    EXPECT_EQ(dog->itemsPick, 6);
    EXPECT_EQ(dog->plasterCounter, 2);
    EXPECT_TRUE(petCare ? dog->levelComplete->activeSelf() : dog->lastNextButton->activeSelf());
    if (petCare) {
        EXPECT_EQ(dog->XPText->text, "XP 5000+");
    }
    EXPECT_TRUE(under.empty()) << test::joined(under);
}

INSTANTIATE_TEST_SUITE_P(Endings, DogScreenUnderBanner, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "PetCarePanel" : "CardAndPhoto"; });

}  // namespace
}  // namespace paw::game
