// SPDX-License-Identifier: MIT
// The grown-up's gate on the main menu, in-process: every action that leaves the play
// waits behind it, a grown-up who reads the number passes every time, cancelling or
// leaving the screen runs nothing, and a long stream of random pointer events never
// gets through. The gate is on here, as it ships.
#include "game/menus/grown_up_gate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/random.h"
#include "game/menus/main_view.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_targets.h"

namespace paw::test {
namespace {

using game::GrownUpGate;

/// What a reader makes of the question: the digits of "Type the number: seven, two, ...".
std::vector<int> readNumber(const std::string& question) {
    std::vector<int> digits;
    const auto colon = question.find(':');
    if (colon == std::string::npos) return digits;
    std::istringstream words(question.substr(colon + 1));
    std::string word;
    while (std::getline(words, word, ',')) {
        word.erase(0, word.find_first_not_of(' '));
        for (int d = 0; d <= 9; ++d) {
            if (word == game::digitWord(d)) digits.push_back(d);
        }
    }
    return digits;
}

class Gate : public ScreenFixture {
public:
    game::MainView* menu = nullptr;
    GrownUpGate* gate = nullptr;

    void open(std::initializer_list<std::pair<const char*, int>> flags = {{"GDPR_Consent", 1}, {"ComingFromSplash", 1}}) {
        menu = openScreen<game::MainView>(game::GameScene::MAINMENU, "MainMenu", flags);
        ASSERT_NE(menu, nullptr);
        gate = obj("GrownUpGate")->getComponent<GrownUpGate>();
        ASSERT_NE(gate, nullptr);
        runUntil(3.5);  // the entrance brings the side buttons in
    }
    void tap(Vec2 p, int pointer = 0) {
        w.service<InputSystem>().pointerDown(pointer, p);
        frame();
        w.service<InputSystem>().pointerUp(pointer, p);
        frame();
    }
    void tap(const std::string& name) { tap(screenTarget(name)); }
    bool gateShown() { return obj("GrownUpGate/GatePanel")->activeInHierarchy(); }
    std::string question() { return gate->questionText->text; }
    /// A grown-up reads the number and types it.
    void typeAsAGrownUp() {
        const std::vector<int> digits = readNumber(question());
        ASSERT_EQ(digits.size(), static_cast<std::size_t>(GrownUpGate::kDigits)) << question();
        for (int d : digits) tap("GateKey" + std::to_string(d));
    }
    int urlsOpened() {
        int n = 0;
        for (auto& e : Trace::get().recent()) n += e["ev"] == "url";
        return n;
    }
    int splashLoads() {
        int n = 0;
        for (auto& e : Trace::get().recent()) n += e["ev"] == "scene" && e["index"] == 0;
        return n;
    }
};

// Each action behind the gate: the presses that ask for it, and what shows it was run.
struct Case {
    const char* what;
    std::vector<const char*> presses;
    bool consentPending;  // the consent popup's own privacy button needs the popup up
    std::function<bool(Gate&)> ran;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"rate us", {"RateUsButton"}, false, [](Gate& g) { return g.urlsOpened() == 1; }},
        {"more games", {"MoreGamesButton"}, false, [](Gate& g) { return g.urlsOpened() == 1; }},
        {"privacy policy", {"PrivacyButton"}, false, [](Gate& g) { return g.urlsOpened() == 1; }},
        {"cross-promotion card", {"CrossPromotion"}, false, [](Gate& g) { return g.urlsOpened() == 1; }},
        {"consent popup's privacy page", {"ConsentPrivacyButton"}, true, [](Gate& g) { return g.urlsOpened() == 1; }},
        {"shop package", {"ShopButton", "BuyButton"}, false,
         [](Gate& g) { return Settings::get().getInt("PurchasedPackage1") == 1 && g.splashLoads() == 1; }},
        {"restore", {"RestorePurchaseButton", "RestoreConfirmButton"}, false,
         [](Gate& g) { return !Settings::get().hasKey("PlayerXP") && g.splashLoads() == 1; }},
    };
    return table;
}

class GateAction : public Gate, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(GateAction, WaitsCancelRunsNothingAndAGrownUpRunsItOnce) {
    {
        const Case& c = cases().at(GetParam());
        SCOPED_TRACE(c.what);
        if (c.consentPending) open({{"ComingFromSplash", 1}, {"PlayerXP", 70}});
        else open({{"GDPR_Consent", 1}, {"ComingFromSplash", 1}, {"PlayerXP", 70}});
        Trace::get().clearRecent();
        for (const char* press : c.presses) tap(press);
        ASSERT_TRUE(gateShown());
        EXPECT_FALSE(c.ran(*this)) << "ran before the gate was passed";
        tap("GateCancel");
        EXPECT_FALSE(gateShown());
        runUntil(now() + 1);
        EXPECT_FALSE(c.ran(*this)) << "ran after cancel";
        EXPECT_EQ(Settings::get().getInt("PlayerXP"), 70);

