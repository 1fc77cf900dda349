// SPDX-License-Identifier: MIT
// The note of content found sound: its digest follows every byte of the scenes and
// templates, a damaged note trusts nothing, a reference of trusted content loads on
// first use, and the game binary writes the note only for content sound throughout
// and plays the same run with it as without.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/runtime/content_record.h"
#include "tests/support/probe.h"
#include "tests/support/run_game.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content";

class CheckedContent : public ::testing::Test {
protected:
    test::ScratchDir dir;
    std::string root() const { return dir.file("content"); }
    void SetUp() override { fs::copy(kFixtures, root(), fs::copy_options::recursive); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(root() + "/" + name) << text; }
};

TEST_F(CheckedContent, TheDigestFollowsEveryByteAndNameOfScenesAndTemplates) {
    const std::string sound = ContentRecord::digestOf(root());
    ASSERT_EQ(sound.size(), 32u);
    test::ScratchDir other;
    fs::copy(kFixtures, other.file("content"), fs::copy_options::recursive);
    EXPECT_EQ(ContentRecord::digestOf(other.file("content")), sound) << "the same files elsewhere are the same content";

    const std::string spark = root() + "/templates/spark.json";
    std::string text;
    {
        std::ifstream in(spark);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Change {
        const char* what;
        std::function<void()> make, undo;
    };
    const Change changes[] = {
        {"one byte of a template", [&] { std::ofstream(spark) << text.substr(0, text.size() - 1) << ' '; }, [&] { std::ofstream(spark) << text; }},
        {"a template added", [&] { write("templates/extra.json", "{}"); }, [&] { fs::remove(root() + "/templates/extra.json"); }},
        {"a template renamed", [&] { fs::rename(spark, root() + "/templates/spark2.json"); },
         [&] { fs::rename(root() + "/templates/spark2.json", spark); }},
        {"a scene changed", [&] { write("scenes/1_other.json", R"({"name": "Other", "objects": []})"); },
         [&] { fs::copy_file(kFixtures + "/scenes/1_other.json", root() + "/scenes/1_other.json", fs::copy_options::overwrite_existing); }},
    };
    for (const Change& c : changes) {
        c.make();
        EXPECT_NE(ContentRecord::digestOf(root()), sound) << c.what;
        c.undo();
        EXPECT_EQ(ContentRecord::digestOf(root()), sound) << c.what << ", undone";
    }
    fs::remove_all(root() + "/templates");
    EXPECT_EQ(ContentRecord::digestOf(root()), "") << "a folder that cannot be read is never trusted";
}

TEST_F(CheckedContent, ANoteHoldsWhatWasAddedAndADamagedOneNothing) {
    const std::string note = dir.file("cache/pawclinic/content-checked");
    const ContentRecord record(note);
    const std::string a(32, 'a'), b(32, 'b');
    EXPECT_FALSE(record.holds(a)) << "no note yet";
    EXPECT_TRUE(record.add(a));
    EXPECT_TRUE(record.add(b));
    EXPECT_TRUE(record.holds(a));
    EXPECT_TRUE(record.holds(b));
    EXPECT_FALSE(record.holds(std::string(32, 'c')));
    EXPECT_FALSE(record.holds("")) << "an empty digest (unreadable content) is never held";

    std::string good;
    {
        std::ifstream in(note);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const std::string& damaged : {std::string(), good.substr(0, good.size() - 5), "pawclinic content checked 0\n" + a + "\n",
                                       good + "not a digest\n", std::string(4096, '\0')}) {
        std::ofstream(note, std::ios::binary) << damaged;
        EXPECT_FALSE(record.holds(a) || record.holds(b)) << "damaged note: " << damaged.size() << " bytes";
    }
    std::ofstream(note, std::ios::binary) << good.substr(0, good.size() - 5);
    EXPECT_TRUE(record.add(a)) << "a damaged note is written afresh";
    EXPECT_TRUE(record.holds(a));

    std::ofstream(dir.file("file")) << "x";
    EXPECT_FALSE(ContentRecord(dir.file("file/pawclinic/content-checked")).add(a)) << "a folder under a file cannot be made";
}

// A template a field names loads on first use only when the content was found sound
// before; otherwise (the default) a broken one stops the screen that names it from loading.
TEST_F(CheckedContent, AReferenceLoadsOnFirstUseOnlyInContentCheckedBefore) {
    write("templates/spark.json", "{\"name\": ");
    for (const bool checkedBefore : {false, true}) {
        SCOPED_TRACE(checkedBefore ? "checked before" : "not checked before");
        World w;
        auto content = std::make_shared<Content>(root());
        content->setCheckedBefore(checkedBefore);
        w.setContent(content);
        if (!checkedBefore) {
            try {
                content->templateNamed("probe_screen");
                ADD_FAILURE() << "a screen naming a broken template loaded";
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find("spark.json:1"), std::string::npos) << e.what();
            }
            continue;
        }
        w.loadSceneNow(0);
        GameObject* screen = w.instantiate(*content->templateNamed("probe_screen"));
        auto* p = screen->getComponent<test::Probe>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->effect) << "the reference is bound";
        try {
            (void)p->effect.tmpl->root;
            ADD_FAILURE() << "a broken template was used";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("spark.json:1"), std::string::npos) << e.what();
        }
    }
}

