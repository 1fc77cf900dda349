// SPDX-License-Identifier: MIT
// The main menu's gates in-process. Every menu start opens all three gates, so a shut
// gate never meets a player; here the store is shut after the menu has started, and
// the menu is pressed at its on-screen positions, rewarded videos included (the real
// splash scene starts the local ads SDK).
#include "game/menus/main_view.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/components/ui.h"
#include "engine/core/template.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/input/input_system.h"
#include "engine/services/service_host.h"
#include "engine/store/settings.h"
#include "game/ads/ad_network_ads.h"
#include "game/menus/grown_up_gate.h"
#include "game/shell/navigation_manager.h"
#include "tests/support/layout_checks.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/screen_targets.h"

namespace paw::game {
namespace {

using test::screenTarget;

constexpr float kFrame = 1.0f / 60.0f;

struct Gate {
    const char* button;
    const char* mode;
    std::vector<const char*> shut;  // keys that shut the gate
    const char* countKey;
    const char* unlockKey;
    const char* head;
    const char* message;
    int price;
};
const Gate kGates[] = {
    {"PetCareModeButton", "PetCareMode", {"PetCareModeUnLock", "LevelPlayed"}, "PetCareModeUnLockCount", "PetCareModeUnLock",
     "Pet Care Mode", "You need to play 20 levels of career mode to unlock Pet Care Mode", 500},
    {"RandomModeButton", "RandomMode", {"RandomModeUnLock"}, "RandomModeUnLockCount", "RandomModeUnLock", "Random Mode",
     "You need following option to unlock Random Mode", 300},
    {"RacingModeButton", "RacingMode", {"RaceModeModeAvailable", "RacingModeUnLock"}, "RacingModeUnLockCount", "RacingModeUnLock",
     "Racing Mode", "You need to play random mode once to unlock Racing Mode", 400},
};

class Menu : public ::testing::Test {
protected:
    World w;
    MainView* menu = nullptr;

    void SetUp() override {
        Settings::install(std::make_unique<SettingsStore>(":memory:"));
        Settings::get().setInt("PolicyLink", 1);
        Settings::get().setInt("GDPR_Consent", 1);
        NavigationManager::setLaunchOverride(std::nullopt);
        ServiceQueue::resetServices();
        Trace::get().clearRecent();
        w.setContent(std::make_shared<Content>(std::string(PAW_SOURCE_DIR) + "/content"));
        w.loadSceneNow(0);
        runFor(7.5);  // the splash, the game scene at 4 s, the menu's entrance
        GameObject* root = w.find("MainMenu");
        ASSERT_NE(root, nullptr);
        menu = root->getComponent<MainView>();
        tap("PlayButton");
        runFor(4.5);  // the loading panel, then the modes
    }
    void runFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) w.tick(kFrame);
    }
    void tap(const std::string& name) {
        w.service<InputSystem>().pointerDown(0, screenTarget(name));
        w.tick(kFrame);
        w.service<InputSystem>().pointerUp(0, screenTarget(name));
        w.tick(kFrame);
    }
    void shut(const Gate& g) {
        for (const char* key : g.shut) Settings::get().setInt(key, 0);
    }
    int stored(const char* key) { return Settings::get().getInt(key); }
    bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
};

TEST_F(Menu, AShutGateShowsTheLockPanelWithTheModesTextsAndStillMakesTheModeCurrent) {
    for (const Gate& g : kGates) {
        SCOPED_TRACE(g.button);
        shut(g);
        Settings::get().setInt(g.countKey, 1);
        tap(g.button);
        ASSERT_TRUE(shown(menu->errorPanel));
        EXPECT_EQ(menu->errorPanelHeadText->text, g.head);
        EXPECT_EQ(menu->errorPanelText->text, g.message);
        EXPECT_EQ(menu->watchAdTextCount->text, "Watch Ad 1/3");
        EXPECT_EQ(menu->CoinText->text, std::to_string(g.price));
        EXPECT_FALSE(shown(menu->loadingPanel));
        for (const char* mode : {"CareerMode", "PetCareMode", "RandomMode", "RacingMode"})
            EXPECT_EQ(stored(mode), std::string(mode) == g.mode ? 1 : 0) << mode;
        tap("ErrorPanelClose");
        EXPECT_FALSE(shown(menu->errorPanel));
    }
}

