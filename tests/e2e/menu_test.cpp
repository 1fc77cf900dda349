// SPDX-License-Identifier: MIT
// The splash, the consent popup and the main menu played as a player plays them: the
// game binary, headless, pressed only at the on-screen positions of the buttons
// (tests/e2e/scripts/menu_targets.json, written by the menu's generator with the
// layout). What happened is read back from the trace and the settings store.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/services/test_ad_views.h"
#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"
#include "tests/support/trace_reading.h"

namespace paw::test {
namespace {

namespace fs = std::filesystem;

using Player = TapPlayer;

void preset(const ScratchDir& dir, const std::map<std::string, int>& keys) {
    SettingsStore s(dir.file("s.db"));
    for (auto& [k, v] : keys) s.setInt(k, v);
}

/// A copy of the game's content in <dir>/content with the grown-up's gate switched off, so
/// the links, the shop and restore act at the first press. Returns the copy's folder.
std::string contentWithGateOff(const ScratchDir& dir) {
    if (!std::filesystem::exists(dir.file("content")))
        std::filesystem::copy(std::string(PAW_SOURCE_DIR) + "/content", dir.file("content"), std::filesystem::copy_options::recursive);
    dir.write("content/config/grown_up_gate.json", "{\"enabled\": false}\n");
    return dir.file("content");
}

GameRun play(const ScratchDir& dir, const Player& player, double seconds, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--store", dir.file("s.db"), "--script", player.write(dir), "--seconds",
                                     std::to_string(seconds)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runGame(args, dir);
}

/// Times of the events of `kind` whose `key` reads `value`.
std::vector<double> timesOf(const GameRun& run, const std::string& kind, const std::string& key, const nlohmann::json& value) {
    std::vector<double> out;
    for (auto& e : run.events(kind)) {
        if (e.contains(key) && e[key] == value) out.push_back(e["t"].get<double>());
    }
    return out;
}
double first(const std::vector<double>& times) { return times.empty() ? -1 : times.front(); }

/// Times at which the menu ran its step `name`.
std::vector<double> menuSteps(const GameRun& run, const std::string& name) {
    std::vector<double> out;
    for (auto& e : run.events("step")) {
        if (e["name"] == name && e.value("component", "") == "MainView") out.push_back(e["t"].get<double>());
    }
    return out;
}

double adTime(const GameRun& run, const std::string& op, const std::string& format = "") {
    for (auto& e : run.events("ad")) {
        if (e.value("op", "") == op && (format.empty() || e.value("format", "") == format)) return e["t"].get<double>();
    }
    return -1;
}

std::vector<std::string> soundsBetween(const GameRun& run, double from, double to) {
    std::vector<std::string> out;
    for (auto& e : run.events("sound")) {
        const double t = e["t"].get<double>();
        if (t >= from && t <= to) out.push_back(e["clip"]);
    }
    return out;
}

const std::vector<std::string> kEntranceSteps = {"SetViewContents",         "titleComesInn",      "ButtonsComesInn",
                                                 "rateUsComesInn",          "privacyPolicyComesInn", "restorePurchaseComesInn",
                                                 "playButtonComesInn",      "buttonScaleUp"};

// --- splash, consent and the way into the modes ---------------------------------------------

TEST(MenuRun, FirstRunAsksThePolicyThenTheConsentThenPlaysTheEntranceAndLeadsToTheModes) {
    ScratchDir dir;
    Player p;
    p.tap(1.0, "SplashAccept").tap(6.6, "IAgreeButton").tap(8.5, "PlayButton").tap(13.5, "RandomModeButton");
    GameRun run = play(dir, p, 18.5);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Nothing of the ads leaves before the policy is accepted; the SDK starts a second after.
    const double accepted = first(timesOf(run, "store", "key", "PolicyLink"));
    ASSERT_NEAR(accepted, 1.05, 0.05);
    ASSERT_FALSE(run.events("ad").empty());
    EXPECT_GT(run.events("ad").front()["t"].get<double>(), accepted);
    EXPECT_NEAR(adTime(run, "initialize"), accepted + 1.0, 0.05);
    // The game scene 4 s after the bar shows; the menu is the launch screen.
    const auto scenes = run.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[1]["t"].get<double>(), accepted + 4.0, 0.05);
    const double menu = first(timesOf(run, "screen", "name", "MAINMENU"));
    const std::vector<double> loadingCompleted = timesOf(run, "log", "text", "Loading Completed");
    ASSERT_EQ(loadingCompleted.size(), 1u);

