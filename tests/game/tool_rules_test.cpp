// SPDX-License-Identifier: MIT
// The tool rule files: what a broken one says, that every screen's set loads, and
// that --validate reads them.
#include "game/treatment/tool_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>

#include "engine/core/template.h"
#include "tests/support/run_game.h"

namespace paw::game {
namespace {

namespace fs = std::filesystem;
// Feeds malformed rule text to ToolRules::parse and checks the wording of the ContentError it
// throws, then asks for the real rule sets by screen name and looks rows up in one. The last test
// runs the game itself with --validate over a scratch copy of this folder in which one rule file
// has been replaced. The copy matters because the other tests read the folder in place.
const std::string kContent = std::string(PAW_SOURCE_DIR) + "/content";

struct BrokenRules {
    const char* what;
    const char* text;
    // Matched as a substring, so a case can give just the place and the reason and leave out the
    // file name.
    const char* expectInError;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenRules. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenRules& c, std::ostream* out) { *out << c.what; }

class BrokenRuleFile : public ::testing::TestWithParam<BrokenRules> {};

TEST_P(BrokenRuleFile, GivesOneLineNamingFileAndPlace) {
    const BrokenRules& c = GetParam();
    try {
        ToolRules::parse("CatView", "rules/CatView.json", c.text);
        // Reached only when parse returns normally. An exception of another type passes the catch
        // below and GoogleTest reports it as a failure.
        FAIL() << c.what << ": loaded without error";
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
        // Searching backwards from position 0 can match only at the start, so a message that names
        // the file further along fails.
        EXPECT_EQ(msg.rfind("rules/CatView.json", 0), 0u) << msg;
        EXPECT_NE(msg.find(c.expectInError), std::string::npos) << c.what << ": " << msg;
    }
}

// Places are written as paths with positions counted from 0: /dragEnd/0/effects/0 is the first
// effect of the first dragEnd row. Invalid JSON has no such path, so that case expects a line
// number instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRuleFile,
    ::testing::Values(
        BrokenRules{"bad json", "{\"contactBegin\": [", "rules/CatView.json:1: not valid JSON"},
        BrokenRules{"unknown list", R"({"contactEnd": []})", "/contactEnd: unknown key"},
        BrokenRules{"row without tool", R"({"dragBegin": [{"effects": []}]})", "/dragBegin/0: expected \"tool\""},
        BrokenRules{"contact without touched", R"({"contactBegin": [{"tool": "leaf", "effects": []}]})",
                    "/contactBegin/0: expected \"touched\""},
        BrokenRules{"touched on a drag row", R"({"dragEnd": [{"tool": "leaf", "touched": "x", "effects": []}]})",
                    "/dragEnd/0/touched: unknown key"},
        BrokenRules{"unknown effect", R"({"dragEnd": [{"tool": "leaf", "effects": ["disableToolBx"]}]})",
                    "/dragEnd/0/effects/0: unknown effect \"disableToolBx\""},
        BrokenRules{"unknown loop", R"({"dragEnd": [{"tool": "leaf", "effects": [{"loopOff": "rubing"}]}]})",
                    "/dragEnd/0/effects/0/loopOff: unknown loop \"rubing\""},
        BrokenRules{"loop without its name", R"({"dragEnd": [{"tool": "leaf", "effects": ["loopOn"]}]})",
                    "effect \"loopOn\" needs an argument"},
        BrokenRules{"argument where none is taken", R"({"dragEnd": [{"tool": "leaf", "effects": [{"hideTool": 1}]}]})",
                    "/effects/0/hideTool: takes no argument"},
        BrokenRules{"negative delay",
                    R"({"contactBegin": [{"touched": "a", "tool": "b", "effects": [{"destroyTouched": -1}]}]})",
                    "expected seconds, 0 or more"},
        BrokenRules{"empty tag list", R"({"dragEnd": [{"tool": [], "effects": []}]})", "expected at least one tag"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "bad json" becomes
        // bad_json. Two cases must not end up with the same name after this.
        std::string n = info.param.what;
        // The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(ToolRules, EveryTreatmentScreenHasItsRuleSetAndAnUnknownNameHasNone) {
    for (const char* screen : {"CatView", "DogView", "BunnyView", "TigerView", "PandaView"}) {
        const RuleSet& set = ToolRules::forScreen(kContent, screen);
        EXPECT_FALSE(set.contactBegin.empty()) << screen;
        EXPECT_FALSE(set.dragEnd.empty()) << screen;
    }
    EXPECT_TRUE(ToolRules::validateAll(kContent).empty());
    // Rows are tested in order and the first match wins; a name without a file has no rows.
    const RuleSet& cat = ToolRules::forScreen(kContent, "CatView");
    const RuleRow* thorn = cat.contact(cat.contactBegin, "Thorn5", "tweeker");
    ASSERT_NE(thorn, nullptr);
    EXPECT_EQ(thorn->steps.front().effect, RuleEffect::log);
    // The same first name with another second one finds no row, so both have to match.
    EXPECT_EQ(cat.contact(cat.contactBegin, "Thorn5", "rattrap"), nullptr);
    // The last name would climb out of the rules folder if it were joined to a path. It has to
    // give an empty set like the others, not an exception.
    for (const char* other : {"", "MainMenu", "../templates/cat_view"}) {
        const RuleSet& none = ToolRules::forScreen(kContent, other);
        EXPECT_TRUE(none.contactBegin.empty() && none.dragBegin.empty() && none.dragEnd.empty()) << other;
    }
}

TEST(ToolRules, ValidateNamesABrokenRuleFile) {
    test::ScratchDir dir;
    // The whole tree is copied so that the game finds the rest of its content beside the broken
    // file.
    fs::copy(kContent, dir.file("content"), fs::copy_options::recursive);
    dir.write("content/rules/DogView.json", R"({"dragEnd": [{"tool": "Picker", "effects": ["callExt"]}]})");
    test::GameRun run = test::runGame({"--validate", "--content", dir.file("content")}, dir);
    EXPECT_EQ(run.exitCode, 1);
    // The match starts at the bare file name, so the folder printed before it, which changes with
    // the scratch directory, does not matter.
    EXPECT_NE(run.output.find("DogView.json: /dragEnd/0/effects/0: unknown effect \"callExt\""), std::string::npos) << run.output;
}

}  // namespace
}  // namespace paw::game
