// SPDX-License-Identifier: MIT
// Replays every input kept in tests/fuzz/regressions/ (inputs that once broke a
// loader, or that a fuzz run found) through the same entry points the fuzz targets
// use: each must be refused or accepted without a crash or a stray exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/fuzz_inputs.h"

namespace fs = std::filesystem;

namespace paw::test {
namespace {

std::vector<fs::path> keptInputs(const std::string& target) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(fs::path(PAW_SOURCE_DIR) / "tests/fuzz/regressions" / target)) {
        if (e.is_regular_file()) out.push_back(e.path());
    }
    return out;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FuzzRegressions, KeptContentInputsLoadOrAreRefused) {
    const auto inputs = keptInputs("content");
    ASSERT_FALSE(inputs.empty());
    for (auto& f : inputs) EXPECT_NO_THROW(loadContentInput(readAll(f))) << f;
}

TEST(FuzzRegressions, KeptScriptInputsParseOrAreRefused) {
    const auto inputs = keptInputs("script");
    ASSERT_FALSE(inputs.empty());
    for (auto& f : inputs) EXPECT_NO_THROW(parseScriptInput(readAll(f))) << f;
}

}  // namespace
}  // namespace paw::test