        tap(c.presses.back());
        ASSERT_TRUE(gateShown());
        typeAsAGrownUp();
        frame();
        EXPECT_TRUE(c.ran(*this));
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, GateAction, ::testing::Range<std::size_t>(0, 7));

TEST_F(Gate, AScriptedGrownUpPassesEveryTimeAfterAMissTheKeypadRestsThenAsksANewNumber) {
    open();
    int runs = 0;
    std::vector<std::string> numbers;
    for (int i = 0; i < 40; ++i) {
        game::GrownUpActions::takePackage([&] { ++runs; });
        ASSERT_TRUE(gateShown());
        EXPECT_EQ(gate->reasonText->text, "This takes the package and restarts the game.");
        numbers.push_back(question());
        typeAsAGrownUp();
        EXPECT_EQ(runs, i + 1);
        EXPECT_FALSE(gateShown());
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_GT(std::unique(numbers.begin(), numbers.end()) - numbers.begin(), 30) << "the number changes";

    // A wrong digit: the keypad rests (even the right number is refused), then a new number.
    game::GrownUpActions::wipeProgress([&] { ++runs; });
    const std::vector<int> asked = readNumber(question());
    tap("GateKey" + std::to_string((asked[0] + 1) % 10));
    EXPECT_TRUE(gate->isResting());
    for (int d : asked) tap("GateKey" + std::to_string(d));
    EXPECT_EQ(runs, 40);
    runUntil(now() + GrownUpGate::kFirstRest);
    EXPECT_FALSE(gate->isResting());
    EXPECT_TRUE(gateShown());
    typeAsAGrownUp();
    EXPECT_EQ(runs, 41);
}

// A grown-up at a keyboard types the number on the digit keys; a wrong digit rests the keypad
// as a wrong key does.
TEST_F(Gate, TheDigitKeysTypeAsTheKeypadDoes) {
    open();
    int runs = 0;
    const auto typeKeys = [&](const std::vector<int>& digits) {
        for (int d : digits) {
            w.service<InputSystem>().keyDown('0' + d);
            frame();
        }
    };
    game::GrownUpActions::takePackage([&] { ++runs; });
    std::vector<int> asked = readNumber(question());
    typeKeys({(asked[0] + 1) % 10});
    EXPECT_TRUE(gate->isResting());
    runUntil(now() + GrownUpGate::kFirstRest);
    asked = readNumber(question());
    typeKeys(asked);
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(gateShown());
}

// On the splash too the back key closes an open gate, as its cancel button does.
TEST_F(Gate, OnTheSplashTheBackKeyClosesTheGate) {
    Settings::install(std::make_unique<SettingsStore>(":memory:"));  // a first run: the policy panel
    w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
    w.loadSceneNow(0);
    w.tick(kFrame);
    followScreen("SplashCanvas");
    Trace::get().clearRecent();
    tap("SplashVisit");
    ASSERT_TRUE(gateShown());
    w.service<InputSystem>().keyDown(InputSystem::kBackKey);
    frame();
    EXPECT_FALSE(gateShown());
    EXPECT_EQ(urlsOpened(), 0);
    tap("SplashVisit");
    EXPECT_TRUE(gateShown()) << "asked again, it opens again";
}

TEST_F(Gate, LeavingTheScreenOrTheBackKeyDropsTheWaitingAction) {
    open();
    int runs = 0;
    game::GrownUpActions::openLink("https://example.org/");
    game::GrownUpActions::takePackage([&] { ++runs; });  // a second ask while one waits is dropped
    w.service<InputSystem>().keyDown(InputSystem::kBackKey);
    frame();
    EXPECT_FALSE(gateShown());
    EXPECT_EQ(menu->quitPopup->localScale().x, 0) << "the back key closed the gate, not the game";
    EXPECT_EQ(urlsOpened(), 0);

    game::GrownUpActions::takePackage([&] { ++runs; });
    ASSERT_TRUE(gateShown());
    const std::vector<int> asked = readNumber(question());
    game::NavigationManager::instance()->ReplaceScene(game::GameScene::CATVIEW);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(w.find("MainMenu"), nullptr);
    for (int d : asked) tap("GateKey" + std::to_string(d));
    EXPECT_EQ(runs, 0);
    // No gate on this screen: the action is refused, not run unasked.
    game::GrownUpActions::takePackage([&] { ++runs; });
    EXPECT_EQ(runs, 0);
}

// The rests after misses keep growing across everything a child's taps can do between tries:
// a new number, cancelling and reopening, and a new screen with a gate of its own. Only a pass
// starts them again from the first.
TEST_F(Gate, TheRestsGrowAcrossCancelReopenAndANewScreenAndOnlyAPassResetsThem) {
    open();
    int runs = 0;
    const auto miss = [&] {
        const std::vector<int> asked = readNumber(question());
        ASSERT_EQ(asked.size(), 4u) << question();
        tap("GateKey" + std::to_string((asked[0] + 1) % 10));
        ASSERT_TRUE(gate->isResting());
    };
    float expected = GrownUpGate::kFirstRest;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        game::GrownUpActions::takePackage([&] { ++runs; });
        miss();
        const double restEnds = now() + expected;
        switch (round % 3) {
            case 0: tap("GateCancel"); break;  // cancel, then the link behind asks again
            case 1: runUntil(now() + 0.5); break;
            case 2:  // a new menu, with its own gate
                game::NavigationManager::instance()->ReplaceScene(game::GameScene::MAINMENU);
                runUntil(now() + 0.2);
                followScreen("MainMenu");
                gate = obj("GrownUpGate")->getComponent<GrownUpGate>();
                break;
        }
        if (gate->isOpen()) tap("GateCancel");
        game::GrownUpActions::takePackage([&] { ++runs; });
        ASSERT_TRUE(gateShown());
        EXPECT_TRUE(gate->isResting()) << "the rest went on";
        EXPECT_TRUE(readNumber(question()).empty()) << "no number to type while resting: " << question();
        runUntil(restEnds - 0.1);
        EXPECT_TRUE(gate->isResting());
        runUntil(restEnds + 0.1);
        EXPECT_FALSE(gate->isResting());
        EXPECT_EQ(readNumber(question()).size(), 4u) << question();
        tap("GateCancel");
        expected = std::min(GrownUpGate::kLongestRest, expected * 2);
        EXPECT_EQ(gate->nextRest(), expected);
    }
    game::GrownUpActions::takePackage([&] { ++runs; });
    typeAsAGrownUp();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gate->nextRest(), GrownUpGate::kFirstRest) << "a pass starts the rests again";
}

