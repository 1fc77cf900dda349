// SPDX-License-Identifier: MIT
// The parsed content kept beside the note: every template and scene of the game comes
// back from it exactly as parsing and checking its file gives it, and a pack that is
// damaged, cut short, of another format or of other content is never used: the line
// says which file and what is wrong, and the files are read instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/reflection.h"
#include "engine/core/template.h"
#include "engine/core/template_pack.h"
#include "engine/core/trace.h"
#include "engine/runtime/content_record.h"
#include "tests/support/run_game.h"

namespace paw {
namespace {

namespace fs = std::filesystem;

const std::string kGameContent = std::string(PAW_SOURCE_DIR) + "/content";

// Compares two trees depth first. A failed size check ends only the call it happens in, so
// siblings of the mismatched node are still compared, while the loops never index past the shorter
// list.
void expectSameNode(const TemplateNode& a, const TemplateNode& b) {
    // The scopes nest with the recursion, so a failure deep in a tree prints the chain of nodes
    // that leads to it.
    SCOPED_TRACE(a.jsonPath.empty() ? "(root)" : a.jsonPath);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.jsonPath, b.jsonPath);
    // Compared exactly, with no tolerance: the pack has to give back the very numbers that parsing
    // gave.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((&a.position.x)[i], (&b.position.x)[i]);
        EXPECT_EQ((&a.scale.x)[i], (&b.scale.x)[i]);
    }
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.size.x, b.size.x);
    EXPECT_EQ(a.size.y, b.size.y);
    ASSERT_EQ(a.components.size(), b.components.size());
    for (std::size_t i = 0; i < a.components.size(); ++i) {
        const TemplateComponent &x = a.components[i], &y = b.components[i];
        EXPECT_EQ(x.cls, y.cls);
        EXPECT_EQ(x.enabled, y.enabled);
        EXPECT_EQ(x.jsonPath, y.jsonPath);
        // dump() tells an integer from a float and keeps every digit.
        EXPECT_EQ(x.fields.dump(), y.fields.dump());
        // By value 1 and 1.0 are equal in nlohmann's json, so this check alone would let an
        // integer that came back as a float pass; the dump above catches that.
        EXPECT_EQ(x.fields, y.fields);
    }
    ASSERT_EQ(a.children.size(), b.children.size());
    for (std::size_t i = 0; i < a.children.size(); ++i) expectSameNode(a.children[i], b.children[i]);
}

class ParsedContent : public ::testing::Test {
protected:
    test::ScratchDir dir;
    // Any 32 characters serve here, since write and open are simply handed the same string;
    // nothing in these tests hashes the files.
    const std::string digest = std::string(32, 'd');
    std::string pack() const { return dir.file("cache/content-checked-parsed-" + digest); }