    // Consent, saved; the entrance with its sounds.
    EXPECT_FALSE(timesOf(run, "log", "text", "GameManager >> IAgree Clicked").empty());
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("GDPR_Consent"), 1);
    EXPECT_TRUE(inOrder(steps(run), kEntranceSteps));
    EXPECT_TRUE(inOrder(soundsBetween(run, menu, menu + 3),
                        {"titleDrop", "sideBtn", "sideBtn", "sideBtn", "sideBtn", "playbtn"}));

    // Play: the loading panel, an interstitial at 0.2 s, the modes at 4 s.
    const double played = first(timesOf(run, "log", "text", "GameManager >> Play Clicked"));
    ASSERT_GT(played, 8.4);
    EXPECT_NEAR(first(menuSteps(run, "AdCalled")), played + 0.2, 0.03);
    EXPECT_GT(adTime(run, "show", "interstitial"), played + 0.2);  // after the connectivity check
    EXPECT_LT(adTime(run, "show", "interstitial"), played + 0.6);
    EXPECT_NEAR(first(menuSteps(run, "LoadingFull")), played + 4.0, 0.03);
    // Random mode: its flag alone, the loading panel, no interstitial, the reception at 4 s.
    EXPECT_EQ(menuSteps(run, "AdCalled").size(), 1u);
    EXPECT_NEAR(first(menuSteps(run, "LoadRandomMode")), 13.55 + 4.0, 0.05);
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"MAINMENU", "RECEPTIONView"}));
    EXPECT_EQ(store.getInt("RandomMode"), 1);
    for (const char* other : {"CareerMode", "PetCareMode", "RacingMode"}) {
        EXPECT_EQ(store.getInt(other), 0) << other;
    }
    EXPECT_TRUE(store.hasKey("RacingMode"));
}

// The first run by pointer through the policy, the consent, Play and the interstitial's close,
// pressed while the ad is up or a moment after it has closed by itself (the modes have just
// opened under it): the modes are there at the end every time.
TEST(MenuRun, FirstRunPlayThroughTheInterstitialsCloseAlwaysReachesTheModes) {
    const Vec2 adClose{ads::detail::kFullScreenCloseX, ads::detail::kFullScreenCloseY};
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        for (const double closeAfter : {1.5, 4.3, 4.8}) {  // the ad shows 0.3 s after Play and closes itself 3 s later
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", close " << closeAfter << " s after Play");
            ScratchDir dir;
            Player p;
            p.tap(1.0, "SplashAccept").tap(6.6, "IAgreeButton").tap(8.5, "PlayButton").tapAt(8.5 + closeAfter, adClose);
            p.dump(14.0, dir.file("end.json"));
            GameRun run = play(dir, p, 14.2, {"--seed", std::to_string(seed)});
            ASSERT_EQ(run.exitCode, 0) << run.output;
            ASSERT_GT(adTime(run, "show", "interstitial"), 8.5);
            std::ifstream in(dir.file("end.json"));
            const nlohmann::json tree = nlohmann::json::parse(in);
            std::function<int(const nlohmann::json&, bool)> modesShown = [&](const nlohmann::json& o, bool active) -> int {
                active = active && o.value("active", false);
                if (o.value("name", "") == "ModeSelection") return active ? 1 : 0;
                for (auto& c : o.value("children", nlohmann::json::array()))
                    if (int found = modesShown(c, active); found >= 0) return found;
                return -1;
            };
            int shown = -1;
            for (auto& root : tree["roots"])
                if (root["name"] == "MainMenu") shown = modesShown(root, true);
            EXPECT_EQ(shown, 1) << "the mode selection";
        }
    }
}

