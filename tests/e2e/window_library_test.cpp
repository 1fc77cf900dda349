// SPDX-License-Identifier: MIT
// The window library: a headless run that takes no screenshot maps no SDL library, one
// that takes a screenshot loads it; a missing or broken window library is named in one
// line, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_game.h"
#include "tests/support/sanitizer.h"

namespace fs = std::filesystem;

namespace paw::test {
namespace {

struct MappingCase {
    const char* name;
    std::vector<std::string> args;
    bool mapsSdl;
};

class WindowLibraryMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowLibraryMapping, SdlIsMappedOnlyWhenSomethingIsDrawn) {
    const MappingCase& c = GetParam();
    ScratchDir dir;
    std::vector<std::string> args = {"--headless", "--launch", "CATVIEW", "--store", dir.file("s.db"), "--seconds", "0.2"};
    for (const std::string& a : c.args) args.push_back(a == "DIR" ? dir.file("shots") : a);
    // The dynamic loader names every file it maps.
    const GameRun run = runGame(args, dir, Seed::fixed, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The loader's report is there (so an absent name below means something).
    ASSERT_NE(run.output.find("libpawclinic-game.so"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("libSDL2") != std::string::npos, c.mapsSdl);
    EXPECT_EQ(run.output.find("libpawclinic-window.so") != std::string::npos, c.mapsSdl);
    EXPECT_EQ(run.events("screenshot").size(), c.mapsSdl ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowLibraryMapping,
                         ::testing::Values(MappingCase{"no_screenshot", {}, false},
                                           MappingCase{"screenshot_dir", {"--screenshot-dir", "DIR"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The launcher and the game's library copied into a scratch folder, with a window
/// library as the case has it, run with the repository's content.
ShellRun runCopy(const ScratchDir& dir, const std::vector<std::string>& args) {
    std::string cmd = "cd '" + dir.path() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME='" + dir.file("cache") +
                      "' ./pawclinic --content '" PAW_SOURCE_DIR "/content' --store s.db --trace t.jsonl";
    for (const std::string& a : args) cmd += " " + a;
    return runShell(cmd);
}

std::string outputOf(const std::string& cmd) { return runShell(cmd).output; }

// The launcher maps the C library alone before it has put its signal handlers in place;
// the C++ runtime comes with the game's library. (A sanitizer's runtime brings its own.)
TEST(Launcher, NeedsTheCLibraryOnly) {
    if (PAW_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer runtime maps the C++ runtime";
    const std::string loaded = outputOf("LD_TRACE_LOADED_OBJECTS=1 '" PAW_BINARY "'");
    ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
    for (const char* library : {"libstdc++", "libgcc_s", "libm.so"}) EXPECT_EQ(loaded.find(library), std::string::npos) << loaded;
}

// Without a usable game's library the launcher says so in one line naming each file tried.
TEST(Launcher, NamesTheGameLibraryItCouldNotLoad) {
    for (const char* library : {static_cast<const char*>(nullptr), "not a shared object\n"}) {
        ScratchDir dir;
        fs::copy_file(PAW_BINARY, dir.file("pawclinic"));
        if (library) dir.write("libpawclinic-game.so", library);
        const ShellRun r = runCopy(dir, {"--headless", "--seconds", "0"});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_EQ(r.output.rfind("error: the game's library could not be loaded:", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(dir.file("libpawclinic-game.so") + ": "), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir.file("t.jsonl"))) << "nothing of the game ran";
    }
}

struct MissingCase {
    const char* name;
    const char* library;  // the window library's bytes; null: no file at all
    std::vector<std::string> args;
    int exitCode;
    const char* said;     // the line that names the file
};

class WindowLibraryMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(WindowLibraryMissing, SaysWhichFileInOneLine) {
    const MissingCase& c = GetParam();
    ScratchDir dir;
    fs::copy_file(PAW_BINARY, dir.file("pawclinic"));
    fs::copy_file(PAW_GAME_LIBRARY, dir.file("libpawclinic-game.so"));
    if (c.library) dir.write("libpawclinic-window.so", c.library);
    const ShellRun r = runCopy(dir, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    const std::string file = dir.file("libpawclinic-window.so");
    std::vector<std::string> naming;
    std::size_t start = 0;
    for (std::size_t end; (end = r.output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = r.output.substr(start, end - start);
        if (line.find(file) != std::string::npos) naming.push_back(line);
    }
    ASSERT_EQ(naming.size(), 1u) << r.output;
    EXPECT_EQ(naming[0].rfind(c.said, 0), 0u) << naming[0];
    EXPECT_FALSE(fs::exists(dir.file("shots/001_CATVIEW.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowLibraryMissing,
    ::testing::Values(MissingCase{"window_without_library", nullptr, {"--seconds", "1"}, 1, "error: "},
                      MissingCase{"window_with_broken_library", "not a shared object\n", {"--seconds", "1"}, 1, "error: "},
                      // Headless, the game plays on without its pictures.
                      MissingCase{"screenshot_without_library",
                                  nullptr,
                                  {"--headless", "--launch", "CATVIEW", "--seconds", "0.2", "--screenshot-dir", "shots"},
                                  0,
                                  "warning: "},
                      // The SVG files cannot be checked: the content is not called sound.
                      MissingCase{"validate_without_library", nullptr, {"--validate"}, 1, "error: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace paw::test