    // Gives the pack's raw bytes, or an empty string when the file cannot be opened.
    std::string bytes() const {
        std::ifstream in(pack(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file, so a shortened copy leaves no old tail behind. The temporary stream
    // closes at the end of the statement, which puts the bytes in place before the next open reads
    // them.
    void rewrite(const std::string& b) const { std::ofstream(pack(), std::ios::binary | std::ios::trunc) << b; }
};

TEST_F(ParsedContent, EveryTemplateAndSceneOfTheGameComesBackAsParsedAndChecked) {
    Content parsed(kGameContent);
    // Validation comes before the write because it goes through the whole content, and the pack is
    // made from what has been loaded by then.
    ASSERT_EQ(parsed.validateAll(), std::vector<std::string>{});
    ASSERT_TRUE(ContentPack::write(pack(), digest, parsed.loadedTemplates(), parsed.loadedScenes()));

    std::string why;
    auto opened = ContentPack::open(pack(), digest, why);
    ASSERT_NE(opened, nullptr) << why;
    Content packed(kGameContent);
    packed.usePack(std::move(opened));
    EXPECT_EQ(packed.templateNames(), parsed.templateNames());
    EXPECT_EQ(packed.sceneIndices(), parsed.sceneIndices());
    // With no names the loop below would compare nothing and still pass.
    ASSERT_FALSE(parsed.templateNames().empty());
    for (const std::string& name : parsed.templateNames()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(packed.hasTemplate(name));
        const auto a = parsed.templateNamed(name), b = packed.templateNamed(name);
        EXPECT_EQ(a->name, b->name);
        EXPECT_EQ(a->file, b->file);
        expectSameNode(a->root, b->root);
    }
    for (const int index : parsed.sceneIndices()) {
        SCOPED_TRACE("scene " + std::to_string(index));
        const auto a = parsed.scene(index), b = packed.scene(index);
        EXPECT_EQ(a->name, b->name);
        EXPECT_EQ(a->file, b->file);
        expectSameNode(a->root, b->root);
    }
    // Asked only after the loops have requested each tree, because a damaged tree is noticed when
    // it is requested, not when the pack is opened.
    EXPECT_TRUE(packed.hasPack()) << "nothing in the pack was found damaged";
    EXPECT_FALSE(packed.hasTemplate("no_such_screen"));
}

TEST_F(ParsedContent, APackThatCannotBeTrustedIsNeverUsedAndSaysWhy) {
    const std::string fixtures = std::string(PAW_SOURCE_DIR) + "/tests/fixtures/content";
    Content parsed(fixtures);
    parsed.validateAll();
    ASSERT_TRUE(ContentPack::write(pack(), digest, parsed.loadedTemplates(), parsed.loadedScenes()));
    const std::string good = bytes();
    std::string why;
    // The undamaged pack must open first; otherwise the refusals below could come from something
    // other than the damage.
    ASSERT_NE(ContentPack::open(pack(), digest, why), nullptr) << why;

    // damage takes its own copy of the good bytes, so one case never builds on another; says is a
    // phrase the refusal has to contain.
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
        const char* says;
    };
    // The offsets follow the layout: 8 bytes of format mark, then the 32 of the digest, up to byte
    // 39. A cut at 20 leaves 12 characters of the digest, while a cut at 60 leaves it whole with
    // 20 bytes after it. Flipping one bit of byte 64 is sure to change it and keeps the length.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }, "not a parsed content file"},
        {"another format", [](std::string b) { return b.replace(0, 8, "PAWPACK0"); }, "not a parsed content file"},
        {"cut in its head", [](std::string b) { return b.substr(0, 20); }, "not a parsed content file"},
        {"cut in its index", [](std::string b) { return b.substr(0, 60); }, "cut short"},
        {"one byte of the index changed", [](std::string b) { return b.replace(64, 1, 1, char(b[64] ^ 0x20)); }, "is damaged"},
        {"another content's", [](std::string b) { return b.replace(8, 32, std::string(32, 'e')); }, "other content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rewrite(c.damage(good));
        EXPECT_EQ(ContentPack::open(pack(), digest, why), nullptr);
        EXPECT_NE(why.find(pack()), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    rewrite(good);
    // The reverse of the last case: the file is intact, and it is the caller's digest that
    // differs.
    EXPECT_EQ(ContentPack::open(pack(), std::string(32, 'e'), why), nullptr) << "asked for other content";
    fs::remove(pack());
    EXPECT_EQ(ContentPack::open(pack(), digest, why), nullptr);
    // why is reused from the refusals above, so open has to leave it empty here, not merely return
    // null.
    EXPECT_EQ(why, "") << "no pack is nothing to say";

    // A tree's bytes changed (its last byte, inside the last tree written): the pack opens,
    // that tree is refused when asked for, said once, and read from its file instead.
    std::string damaged = good;
    // Flipping the lowest bit always gives a different byte, and the length stays as it was.
    damaged.back() = char(damaged.back() ^ 0x01);
    rewrite(damaged);
    auto opened = ContentPack::open(pack(), digest, why);
    ASSERT_NE(opened, nullptr) << why;
    Content packed(fixtures);
    packed.usePack(std::move(opened));
    // Cleared before the first request, so the count further down covers only what reading these
    // trees reports.
    Trace::get().clearRecent();
    // Requests all templates and then all scenes, so the damaged tree is reached wherever it lies,
    // and the trees asked for after it must still match.
    for (const std::string& name : parsed.templateNames()) {
        SCOPED_TRACE(name);
        expectSameNode(packed.templateNamed(name)->root, parsed.templateNamed(name)->root);
    }
    for (const int index : parsed.sceneIndices()) expectSameNode(packed.scene(index)->root, parsed.scene(index)->root);
    EXPECT_FALSE(packed.hasPack()) << "a damaged pack is let go";
    int said = 0;
    for (const nlohmann::json& e : Trace::get().recent()) {
        const std::string text = e.value("text", "");
        // Both the path and the phrase must appear, so other trace entries are not counted.
        if (text.find(pack()) != std::string::npos && text.find("is damaged") != std::string::npos) ++said;
    }
    EXPECT_EQ(said, 1);
}

// The binary: --validate keeps the parsed content beside the note, a start plays the
// same run from it, and a damaged one is said, the files are read, and a run that lasts
// makes it afresh.
TEST(ParsedContentRun, AStartPlaysTheSameFromTheParsedContentAndADamagedOneIsSaid) {
    test::ScratchDir dir;
    fs::copy(kGameContent, dir.file("content"), fs::copy_options::recursive);
    int runs = 0;
    // The counter gives each run a store of its own (none1.db, then noted2.db and so on), so
    // nothing saved by one run can alter the next; cache names the folder that the run uses as its
    // cache home.
    auto run = [&](const std::string& cache, const std::string& seconds = "3") {
        return test::runGame({"--headless", "--launch", "CATVIEW", "--seconds", seconds, "--content", dir.file("content"), "--store",
                              dir.file(cache + std::to_string(++runs) + ".db")},
                             dir, test::Seed::fixed, {{"XDG_CACHE_HOME", dir.file(cache)}});
    };
    // The baseline: its cache folder starts out empty, so there is no pack to play from.
    const test::GameRun fromFiles = run("none");
    ASSERT_EQ(fromFiles.exitCode, 0) << fromFiles.output;
    ASSERT_EQ(test::runGame({"--validate", "--content", dir.file("content")}, dir, test::Seed::fixed, {{"XDG_CACHE_HOME", dir.file("noted")}}).exitCode, 0);
    std::vector<fs::path> packs;
    for (const auto& e : fs::directory_iterator(dir.file("noted/pawclinic")))
        if (e.path().filename().string().find("-parsed-") != std::string::npos) packs.push_back(e.path());
    // Exactly one is needed, as packs[0] is damaged and reopened below.
    ASSERT_EQ(packs.size(), 1u);
    const test::GameRun fromPack = run("noted");
    ASSERT_EQ(fromPack.exitCode, 0) << fromPack.output;
    EXPECT_EQ(fromPack.trace, fromFiles.trace);

    // Opening for reading and writing keeps the existing bytes, so only the one at offset 70 is
    // overwritten and the length does not change.
    std::fstream(packs[0], std::ios::in | std::ios::out | std::ios::binary).seekp(70).put('\x7f');
    const test::GameRun damaged = run("noted");
    EXPECT_EQ(damaged.exitCode, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("warning: the parsed content " + packs[0].string()), std::string::npos) << damaged.output;
    // Screens rather than the whole trace, since this run also has a warning to report.
    EXPECT_EQ(damaged.screens(), fromFiles.screens());

    // A run long enough to check the whole content again makes the copy afresh.
    ASSERT_EQ(run("noted", "1200").exitCode, 0);
    // The file name ends in the 32 characters of the digest, and open refuses a pack under any
    // other. The content has not changed, so the fresh copy carries the same name.
    const std::string digest = packs[0].filename().string().substr(packs[0].filename().string().size() - 32);
    std::string why;
    EXPECT_NE(ContentPack::open(packs[0].string(), digest, why), nullptr) << why;
}

}  // namespace
}  // namespace paw
