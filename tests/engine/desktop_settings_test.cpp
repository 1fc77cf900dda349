// SPDX-License-Identifier: MIT
// The window, sound and language choices survive a restart, and a damaged file never stops the game
// nor is silently overwritten.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/i18n/language.h"
#include "engine/platform/desktop_settings.h"
#include "engine/platform/frontend.h"
#include "tests/support/run_game.h"

namespace paw {
namespace {
namespace fs = std::filesystem;

// Drives DesktopSettings through real files in scratch folders, where a fresh object reads back
// what another wrote, so the checks go by what reached the disk. load() hands back the choices and
// leaves any complaint in warning(); save() tells success, with error() for the reason. The last
// test reaches the same file through a window frontend, which links i18n::choose and key events to
// it by its prefs and prefsPath.
TEST(DesktopSettings, ChoicesComeBackAfterARestart) {
    test::ScratchDir dir;
    const std::string path = dir.file("cfg/pawclinic/desktop.json");
    DesktopSettings first(path);
    EXPECT_EQ(first.load(), DesktopPrefs{}) << "no file: the defaults, quietly";
    EXPECT_TRUE(first.warning().empty());
    ASSERT_TRUE(first.save({true, true, 40, "de"})) << first.error();

    DesktopSettings again(path);
    EXPECT_EQ(again.load(), (DesktopPrefs{true, true, 40, "de"}));
    EXPECT_TRUE(again.warning().empty());
}

TEST(DesktopSettings, FolderFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before the first setenv, which may invalidate the pointer from getenv. After that,
    // old serves only to tell whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/cfg", 1);
    EXPECT_EQ(DesktopSettings::defaultPath(), "/somewhere/cfg/pawclinic/desktop.json");
    setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // invalid by the XDG rules: ignored
    // rfind with position 0 can match only at the start, so any result but 0 means the path does
    // not begin with the relative folder.
    EXPECT_NE(DesktopSettings::defaultPath().rfind("relative", 0), 0u);
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST(DesktopSettings, DamagedFileGivesDefaultsAWarningAndIsKeptAside) {
    // The first text fails as JSON; the others parse but hold the wrong kind of value, and their
    // fault starts with the path of the field, "/" being the whole document. 250 is whole but out
    // of range, 5.5 in range but not whole.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{not json", "is not valid JSON"},
        {"[1, 2]", "/: expected an object"},
        {R"({"muted": "yes"})", "/muted: expected true or false"},
        {R"({"volume": 250})", "/volume: expected a whole number from 0 to 100"},
        {R"({"volume": 5.5})", "/volume: expected a whole number from 0 to 100"},
        {R"({"language": 7})", "/language: expected a language code"},
        {R"({"language": "../../etc/passwd"})", "/language: expected a language code"},
        {R"({"language": "DE"})", "/language: expected a language code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::ScratchDir dir;
        const std::string path = dir.file("desktop.json");
        dir.write("desktop.json", c.text);
        DesktopSettings s(path);
        EXPECT_EQ(s.load(), DesktopPrefs{});
        EXPECT_NE(s.warning().find(path), std::string::npos);
        EXPECT_NE(s.warning().find(c.fault), std::string::npos) << s.warning();

        ASSERT_TRUE(s.save({false, true, 100, ""}));
        int kept = 0;
        for (auto& e : fs::directory_iterator(dir.path())) {
            // The rest of the name after the prefix is left open, so the folder is searched. A
            // count of exactly one catches both a lost file and a second copy.
            if (e.path().filename().string().rfind("desktop.json.corrupt-", 0) == 0) {
                std::ifstream in(e.path());
                std::string text((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(text, c.text) << "the damaged file is kept as it was";
                ++kept;
            }
        }
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(DesktopSettings(path).load(), (DesktopPrefs{false, true, 100, ""}));
    }
}

// A language picked in the game while a window is up is kept with the window's choices, and a
// later key that saves them (M here) keeps the pick instead of writing the old language back.
// Without a window (headless) a pick switches and writes nothing.
TEST(DesktopSettings, AWindowKeepsALanguagePickedInTheGameThroughLaterSaves) {
    test::ScratchDir dir;
    // A header alone, with its charset, is enough of a catalogue for choosing "de" to succeed.
    dir.write("de.po", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n");
    const std::string path = dir.file("desktop.json");
    i18n::choose(dir.path(), "de");
    EXPECT_FALSE(fs::exists(path)) << "no window: nothing kept";
    // SDL's dummy driver needs no display; it has to be set before the frontend is made.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    {
        FrontendOptions options;
        options.contentDir = std::string(PAW_SOURCE_DIR) + "/content";
        // Starts from "es" so that an old language written back by a later save would show as
        // something other than the picked "de".
        options.prefs = {false, false, 100, "es"};
        options.prefsPath = path;
        auto frontend = makeWindowFrontend(options);
        ASSERT_NE(frontend, nullptr);
        ASSERT_EQ(i18n::choose(dir.path(), "de"), "");
        EXPECT_EQ(DesktopSettings(path).load(), (DesktopPrefs{false, false, 100, "de"}));
        SDL_Event m{};
        m.type = SDL_KEYDOWN;
        m.key.keysym.sym = SDLK_m;
        m.key.keysym.scancode = SDL_SCANCODE_M;
        SDL_PushEvent(&m);
        World world;
        frontend->pumpEvents(world);
        EXPECT_EQ(DesktopSettings(path).load(), (DesktopPrefs{false, true, 100, "de"}));
        // The folder has no fr.po, so the choice fails and the file must still say "de".
        i18n::choose(dir.path(), "fr");  // cannot be shown: English, and nothing kept
        EXPECT_EQ(DesktopSettings(path).load().language, "de");
    }
    // This choice succeeds, so a keeper that outlived the frontend's block would have written "en"
    // to the file.
    ASSERT_EQ(i18n::choose(dir.path(), "en"), "");
    EXPECT_EQ(DesktopSettings(path).load().language, "de") << "the window has gone: its keeper with it";
    i18n::use("en", nullptr);
}

}  // namespace
}  // namespace paw