TEST(MenuRun, LaterRunShowsNoPanelStartsAdsAfterPointEightAndPassesTheConsent) {
    ScratchDir dir;
    preset(dir, {{"PolicyLink", 1}, {"GDPR_Consent", 1}, {"ButtonActive", 4}});
    GameRun run = play(dir, Player{}, 6.0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NEAR(adTime(run, "initialize"), 0.8 + 1.0, 0.05);  // 0.8 s, then the initialiser's second
    const auto scenes = run.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 4.0, 0.05);
    // The consent popup passes through without restarting the menu under it.
    EXPECT_EQ(run.screens(), std::vector<std::string>{"MAINMENU"});
    EXPECT_FALSE(timesOf(run, "log", "text", "GameManager >> IAgree Clicked").empty());
    EXPECT_FALSE(timesOf(run, "log", "text", "value is4").empty());
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("ButtonActive"), 5);
    for (const char* gate : {"PetCareModeUnLock", "RandomModeUnLock", "RaceModeModeAvailable"}) EXPECT_EQ(store.getInt(gate), 1) << gate;
    EXPECT_FALSE(adTime(run, "show", "banner") < 0) << "the menu asks for the banner";
}

TEST(MenuRun, FromAGameScreenTheLoadingPanelShowsAtOnceAndTheEntranceIsSilent) {
    ScratchDir dir;
    preset(dir, {{"GDPR_Consent", 1}});
    Player p;
    p.back(0.5).tap(6.0, "CareerModeButton");
    GameRun run = play(dir, p, 7.0, {"--launch", "CATVIEW"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const double menu = first(timesOf(run, "screen", "name", "MAINMENU"));
    ASSERT_GT(menu, 0);
    EXPECT_NEAR(first(menuSteps(run, "AdCalled")), menu + 0.2, 0.03);
    EXPECT_NEAR(first(menuSteps(run, "LoadingFull")), menu + 4.0, 0.03);
    EXPECT_TRUE(inOrder(steps(run), kEntranceSteps));
    for (const std::string& clip : soundsBetween(run, menu, 7.0)) {
        EXPECT_TRUE(clip != "titleDrop" && clip != "sideBtn" && clip != "playbtn") << clip << " plays on a silent entrance";
    }
    // The career button: its panel, no loading panel, no interstitial.
    EXPECT_EQ(menuSteps(run, "AdCalled").size(), 1u);
    EXPECT_EQ(menuSteps(run, "LoadingFull").size(), 1u);
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("CareerMode"), 1);
    EXPECT_EQ(store.getInt("ComingFromSplash"), 0);
}

// --- the quit popup ---------------------------------------------------------------------------

double popupScale(const ScratchDir& dir, const std::string& file) {
    std::ifstream in(dir.file(file));
    const nlohmann::json tree = nlohmann::json::parse(in);
    std::function<double(const nlohmann::json&)> find = [&](const nlohmann::json& o) -> double {
        if (o.value("name", "") == "QuitPopup") return o["scale"][0].get<double>();
        for (auto& c : o.value("children", nlohmann::json::array())) {
            if (double s = find(c); s >= 0) return s;
        }
        return -1;
    };
    for (auto& r : tree["roots"]) {
        if (double s = find(r); s >= 0) return s;
    }
    return -1;
}

// Whether some label in a dumped tree reads exactly `text`.
bool dumpShowsText(const ScratchDir& dir, const std::string& file, const std::string& text) {
    std::ifstream in(dir.file(file));
    const nlohmann::json tree = nlohmann::json::parse(in);
    std::function<bool(const nlohmann::json&)> shows = [&](const nlohmann::json& o) {
        if (o.value("text", std::string()) == text) return true;
        for (auto& c : o.value("children", nlohmann::json::array())) {
            if (shows(c)) return true;
        }
        return false;
    };
    for (auto& r : tree["roots"]) {
        if (shows(r)) return true;
    }
    return false;
}

TEST(MenuRun, QuitPopupStaysFullOnASecondBackHidesOnNoAndQuitsCleanlyOnYes) {
    ScratchDir dir;
    preset(dir, {{"GDPR_Consent", 1}, {"ComingFromSplash", 1}, {"PlayerXP", 42}});
    Player p;
    p.back(3.0).dump(3.2, "opening.json").back(3.6).dump(3.7, "full.json").back(3.8).dump(4.0, "again.json");
    p.tap(4.5, "QuitNoButton").dump(4.6, "no.json").back(5.0).dump(5.08, "rescaling.json").tap(6.0, "QuitYesButton");
    GameRun run = play(dir, p, 20.0, {"--launch", "MAINMENU"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const double opening = popupScale(dir, "opening.json");
    EXPECT_GT(opening, 0.05);
    EXPECT_LT(opening, 0.95);
    EXPECT_DOUBLE_EQ(popupScale(dir, "full.json"), 1.0);
    EXPECT_TRUE(dumpShowsText(dir, "full.json", "42")) << "the dump carries what the coin label reads";
    EXPECT_DOUBLE_EQ(popupScale(dir, "again.json"), 1.0);  // back again: still full size
    EXPECT_DOUBLE_EQ(popupScale(dir, "no.json"), 0.0);
    const double rescaling = popupScale(dir, "rescaling.json");
    EXPECT_GT(rescaling, 0.05);
    EXPECT_LT(rescaling, 0.95);
    EXPECT_FALSE(timesOf(run, "log", "text", "GameManager >> QuitNo Clicked").empty());
    // Yes ends the program then and there, with the store written and closed.
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back()["ev"], "quit");
    EXPECT_NEAR(run.trace.back()["t"].get<double>(), 6.05, 0.05);
    EXPECT_FALSE(timesOf(run, "log", "text", "GameManager >> QuitYes Clicked").empty());
    EXPECT_FALSE(fs::exists(dir.file("s.db-wal")) && fs::file_size(dir.file("s.db-wal")) > 0) << "the store was closed";
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PlayerXP"), 42);
}

// --- the shop ---------------------------------------------------------------------------------

std::vector<int> writesOf(const GameRun& run, const std::string& key, double from = 0, double to = 1e9) {
    std::vector<int> out;
    for (auto& e : run.events("store")) {
        const double t = e["t"].get<double>();
        if (e["key"] == key && t >= from && t <= to) out.push_back(e["value"]);
    }
    return out;
}

TEST(MenuRun, ShopPagesWrapBuyingRestartsPackageOneThenZeroAndRestoreWipesEverything) {
    ScratchDir dir;
    preset(dir, {{"PolicyLink", 1}, {"GDPR_Consent", 1}, {"PlayerXP", 250}, {"AnimalPlayed", 2}});
    Player p;
    // First menu at 4 s; its entrance ends by 7 s.
    p.tap(7.5, "ShopButton");
    p.tap(8.0, "PreviousPackageButton");               // 0 -> 2
    p.tap(8.5, "NextPackageButton").tap(9.0, "NextPackageButton");  // 2 -> 0 -> 1
    p.tap(9.5, "BuyButton");                            // package 1: restart
    // Splash at 9.55, menu at 13.55, entrance until ~16.5.
    p.tap(17.0, "ShopButton").tap(17.5, "BuyButton");   // page 1 is taken: nothing happens
    p.tap(18.0, "PreviousPackageButton").tap(18.5, "BuyButton");  // package 0: restart
    // Menu at 22.55.
    p.tap(26.0, "RestorePurchaseButton").tap(26.5, "RestoreConfirmButton");
    GameRun run = play(dir, p, 33.0, {"--content", contentWithGateOff(dir)});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(writesOf(run, "SelectedPackage", 0, 9.2), (std::vector<int>{2, 0, 1}));
    std::vector<int> sceneIndices;
    for (auto& e : run.events("scene")) sceneIndices.push_back(e["index"]);
    EXPECT_EQ(sceneIndices, (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));

    // Package 1 granted at once, the full set.
    EXPECT_EQ(writesOf(run, "PurchasedPackage2"), std::vector<int>{1});
    EXPECT_EQ(writesOf(run, "LevelPlayed", 9, 9.7), std::vector<int>{20});
    EXPECT_EQ(writesOf(run, "AnimalPlayed", 9, 9.7), std::vector<int>{6});
    EXPECT_EQ(writesOf(run, "RemoveAds", 9, 9.7), std::vector<int>{1});
    int items = 0;
    for (auto& e : run.events("store")) {
        const std::string key = e["key"];
        const double t = e["t"].get<double>();
        if (t > 9 && t < 9.7 && key.size() > 4 && key.find("Item") != std::string::npos && e["value"] == 1) ++items;
    }
    EXPECT_EQ(items, 36);
    // After it: no banner, and the taken page's buy does nothing (no restart at 17.5).
    const auto scenes = run.events("scene");
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_NEAR(scenes[4]["t"].get<double>(), 18.55, 0.05);
    bool bannerTakenDown = false;
    for (auto& e : run.events("ad")) {
        if (e.value("format", "") != "banner") continue;
        const double t = e["t"].get<double>();
        if (e.value("op", "") == "show") {
            EXPECT_LT(t, 9.6);
        }
        if (e.value("op", "") == "destroy" && t > 9.5 && t < 9.6) bannerTakenDown = true;
    }
    EXPECT_TRUE(bannerTakenDown) << "the banner on screen goes with the ads";
    // Package 0 after package 1: pets back to 5, ads stay removed.
    EXPECT_EQ(writesOf(run, "AnimalPlayed", 18, 18.7), std::vector<int>{5});
    EXPECT_EQ(writesOf(run, "PurchasedPackage1"), std::vector<int>{1});

    // Restore: every key gone and the splash asks for the policy again.
    EXPECT_NEAR(scenes.back()["t"].get<double>(), 26.55, 0.05);
    SettingsStore store(dir.file("s.db"));
    for (const char* key : {"PlayerXP", "LevelPlayed", "AnimalPlayed", "PurchasedPackage1", "PurchasedPackage2", "RemoveAds",
                            "PolicyLink", "GDPR_Consent", "CatItem5", "SelectedPackage", "ButtonActive"})
        EXPECT_FALSE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getInt("ComingFromSplash"), 1);  // the fresh splash's own write
}

// --- outbound links ---------------------------------------------------------------------------

std::vector<std::string> urls(const GameRun& run, bool refused = false) {
    std::vector<std::string> out;
    for (auto& e : run.events("url")) {
        if (e.value("refused", false) == refused) out.push_back(e["address"]);
    }
    return out;
}

TEST(MenuRun, EachLinkOpensItsConfiguredAddressAndTheCardRotates) {
    ScratchDir dir;
    preset(dir, {{"GDPR_Consent", 1}, {"ComingFromSplash", 1}, {"SelfCrossPromotion", 0}});
    Player p;
    p.tap(3.0, "MoreGamesButton").tap(3.3, "RateUsButton").tap(3.6, "PrivacyButton").tap(3.9, "CrossPromotion");
    GameRun run = play(dir, p, 4.5, {"--launch", "MAINMENU", "--content", contentWithGateOff(dir)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(urls(run), (std::vector<std::string>{"https://play.google.com/store/apps/dev?id=4821950036171520931",
                                                   "https://play.google.com/store/apps/details?id=com.pawclinic.vetgame",
                                                   "https://docs.pawclinic.example/privacy-policy",
                                                   "https://play.google.com/store/apps/details?id=com.pawclinic.pethotel"}));
    for (const char* line : {"GameManager >> MoreFun Clicked", "GameManager >> RateUs Clicked", "GameManager >> Privacy policy"})
        EXPECT_FALSE(timesOf(run, "log", "text", line).empty()) << line;
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("SelfCrossPromotion"), 1);  // stored 0: this showing is the second record
}

TEST(MenuRun, AddressesWithQuotesSpacesAndSemicolonsOpenExactlyThemselvesOrNothing) {
    ScratchDir dir;
    fs::copy(std::string(PAW_SOURCE_DIR) + "/content", dir.file("content"), fs::copy_options::recursive);
    std::ifstream in(dir.file("content/config/links.json"));
    nlohmann::json links = nlohmann::json::parse(in);
    links["developerPage"] = "https://example.org/a b?q=\"x\";rm -rf ~;'y'";
    links["privacyPolicy"] = "--new-window=evil";
    links["applicationIdentifier"] = "id with space\";touch pwned";
    dir.write("content/config/links.json", links.dump());
    contentWithGateOff(dir);
    preset(dir, {{"GDPR_Consent", 1}, {"ComingFromSplash", 1}});
    Player p;
    p.tap(3.0, "MoreGamesButton").tap(3.3, "RateUsButton").tap(3.6, "PrivacyButton");
    GameRun run = play(dir, p, 4.0, {"--launch", "MAINMENU", "--content", dir.file("content")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(urls(run), (std::vector<std::string>{"https://example.org/a b?q=\"x\";rm -rf ~;'y'",
                                                   "https://play.google.com/store/apps/details?id=id with space\";touch pwned"}));
    EXPECT_EQ(urls(run, true), std::vector<std::string>{"--new-window=evil"});
    EXPECT_FALSE(fs::exists(dir.file("pwned")));
}

// --- the grown-up's gate (on, as the game ships) -----------------------------------------------

/// The digits of the numbers the gate asked for, in order, as it wrote them in the trace.
std::vector<std::vector<int>> gateNumbers(const GameRun& run) {
    static const std::vector<std::string> words = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<std::vector<int>> out;
    const std::string prefix = "GrownUpGate asks: ";
    for (auto& e : run.events("log")) {
        const std::string text = e["text"];
        if (text.rfind(prefix, 0) != 0) continue;
        std::vector<int> digits;
        std::istringstream in(text.substr(prefix.size()));
        for (std::string w; std::getline(in, w, ',');) {
            w.erase(0, w.find_first_not_of(' '));
            digits.push_back(static_cast<int>(std::find(words.begin(), words.end(), w) - words.begin()));
        }
        out.push_back(digits);
    }
    return out;
}

TEST(MenuRun, TheSplashPolicyLinkOpensOnlyAfterAGrownUpTypesTheNumberItReads) {
    Player p;
    p.tap(1.0, "SplashVisit").tap(1.5, "GateCancel").tap(2.0, "SplashVisit");
    ScratchDir first;
    GameRun asked = play(first, p, 2.5);
    ASSERT_EQ(asked.exitCode, 0) << asked.output;
    EXPECT_TRUE(urls(asked).empty()) << "nothing opens before the number is typed";
    const auto numbers = gateNumbers(asked);
    ASSERT_EQ(numbers.size(), 2u);

    // The same run again, and a grown-up types the second number (the seed keeps it).
    double at = 2.5;
    for (int d : numbers[1]) p.tap(at += 0.3, "GateKey" + std::to_string(d));
    ScratchDir second;
    GameRun passed = play(second, p, at + 1.0);
    ASSERT_EQ(passed.exitCode, 0) << passed.output;
    EXPECT_EQ(gateNumbers(passed), numbers);
    EXPECT_EQ(urls(passed), std::vector<std::string>{"https://docs.pawclinic.example/privacy-policy"});
    EXPECT_EQ(passed.events("scene").size(), 1u) << "the policy still waits for its accept";
}

TEST(MenuRun, WithTheGateOnNoPressOfALinkBuyOrRestoreReachesOutOrWipes) {
    ScratchDir dir;
    preset(dir, {{"GDPR_Consent", 1}, {"ComingFromSplash", 1}, {"PlayerXP", 42}});
    Player p;
    p.tap(3.0, "MoreGamesButton").tap(3.3, "GateCancel").tap(3.6, "RateUsButton").tap(3.9, "GateCancel");
    p.tap(4.2, "ShopButton").tap(4.5, "BuyButton").tap(4.8, "GateCancel").tap(5.3, "ShopClose");
    p.tap(5.6, "RestorePurchaseButton").tap(5.9, "RestoreConfirmButton").tap(6.2, "GateCancel");
    GameRun run = play(dir, p, 7.0, {"--launch", "MAINMENU"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(urls(run).empty());
    EXPECT_EQ(gateNumbers(run).size(), 4u) << "each press asked a grown-up";
    EXPECT_EQ(run.events("scene").size(), 1u) << "no restart";
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("PlayerXP"), 42);
    EXPECT_FALSE(store.hasKey("PurchasedPackage1"));
}

}  // namespace
}  // namespace paw::test
