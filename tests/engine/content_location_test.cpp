// SPDX-License-Identifier: MIT
// The binary finds its content from its own folder: the installed data folder first (by
// the relative path fixed when it was configured), then a content folder beside it, then
// $PAWCLINIC_CONTENT; never through the source tree it was built from.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/runtime/command_line.h"
#include "tests/support/run_game.h"
#include "tests/support/sanitizer.h"

namespace paw {
namespace {
namespace fs = std::filesystem;

struct LocationCase {
    const char* name;
    bool installed, besideBinary, inEnvironment;
    const char* expected;  // "installed", "beside", "env" or "" for none
};

class ContentLocation : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ContentLocation, FirstFolderThatHoldsScenesWins) {
    const LocationCase& c = GetParam();
    test::ScratchDir dir;
    const fs::path bin = fs::path(dir.path()) / "prefix" / "games";
    fs::create_directories(bin);
    const fs::path installed = (bin / PAW_DATA_FROM_BINARY / "content").lexically_normal();
    const fs::path beside = bin / "content";
    const fs::path env = fs::path(dir.path()) / "elsewhere";
    if (c.installed) fs::create_directories(installed / "scenes");
    if (c.besideBinary) fs::create_directories(beside / "scenes");
    if (c.inEnvironment) fs::create_directories(env / "scenes");
    // A folder named content with no scenes in it is passed over.
    if (!c.besideBinary) fs::create_directories(beside);
    setenv("PAWCLINIC_CONTENT", env.c_str(), 1);

    const std::string want = std::string(c.expected) == "installed" ? installed.string()
                             : std::string(c.expected) == "beside"  ? beside.string()
                             : std::string(c.expected) == "env"     ? env.string()
                                                                     : std::string();
    EXPECT_EQ(resolveContentDir("", bin.string()), want);
    EXPECT_EQ(resolveContentDir("/given", bin.string()), "/given") << "the option always wins";
    unsetenv("PAWCLINIC_CONTENT");
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentLocation,
                         ::testing::Values(LocationCase{"installed_only", true, false, false, "installed"},
                                           LocationCase{"installed_before_beside", true, true, true, "installed"},
                                           LocationCase{"beside_before_environment", false, true, true, "beside"},
                                           LocationCase{"environment_last", false, false, true, "env"},
                                           LocationCase{"none", false, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLocation, BinaryHoldsNoSourcePath) {
#if PAW_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizers' instrumentation names its source files; releases are built without it";
#endif
    // A reproducible build: neither the launcher nor the game's libraries name the folder
    // it was built from.
    for (const char* file : {PAW_BINARY, PAW_GAME_LIBRARY, PAW_WINDOW_LIBRARY}) {
        std::string bytes;
        FILE* f = std::fopen(file, "rb");
        ASSERT_NE(f, nullptr) << file;
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
        EXPECT_EQ(bytes.find(PAW_SOURCE_DIR), std::string::npos) << file << " names " << PAW_SOURCE_DIR;
    }
}

}  // namespace
}  // namespace paw
