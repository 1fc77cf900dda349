// SPDX-License-Identifier: MIT
// The language from outside: --language shows the catalogue's texts on every label the dump
// reads, while the trace's names (screens, steps, log lines) stay as the design fixes them;
// a language without a catalogue plays in English and says so once; a headless run does not
// follow the locale, so traces are the same on every machine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"
#include "tests/support/treatment_run.h"

namespace paw::test {
namespace {

// Every label's text in a dump ({"roots": [...]}, each object with its "children").
void dumpedTexts(const nlohmann::json& o, std::set<std::string>& out) {
    if (o.is_array()) {
        for (const auto& c : o) dumpedTexts(c, out);
        return;
    }
    if (!o.is_object()) return;
    if (o.contains("text") && o["text"].is_string()) out.insert(o["text"].get<std::string>());
    for (const char* key : {"roots", "children", "components"}) {
        if (o.contains(key)) dumpedTexts(o[key], out);
    }
}

struct LanguageRun {
    GameRun run;
    std::set<std::string> texts;
};

LanguageRun menuIn(const std::vector<std::string>& extra, bool headless = true) {
    ScratchDir dir;
    dir.write("s.jsonl", "{\"at\": 1.0, \"dump\": \"tree.json\"}\n");
    std::vector<std::string> args = {headless ? "--headless" : "--windowed", "--seconds", "1.5", "--launch", "MAINMENU", "--store", dir.file("s.db"), "--script", "s.jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    LanguageRun out{runGame(args, dir), {}};
    std::ifstream in(dir.file("tree.json"));
    if (in) dumpedTexts(nlohmann::json::parse(in), out.texts);
    return out;
}

std::vector<nlohmann::json> named(const GameRun& run) {
    std::vector<nlohmann::json> out;
    for (const auto& e : run.trace) {
        if (e["ev"] == "step" || e["ev"] == "screen" || e["ev"] == "log") out.push_back(e);
    }
    return out;
}

TEST(LanguageRun, TheDumpShowsTheChosenLanguageAndTheTraceKeepsItsNames) {
    const LanguageRun english = menuIn({});
    ASSERT_EQ(english.run.exitCode, 0) << english.run.output;
    EXPECT_TRUE(english.texts.count("Play") && english.texts.count("Choose a mode"));
    const struct {
        const char* code;
        const char* play;
        const char* modes;
    } cases[] = {{"de", "Spielen", "Wähle einen Modus"}, {"es", "Jugar", "Elige un modo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const LanguageRun shown = menuIn({"--language", c.code});
        ASSERT_EQ(shown.run.exitCode, 0) << shown.run.output;
        EXPECT_TRUE(shown.texts.count(c.play) && shown.texts.count(c.modes));
        EXPECT_FALSE(shown.texts.count("Play") || shown.texts.count("Choose a mode")) << "no English left on the menu";
        EXPECT_EQ(named(shown.run), named(english.run)) << "screens, steps and log lines are the design's names";
    }
}

TEST(LanguageRun, OneWithoutACatalogueStaysEnglishAndIsSaidOnce) {
    const LanguageRun run = menuIn({"--language", "fr"});
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
    EXPECT_TRUE(run.texts.count("Play"));
    int said = 0;
    for (const auto& e : run.run.events("log")) said += e["text"].get<std::string>().find("po/fr.po: no catalogue") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST(LanguageRun, ABadCodeIsRefusedWithOneLine) {
    for (const char* code : {"DE", "../de", "german", ""}) {
        SCOPED_TRACE(code);
        ScratchDir dir;
        const GameRun run = runGame({"--headless", "--seconds", "0", "--language", code}, dir);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("--language needs a language code"), std::string::npos) << run.output;
    }
}

TEST(LanguageRun, AHeadlessRunDoesNotFollowTheLocale) {
    const char* old = std::getenv("LANG");
    const std::string saved = old ? old : "";
    setenv("LANG", "de_DE.UTF-8", 1);
    const LanguageRun run = menuIn({});
    if (old) setenv("LANG", saved.c_str(), 1);
    else unsetenv("LANG");
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
    EXPECT_TRUE(run.texts.count("Play"));
}

// A window (here on SDL's dummy driver) takes --language, else the saved choice, else the
// locale; a headless run above ignores the last two.
TEST(LanguageRun, AWindowTakesTheOptionThenTheSavedChoiceThenTheLocale) {
    ScratchDir config;
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return std::make_pair(v != nullptr, std::string(v ? v : ""));
    };
    const auto lang = keep("LANG"), all = keep("LC_ALL"), messages = keep("LC_MESSAGES"), xdg = keep("XDG_CONFIG_HOME");
    setenv("LANG", "de_DE.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    const auto windowed = [](const std::vector<std::string>& extra) { return menuIn(extra, false); };
    const LanguageRun byLocale = windowed({});
    std::filesystem::create_directories(config.file("pawclinic"));
    config.write("pawclinic/desktop.json", R"({"language": "es"})");
    const LanguageRun bySettings = windowed({});
    const LanguageRun byOption = windowed({"--language", "en"});
    const auto restore = [](const char* name, const std::pair<bool, std::string>& v) {
        if (v.first) setenv(name, v.second.c_str(), 1);
        else unsetenv(name);
    };
    restore("LANG", lang);
    restore("LC_ALL", all);
    restore("LC_MESSAGES", messages);
    restore("XDG_CONFIG_HOME", xdg);
    for (const LanguageRun* r : {&byLocale, &bySettings, &byOption}) ASSERT_EQ(r->run.exitCode, 0) << r->run.output;
    EXPECT_TRUE(byLocale.texts.count("Spielen")) << "LANG=de_DE.UTF-8";
    EXPECT_TRUE(bySettings.texts.count("Jugar")) << "the saved choice before the locale";
    EXPECT_TRUE(byOption.texts.count("Play")) << "--language before both";
}

// An environment variable set (or unset, with null) for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = old ? old : "";
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    std::string old_;
};

// The menu after the consent, with `player`'s presses; a window (SDL's dummy driver) or headless.
LanguageRun menuPlayed(const ScratchDir& dir, const TapPlayer& player, bool headless, double seconds) {
    {
        SettingsStore store(dir.file("s.db"));
        for (const char* key : {"PolicyLink", "GDPR_Consent", "ComingFromSplash"}) store.setInt(key, 1);
    }
    LanguageRun out{runGame({headless ? "--headless" : "--windowed", "--seconds", std::to_string(seconds), "--launch", "MAINMENU",
                             "--store", dir.file("s.db"), "--script", player.write(dir)},
                            dir),
                    {}};
    std::ifstream in(dir.file("tree.json"));
    if (in) dumpedTexts(nlohmann::json::parse(in), out.texts);
    return out;
}

// A pick on the menu's list by pointer: every label switches at once and the trace says so; a
// window keeps the choice in desktop.json and starts in it the next time, a headless run writes
// nothing (its runs stay the same on every machine).
TEST(LanguageRun, APickOnTheMenuSwitchesTheLabelsAndOnlyAWindowKeepsIt) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        ScratchDir dir;
        const ScopedEnv config("XDG_CONFIG_HOME", dir.path().c_str()), lang("LANG", "C"), all("LC_ALL", nullptr),
            messages("LC_MESSAGES", nullptr);
        TapPlayer pick;
        pick.tap(0.4, "LanguageButton").tap(0.8, "LanguageRow2").dump(1.2, "tree.json");
        const LanguageRun run = menuPlayed(dir, pick, headless, 1.4);
        ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
        for (const char* shown : {"Jugar", "Idioma", "Español", "English", "Deutsch", "ES"}) EXPECT_TRUE(run.texts.count(shown)) << shown;
        EXPECT_FALSE(run.texts.count("Play") || run.texts.count("Language")) << "no English left on the menu";
        ASSERT_EQ(run.run.events("language").size(), 1u);
        EXPECT_EQ(run.run.events("language")[0]["code"], "es");

        const std::string kept = dir.file("pawclinic/desktop.json");
        ASSERT_EQ(std::filesystem::exists(kept), !headless);
        if (headless) continue;
        std::ifstream in(kept);
        EXPECT_EQ(nlohmann::json::parse(in).value("language", ""), "es");
        TapPlayer look;
        look.dump(0.5, "tree.json");
        const LanguageRun next = menuPlayed(dir, look, false, 0.7);
        ASSERT_EQ(next.run.exitCode, 0) << next.run.output;
        EXPECT_TRUE(next.texts.count("Jugar")) << "the next start shows the kept choice";
    }
}

// From the splash: the ad front's privacy panel, made by the splash and kept for the whole run,
// follows a pick on the menu too (it shows when the policy is to be accepted again).
TEST(LanguageRun, APickReachesThePanelsTheSplashKeepsForTheWholeRun) {
    ScratchDir dir;
    {
        SettingsStore store(dir.file("s.db"));
        for (const char* key : {"PolicyLink", "GDPR_Consent"}) store.setInt(key, 1);
    }
    TapPlayer pick;
    pick.tap(6.0, "LanguageButton").tap(6.4, "LanguageRow1").dump(6.8, "tree.json");
    const GameRun run = runGame({"--headless", "--seconds", "7", "--store", dir.file("s.db"), "--script", pick.write(dir)}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.screens(), std::vector<std::string>{"MAINMENU"});
    std::ifstream in(dir.file("tree.json"));
    const nlohmann::json tree = nlohmann::json::parse(in);
    const nlohmann::json* text = dumpedObject(tree, "AdCallingCanvas", "PrivacyPanel/Card/PrivacyText");
    ASSERT_NE(text, nullptr);
    std::set<std::string> shown;
    dumpedTexts(*text, shown);
    EXPECT_EQ(shown.count("Wir zeigen Werbung, damit die Klinik offen bleibt. Bitte lest und akzeptiert unseren Datenschutz."), 1u)
        << ::testing::PrintToString(shown);
}

// A shipped catalogue that does not read is not listed: the list has no row for it and no gap,
// and its fault is logged once however often the list opens.
TEST(LanguageRun, ABrokenCatalogueIsNotListedAndItsFaultIsSaidOnce) {
    ScratchDir dir;
    std::filesystem::copy(std::string(PAW_SOURCE_DIR) + "/content", dir.file("content"), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir.file("po"));
    std::filesystem::copy_file(std::string(PAW_SOURCE_DIR) + "/po/es.po", dir.file("po/es.po"));
    dir.write("po/de.po", "msgid \"Play\"\nmsgstr \"Spielen\"\nmsgid \"Shop\"\n");
    TapPlayer look;
    look.tap(0.4, "LanguageButton").tap(0.8, "LanguageClose").tap(1.2, "LanguageButton").dump(1.6, "tree.json");
    {
        SettingsStore store(dir.file("s.db"));
        for (const char* key : {"PolicyLink", "GDPR_Consent", "ComingFromSplash"}) store.setInt(key, 1);
    }
    const GameRun run = runGame({"--headless", "--seconds", "1.8", "--launch", "MAINMENU", "--store", dir.file("s.db"), "--script",
                                 look.write(dir), "--content", dir.file("content")},
                                dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int said = 0;
    for (const auto& e : run.events("log")) said += e["text"].get<std::string>().find("po/de.po:3:") != std::string::npos;
    EXPECT_EQ(said, 1);
    std::ifstream in(dir.file("tree.json"));
    const nlohmann::json tree = nlohmann::json::parse(in);
    const std::string card = "LanguagePicker/LanguagePanel/Card/";
    for (const auto& [row, listed] : std::vector<std::pair<std::string, bool>>{{"LanguageRow0", true}, {"LanguageRow1", true}, {"LanguageRow2", false}}) {
        const nlohmann::json* o = dumpedObject(tree, "MainMenu", card + row);
        ASSERT_NE(o, nullptr) << row;
        EXPECT_EQ((*o)["active"].get<bool>(), listed) << row;
    }
    std::set<std::string> names;
    dumpedTexts(*dumpedObject(tree, "MainMenu", card + "LanguageRow1"), names);
    EXPECT_TRUE(names.count("Español")) << "the rows close up: Spanish takes the second row";
}

// Without a pointer: Tab's first stop on the menu is the corner button (the top row), Enter opens
// the list, Tab walks it (its close button first, then the rows), Enter picks; the back key then
// closes the list and leaves the quit popup shut.
TEST(LanguageRun, KeysOpenTheListAndPickAndTheBackKeyClosesIt) {
    ScratchDir dir;
    TapPlayer keys;
    keys.line({{"at", 0.4}, {"key", "tab"}}).line({{"at", 0.5}, {"key", "enter"}});
    for (double at : {0.7, 0.8, 0.9}) keys.line({{"at", at}, {"key", "tab"}});
    keys.line({{"at", 1.0}, {"key", "enter"}}).back(1.2).dump(1.8, "tree.json");
    const LanguageRun run = menuPlayed(dir, keys, true, 2.0);
    ASSERT_EQ(run.run.exitCode, 0) << run.run.output;
    EXPECT_TRUE(run.texts.count("Spielen"));
    std::ifstream in(dir.file("tree.json"));
    const nlohmann::json tree = nlohmann::json::parse(in);
    const nlohmann::json* panel = dumpedObject(tree, "MainMenu", "LanguagePicker/LanguagePanel");
    const nlohmann::json* quit = dumpedObject(tree, "MainMenu", "QuitPopup");
    ASSERT_TRUE(panel && quit);
    EXPECT_FALSE((*panel)["active"].get<bool>()) << "the back key closed the list";
    EXPECT_EQ((*quit)["scale"][0], 0) << "and opened nothing else";
}

}  // namespace
}  // namespace paw::test
