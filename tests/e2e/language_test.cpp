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

#include "tests/support/run_game.h"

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

}  // namespace
}  // namespace paw::test