TEST_F(Menu, TwentyLevelsOpenPetCareWhateverItsUnlockFlagSays) {
    Settings::get().setInt("PetCareModeUnLock", 0);
    Settings::get().setInt("LevelPlayed", 20);
    tap("PetCareModeButton");
    EXPECT_FALSE(shown(menu->errorPanel));
    EXPECT_TRUE(shown(menu->loadingPanel));
    EXPECT_TRUE(shown(menu->petCareSelection));
}

TEST_F(Menu, ThreeVideosCountOneTwoThreeAndOpenTheModeAFourthChangesNothing) {
    const Gate& g = kGates[1];
    shut(g);
    tap(g.button);
    ASSERT_TRUE(shown(menu->errorPanel));
    EXPECT_EQ(menu->watchAdTextCount->text, "Watch Ad 0/3");
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        tap("WatchAdButton");
        runFor(5.5);  // the connectivity check, the video's countdown, its close, the next load
        EXPECT_EQ(stored(g.countKey), video);
        EXPECT_EQ(menu->watchAdTextCount->text, "Watch Ad " + std::to_string(video) + "/3");
        EXPECT_EQ(stored(g.unlockKey), video == 3 ? 1 : 0);
        EXPECT_EQ(shown(menu->errorPanel), video < 3);
    }
    EXPECT_FALSE(shown(menu->randomLock));
    menu->watchAdToUnlockMode();  // a fourth video's reward
    EXPECT_EQ(stored(g.countKey), 3);
    EXPECT_EQ(menu->watchAdTextCount->text, "Watch Ad 3/3");
    tap(g.button);  // the mode is entered by pressing its button again
    EXPECT_TRUE(shown(menu->loadingPanel));
}

TEST_F(Menu, CoinsExactlyThePriceUnlockToZeroAShortBalanceAsksForCoins) {
    const Gate& g = kGates[2];
    shut(g);
    Settings::get().setInt("PlayerXP", g.price - 1);
    tap(g.button);
    tap("CoinUnlockButton");
    EXPECT_TRUE(shown(menu->getCoinPanel));
    EXPECT_EQ(stored("PlayerXP"), g.price - 1);
    EXPECT_EQ(stored(g.unlockKey), 0);
    tap("GetCoinWatchButton");
    runFor(5.5);
    EXPECT_EQ(stored("PlayerXP"), g.price - 1 + 100);
    EXPECT_FALSE(shown(menu->getCoinPanel));
    EXPECT_EQ(menu->xPText->text, std::to_string(g.price + 99));

    Settings::get().setInt("PlayerXP", g.price);
    tap("CoinUnlockButton");
    EXPECT_EQ(stored("PlayerXP"), 0);
    EXPECT_EQ(menu->xPText->text, "0");
    EXPECT_EQ(stored(g.unlockKey), 1);
    EXPECT_FALSE(shown(menu->errorPanel));
    EXPECT_FALSE(shown(menu->racingLock));
}

