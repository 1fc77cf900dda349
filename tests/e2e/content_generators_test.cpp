// SPDX-License-Identifier: MIT
// The generated content is what its generator writes: each generator (every
// make_*.py under game/: one per animal, the menus', the animal figures', a scene's, the
// texts' catalogue template) run as a module into a scratch folder
// gives exactly the templates, scenes, scripts and po/pawclinic.pot checked in, so a
// layout change made in the generator and not regenerated (or a hand edit of a
// generated file) fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_game.h"

namespace paw::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ContentGenerators, RegeneratingChangesNothing) {
    const fs::path source = PAW_SOURCE_DIR;
    // Every generator under game/, wherever its subsystem keeps it.
    std::vector<fs::path> generators;
    for (const auto& file : fs::recursive_directory_iterator(source / "game")) {
        const std::string name = file.path().filename().string();
        if (file.is_regular_file() && name.rfind("make_", 0) == 0 && file.path().extension() == ".py") generators.push_back(file.path());
    }
    std::sort(generators.begin(), generators.end());
    for (const fs::path& generator : generators) {
        const std::string name = generator.filename().string();
        SCOPED_TRACE(name);
        ScratchDir dir;
        // Generators are modules run from the checkout's root, so they import the kits by package.
        std::string module = fs::relative(generator, source).replace_extension().string();
        std::replace(module.begin(), module.end(), '/', '.');
        const std::string command = "cd '" + source.string() + "' && python3 -m " + module + " '" + dir.path() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        int written = 0;
        for (const auto& out : fs::recursive_directory_iterator(dir.path())) {
            if (!out.is_regular_file()) continue;
            ++written;
            const fs::path relative = fs::relative(out.path(), dir.path());
            EXPECT_EQ(readAll(out.path()), readAll(source / relative))
                << relative.string() << " differs from what " << name << " writes: run it and commit the result";
        }
        EXPECT_GT(written, 0);
    }
    EXPECT_GE(generators.size(), 5u) << "the cat's, the dog's, the menu's, the reception's and the figures' at least";
}

}  // namespace
}  // namespace paw::test