// Templates read ahead on threads while the caller goes on load into
// the same trees and fail with the same lines as templates read when asked for.
TEST_F(CheckedContent, TemplatesReadAheadLoadAndFailAsTemplatesReadWhenAsked) {
    write("templates/spark.json", "{\"name\": \"Spark\", \"colour\": 1}");
    write("templates/zz_bad.json", "{\"name\": ");
    auto outcome = [&](bool ahead) {
        Content content(root());
        if (ahead) content.prepareTemplatesInBackground();
        std::vector<std::string> seen;
        for (const std::string& name : content.templateNames()) {
            try {
                const auto t = content.templateNamed(name);
                seen.push_back(name + ": " + t->root.name + " with " + std::to_string(t->root.children.size()) + " children");
            } catch (const ContentError& e) {
                seen.push_back(name + ": " + e.what());
            }
        }
        return seen;
    };
    const std::vector<std::string> asked = outcome(false);
    ASSERT_GE(asked.size(), 3u);
    EXPECT_NE(asked.back().find("zz_bad.json:1"), std::string::npos) << asked.back();
    EXPECT_EQ(outcome(true), asked);
}

// The binary: a start that finds no note checks what it loads as it always did, and the
// whole content on a thread, noting it when all is sound and the run lasted long enough
// (a run that quits first gives the check up); --validate notes it too. A run with the
// note plays the very same trace; content changed afterwards is checked again.
TEST(ContentNote, TheGameNotesSoundContentOnlyAndPlaysTheSameWithIt) {
    test::ScratchDir dir;
    fs::copy(std::string(PAW_SOURCE_DIR) + "/content", dir.file("content"), fs::copy_options::recursive);
    const test::RunEnv env{{"XDG_CACHE_HOME", dir.file("cache")}};
    const std::string note = dir.file("cache/pawclinic/content-checked");
    int runs = 0;
    auto run = [&](const std::string& seconds) {
        return test::runGame({"--headless", "--launch", "CATVIEW", "--seconds", seconds, "--content", dir.file("content"), "--store",
                              dir.file("s" + std::to_string(++runs) + ".db")},
                             dir, test::Seed::fixed, env);
    };
    // Long enough a run (20 minutes of game, a good part of a second) that the check of
    // the content, a few hundredths of a second, ends well before it.
    const std::string longRun = "1200";

    const test::GameRun unnoted = run("3");
    ASSERT_EQ(unnoted.exitCode, 0) << unnoted.output;
    ASSERT_FALSE(unnoted.screens().empty());
    fs::remove(note);
    ASSERT_EQ(run(longRun).exitCode, 0);
    ASSERT_TRUE(fs::exists(note)) << "sound content is noted by a run that lasts";
    const test::GameRun noted = run("3");
    ASSERT_EQ(noted.exitCode, 0) << noted.output;
    EXPECT_EQ(noted.trace, unnoted.trace) << "the same run with the note as without";

    // A template this run never shows, broken: the run plays as it always did, and the
    // content is not noted as sound.
    fs::remove(note);
    const std::string fish = "content/templates/race_item_fish.json";
    std::ofstream(dir.file(fish)) << "{\"name\": ";
    const test::GameRun unshown = run(longRun);
    EXPECT_EQ(unshown.exitCode, 0) << unshown.output;
    EXPECT_EQ(unshown.screens(), unnoted.screens());
    EXPECT_FALSE(fs::exists(note)) << "content with a broken template is never noted";
    EXPECT_EQ(test::runGame({"--validate", "--content", dir.file("content")}, dir, test::Seed::fixed, env).exitCode, 1);
    EXPECT_FALSE(fs::exists(note));

    // Mended and validated: noted. Then a template broken that this run names but never
    // shows (the menu it would go back to): checked again, refused before anything plays.
    fs::copy_file(std::string(PAW_SOURCE_DIR) + "/" + fish, dir.file(fish), fs::copy_options::overwrite_existing);
    EXPECT_EQ(test::runGame({"--validate", "--content", dir.file("content")}, dir, test::Seed::fixed, env).exitCode, 0);
    ASSERT_TRUE(fs::exists(note)) << "--validate notes the content it finds sound";
    std::ofstream(dir.file("content/templates/main_menu.json")) << "{\"name\": ";
    const test::GameRun broken = run("3");
    EXPECT_NE(broken.exitCode, 0) << broken.output;
    EXPECT_NE(broken.output.find("main_menu.json:1"), std::string::npos) << broken.output;
    EXPECT_TRUE(broken.screens().empty());
}

}  // namespace
}  // namespace paw