// Restore wipes the policy and consent and restarts from the splash, which asks for the policy
// again: no banner shows until it is accepted, and the menu after it shows one again.
TEST_F(Menu, RestoreTakesTheBannerDownUntilThePolicyIsAcceptedAgain) {
    const auto bannerShown = [] { return AdNetworkAds_CB::bannerView && AdNetworkAds_CB::bannerView->isVisible(); };
    ASSERT_TRUE(bannerShown());
    menu->restorePurchase();
    auto* gate = w.find("MainMenu")->findChild("GrownUpGate")->getComponent<GrownUpGate>();
    ASSERT_TRUE(gate->isOpen());
    const std::string question = gate->questionText->text;  // "Type the number: seven, two, ..."
    for (std::size_t at = question.find(':') + 1; at < question.size();) {
        const std::size_t end = std::min(question.find(',', at), question.size());
        std::string word = question.substr(at, end - at);
        word.erase(0, word.find_first_not_of(' '));
        for (int d = 0; d <= 9; ++d)
            if (word == digitWord(d)) gate->pressDigit(d);
        at = end + 1;
    }
    w.tick(kFrame);
    ASSERT_FALSE(Settings::get().hasKey("PolicyLink")) << "restored";
    for (int frame = 0; frame < 5 * 60; ++frame) {  // the splash, waiting for the policy
        w.tick(kFrame);
        ASSERT_FALSE(bannerShown()) << "frame " << frame;
    }
    tap("SplashAccept");
    runFor(9);
    EXPECT_TRUE(bannerShown());
}

// The first frame of a menu visit shows only what the menu keeps: with consent stored the
// consent popup, which passes through at 0.1 s, neither dims the screen nor takes the presses,
// and the sibling-game buttons the start hides never show. Without consent the popup is up.
class MenuFirstFrame : public test::ScreenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(MenuFirstFrame, ShowsNothingThatTheStartHidesAtOnce) {
    const int consent = GetParam();
    openScreen<MainView>(GameScene::MAINMENU, "MainMenu", {{"GDPR_Consent", consent}, {"ComingFromSplash", 1}});
    GameObject* consentPanel = obj("GDPRConsent");
    bool underConsent = false;
    for (GameObject* hit = w.service<InputSystem>().hitTest({0, 0}); hit; hit = hit->parent()) underConsent |= hit == consentPanel;
    EXPECT_EQ(underConsent, consent == 0) << "who takes a press in the middle of the screen";
    EXPECT_EQ(obj("GDPRConsent/Popup")->activeInHierarchy(), consent == 0);
    EXPECT_EQ(consentPanel->getComponent<Image>()->enabled(), consent == 0) << "the dimming backdrop";
    EXPECT_FALSE(obj("SiblingGameButton1")->activeInHierarchy());
    EXPECT_FALSE(obj("SiblingGameButton2")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Consent, MenuFirstFrame, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "Stored" : "NotYetGiven"; });

// The list of languages in the menu's corner: a pick relabels the whole menu at once (the game
// name the cross-promotion chose too) and keeps what the code wrote (the coins); while the list is
// open the keyboard's focus reaches only its own buttons; the back key closes it and opens no
// quit popup, and only the next one asks to quit.
class LanguageList : public test::ScreenFixture {
protected:
    void TearDown() override {
        i18n::use("en", nullptr);
        ScreenFixture::TearDown();
    }
    std::string& label(const std::string& path) { return obj(path)->getComponent<Text>()->text; }
    void tap(const std::string& target) {
        press(screenTarget(target));
        release(screenTarget(target));
    }
};