// A child's random tapping with one or more fingers, a mouse's presses and moves, over the
// panel: the gate is reopened whenever it is cancelled, and is never passed. Streams of
// 100,000 events, one a frame or one each half second (14 hours of tapping), several seeds.
struct Stream {
    std::uint64_t seed;
    float pace;  // seconds between events
};

class RandomStream : public Gate, public ::testing::WithParamInterface<Stream> {};

TEST_P(RandomStream, NeverPassesTheGate) {
    {
        const Stream stream = GetParam();
        open();
        int passes = 0, opens = 0;
        const auto ask = [&] {
            ++opens;
            game::GrownUpActions::takePackage([&] { ++passes; });
        };
        ask();
        Random random(stream.seed);
        int misses = 0;
        bool wasResting = false;
        for (int event = 0; event < 100000; ++event) {
            const Vec2 p{random.range(-560.0f, 560.0f), random.range(-420.0f, 420.0f)};
            const int pointer = random.range(0, 3);
            const int kind = random.range(0, 10);
            InputSystem& input = w.service<InputSystem>();
            if (kind < 4) {  // a tap where it lands
                input.pointerDown(pointer, p);
                input.pointerUp(pointer, p);
            } else if (kind < 7) {
                input.pointerDown(pointer, p);
            } else if (kind < 9) {
                input.pointerUp(pointer, p);
            } else {
                input.pointerMove(pointer, p);
            }
            player.applyDue();
            w.tick(stream.pace);  // one event (or one tap) a frame: a cancelled gate is asked again before the next
            if (gate->isResting() && !wasResting) ++misses;
            wasResting = gate->isResting();
            if (!gate->isOpen()) ask();
            if (event % 4096 == 0) Trace::get().clearRecent();
        }
        EXPECT_EQ(passes, 0);
        // The stream did reach the keys and the cancel button: it is a real try.
        EXPECT_GT(misses, 8);
        EXPECT_GT(opens, 50);
        EXPECT_EQ(Settings::get().getInt("PurchasedPackage1"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomStream,
                         ::testing::Values(Stream{20240517, 1.0f / 60}, Stream{7, 1.0f / 60}, Stream{11, 0.5f}, Stream{23, 0.5f},
                                           Stream{42, 0.5f}),
                         [](const ::testing::TestParamInfo<Stream>& info) { return "Seed" + std::to_string(info.param.seed); });

TEST_F(Gate, SwitchedOffEveryActionRunsAtOnceAndTheGateNeverShows) {
    const std::string content = ::testing::TempDir() + "/gate_off_content";
    std::filesystem::remove_all(content);
    std::filesystem::copy(std::string(PAW_SOURCE_DIR) + "/content", content, std::filesystem::copy_options::recursive);
    std::ofstream(content + "/config/grown_up_gate.json") << "{\"enabled\": false}\n";
    open();
    w.setContent(std::make_shared<Content>(content));  // the switch is read from the world's content
    EXPECT_FALSE(GrownUpGate::enabledByConfig());
    int runs = 0;
    game::GrownUpActions::takePackage([&] { ++runs; });
    game::GrownUpActions::wipeProgress([&] { ++runs; });
    game::GrownUpActions::openLink("https://example.org/");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(urlsOpened(), 1);
    EXPECT_FALSE(gateShown());
    w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
    EXPECT_TRUE(GrownUpGate::enabledByConfig());
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace paw::test