TEST_F(LanguageList, APickRelabelsTheMenuAtOnceAndTheBackKeyClosesTheList) {
    auto* menu = openScreen<MainView>(GameScene::MAINMENU, "MainMenu",
                                      {{"PolicyLink", 1}, {"GDPR_Consent", 1}, {"ComingFromSplash", 1}, {"PlayerXP", 42}});
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->languagePicker, nullptr);
    runUntil(0.5);
    EXPECT_EQ(label("LanguageButton/LanguageButtonLabel"), "EN");
    const std::string promoted = label("CrossPromotion/CPName");
    tap("LanguageButton");
    GameObject* panel = obj("LanguagePicker/LanguagePanel");
    ASSERT_TRUE(panel->activeInHierarchy());
    std::vector<std::string> reachable;
    for (Button* b : w.service<InputSystem>().focus().reachableButtons()) reachable.push_back(b->gameObject()->name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"LanguageClose", "LanguageRow0", "LanguageRow1", "LanguageRow2"}));
    EXPECT_EQ(label("LanguagePicker/LanguagePanel/Card/LanguageRow2/LanguageRow2Label"), "Español");

    tap("LanguageRow1");
    EXPECT_EQ(i18n::language(), "de");
    EXPECT_EQ(label("PlayButton/PlayButtonLabel"), "Spielen");
    EXPECT_EQ(label("LanguagePicker/LanguagePanel/Card/Ribbon/RibbonText"), "Sprache");
    EXPECT_EQ(label("CrossPromotion/CPName"), tr("promo.game", promoted));
    EXPECT_NE(label("CrossPromotion/CPName"), promoted);
    EXPECT_EQ(label("Coins/XPText"), "42");
    EXPECT_EQ(label("LanguageButton/LanguageButtonLabel"), "DE");
    EXPECT_EQ(label("LanguagePicker/LanguagePanel/Card/LanguageRow1/LanguageRow1Label"), "Deutsch") << "never translated";
    EXPECT_TRUE(obj("LanguagePicker/LanguagePanel/Card/LanguageRow1/LanguageRow1Tick")->activeSelf());
    EXPECT_FALSE(obj("LanguagePicker/LanguagePanel/Card/LanguageRow0/LanguageRow0Tick")->activeSelf());
    EXPECT_EQ(eventsNamed("language", "code", "de"), 1);

    w.service<InputSystem>().keyDown(InputSystem::kBackKey);
    frame();
    frame();
    EXPECT_FALSE(panel->activeInHierarchy());
    runUntil(now() + 0.6);
    EXPECT_EQ(menu->quitPopup->localScale().x, 0) << "the back key closed the list and nothing more";
    w.service<InputSystem>().keyDown(InputSystem::kBackKey);
    runUntil(now() + 0.6);
    EXPECT_EQ(menu->quitPopup->localScale().x, 1) << "the next one asks to quit";
}

// Every button and text of the menu and of each of its panels (shown or not, at the
// size it opens to): big enough to press and clear of the banner's strip.
void checkLayout(GameObject& o, Vec2 parentAt, std::vector<std::string>& faults) {
    const Vec2 at = parentAt + o.localPosition().xy();
    const bool pressed = o.getComponent<Button>() != nullptr;
    const Text* text = o.getComponent<Text>();
    const Vec2 half = o.size() * 0.5f;
    if (pressed && (o.size().x < 120 || o.size().y < 120)) faults.push_back(o.name() + " is smaller than 120 units");
    const bool read = text && !text->text.empty();
    if ((pressed || read) && at.x - half.x < 480 && at.x + half.x > -480 && at.y - half.y < -390)
        faults.push_back(o.name() + " reaches into the banner's strip");
    for (std::size_t i = 0; i < o.childCount(); ++i) checkLayout(*o.child(i), at, faults);
}

TEST_F(Menu, EveryButtonIsBigEnoughAndNothingToPressOrReadSitsUnderTheBanner) {
    std::vector<std::string> faults;
    checkLayout(*menu->gameObject(), {0, 0}, faults);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Every text of the menu and its panels, the ones set at run time at their longest, stays on its
// card, button or ribbon band and clear of its neighbours, at 1920x1080 and 1280x720.
TEST_F(Menu, NoTextRunsOutsideItsPanelOrRibbonOrIntoAnother) {
    auto* gate = menu->gameObject()->findChild("GrownUpGate")->getComponent<GrownUpGate>();
    gate->reasonText->text = "This takes the package and restarts the game.";
    gate->questionText->text = "Type the number: seven, three, seven, eight";
    gate->entryText->text = "8 8 8 8";
    menu->errorPanelHeadText->text = "Pet Care Mode";
    menu->errorPanelText->text = "You need to play 20 levels of career mode to unlock Pet Care Mode";
    menu->watchAdTextCount->text = "Watch Ad 3/3";
    menu->CoinText->text = "500";
    menu->xPText->text = "99999";
    menu->OnShopButtonClicked();  // the shop shows one page of its three
    runFor(0.2);
    const std::vector<std::string> faults = test::textFaults(*menu->gameObject());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace paw::game
