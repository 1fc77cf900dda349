// SPDX-License-Identifier: MIT
// Broken copies of the content, checked by `--validate` and by starting the game:
// every fault is one line naming the file and the place, and the exit status says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"

namespace fs = std::filesystem;

namespace paw::test {
namespace {

// Gives each test its own scratch copy of the source tree's content folder, so files can be broken
// without touching the originals. A test damages that copy or writes a faulty script, runs the
// real game binary on it, and judges only the exit status and the captured output. Faults are
// matched as substrings, and the newlines are usually counted too, so that an extra report fails
// the test as surely as a missing one. The scratch directory lives as long as the test, so cases
// looping inside one test must undo each other's damage themselves.
class BadContent : public ::testing::Test {
protected:
    ScratchDir dir;
    // The recursive copy does not ask to overwrite, so it throws if the files are already there.
    // Anyone calling this a second time has to remove the content folder first.
    void SetUp() override { fs::copy(std::string(PAW_SOURCE_DIR) + "/content", dir.file("content"), fs::copy_options::recursive); }
    // Reads the scratch copy, so it sees earlier edits made by the same test. A missing or
    // malformed file makes the parse throw, which fails the test.
    nlohmann::json read(const std::string& name) const {
        std::ifstream in(dir.file("content/" + name));
        return nlohmann::json::parse(in);
    }
    // Counts newline characters, so a last line without one would not be counted.
    static std::size_t lines(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')); }
};

TEST_F(BadContent, ValidateFindsUnknownNamesBrokenRecipesAndConfigFaults) {
    // Only the first two components are meant to be faulty. The Sparks child has no entry in the
    // expected list, so a report about it would break the line count below.
    dir.write("content/templates/zz_names.json", R"({"name": "Names", "components": [
        {"type": "Image", "sprite": "noSuchSprite"}, {"type": "AudioSource", "clip": "noSuchClip"}],
        "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "sprite": "cat"}, {"type": "Image", "sprite": ""}]}]})");
    nlohmann::json sounds = read("audio/sounds.json");
    sounds["clips"]["brokenClip"] = {{"layers", {{{"wave", "kazoo"}, {"length", 0.1}}}}};
    dir.write("content/audio/sounds.json", sounds.dump());
    // Replaces the whole file with two independent faults, a value of the wrong kind and an
    // unknown key, which must both be reported in one run.
    dir.write("content/config/network.json", R"({"reachable": "yes", "pingMs": 40})");
    nlohmann::json ads = read("config/ads.json");
    ads["AssignAdIds_CB"]["BannerIds"] = "one id";
    dir.write("content/config/ads.json", ads.dump());
    dir.write("content/config/leftover.json", "{}");
    dir.write("content/config/ads_sdk.json", R"({"initDelay": -1, "default": {"fills": 1}})");

    GameRun run = runGame({"--validate", "--content", dir.file("content")}, dir);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<std::string> expected = {
        "zz_names.json: /components/0/sprite: no sprite \"noSuchSprite\" in",
        "zz_names.json: /components/1/clip: no sound clip \"noSuchClip\" in",
        "sounds.json: clip \"brokenClip\": ",
        "network.json: /reachable: expected true or false, found \"yes\"",
        "network.json: /pingMs: unknown key",
        "ads.json: /AssignAdIds_CB/BannerIds: expected an array of a string",
        "leftover.json: no part of the game reads this file",
        "ads_sdk.json: /initDelay: expected at least 0",
        "ads_sdk.json: /default/fills: expected true or false",
    };
    for (auto& e : expected) EXPECT_NE(run.output.find(e), std::string::npos) << e << "\n" << run.output;
    // The faults add up to nine: two in the template, one in the sounds, two in network.json, one
    // each in ads.json and leftover.json, and two in ads_sdk.json.
    EXPECT_EQ(lines(run.output), expected.size()) << run.output;
}

TEST_F(BadContent, AFileThatWouldAbortIsOneLineAndANonZeroExit) {
    struct Case {
        const char* file;
        std::string text;
        const char* says;
    };
    // The brackets balance, so depth is the only thing wrong with this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // 1e309 is beyond the largest double, about 1.8e308. The twin scene is well formed by itself;
    // its fault is sharing a build index with another scene file.
    const Case cases[] = {
        {"scenes/0_splash.json", "{\"name\": \"Splash\", \"objects\": [{\"name\": \"A\", \"rotation\": -1e309}]}", "0_splash.json:1: number -1e309 is too large"},
        {"scenes/1_game.json", "{\"name\": 1, \"objects\": []}", "1_game.json: /name: expected the scene's name as a string"},
        {"templates/cat_view.json", deep, "cat_view.json:1: nested deeper than 128 levels"},
        {"scenes/1_twin.json", "{\"name\": \"Twin\", \"objects\": []}", "two scene files with build index 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the previous case's damage, including added files such as 1_twin.json, which a
        // plain copy over the top would leave behind.
        fs::remove_all(dir.file("content"));
        SetUp();
        dir.write(std::string("content/") + c.file, c.text);
        GameRun check = runGame({"--validate", "--content", dir.file("content")}, dir);
        // Failure messages are cut to 400 characters because a fault that echoed the nested text
        // could print 200,000 brackets.
        EXPECT_EQ(check.exitCode, 1) << check.output.substr(0, 400);
        EXPECT_NE(check.output.find(c.says), std::string::npos) << check.output.substr(0, 400);
        EXPECT_EQ(lines(check.output), 1u) << check.output.substr(0, 400);

        {
            // The inner block ends the store's lifetime before the game process opens the same
            // file.
            SettingsStore store(dir.file("s.db"));
            store.setInt("PolicyLink", 1);  // a later run: the splash loads the game scene after 4 s
        }
        // Five seconds outlasts the 4 s splash, so a fault in the game scene is reached as well as
        // one in the splash.
        GameRun play = runGame({"--headless", "--seconds", "5", "--store", dir.file("s.db"), "--content", dir.file("content")}, dir);
        EXPECT_NE(play.exitCode, 0) << play.output.substr(0, 400);
        EXPECT_NE(play.output.find(c.says), std::string::npos) << play.output.substr(0, 400);
        // A bound on size rather than on lines: it still catches a dump of the offending text.
        EXPECT_LT(play.output.size(), 400u) << play.output.substr(0, 400);
    }
}

// Every field of a hook made the wrong kind, or left out: one line naming the file and the hook's
// place, never an abort.
TEST_F(BadContent, EveryBrokenHookFieldIsOneLine) {
    const nlohmann::json reception = read("templates/reception_view.json");
    // The home button's click hooks: /children/<i>/.../components/<j>/onClick.
    std::function<std::string(const nlohmann::json&, const std::string&)> find = [&](const nlohmann::json& o, const std::string& at) -> std::string {
        // Searches depth first and builds the JSON pointer on the way down, for example
        // /children/0/components/1/onClick. A HomeButton without a Button component does not end
        // the search; its children are tried next.
        if (o.value("name", "") == "HomeButton") {
            for (std::size_t j = 0; j < o["components"].size(); ++j)
                if (o["components"][j]["type"] == "Button") return at + "/components/" + std::to_string(j) + "/onClick";
        }
        for (std::size_t i = 0; o.contains("children") && i < o["children"].size(); ++i)
            if (auto found = find(o["children"][i], at + "/children/" + std::to_string(i)); !found.empty()) return found;
        return "";
    };
    const std::string hook = find(reception, "");
    // An empty pointer would address the whole document, and the edits below would then land in
    // the wrong place.
    ASSERT_FALSE(hook.empty());
    const nlohmann::json wrongKinds[] = {5, true, nullptr, nlohmann::json::array({"x"}), nlohmann::json::object({{"x", 1}}), "no such"};
    for (const char* field : {"target", "component", "method", "arg"}) {
        // Kind -1 stands for leaving the field out, and 0 to 5 index the list. The cast matters:
        // compared with an unsigned size, -1 would become a huge number and the loop would never
        // run.
        for (int kind = -1; kind < static_cast<int>(std::size(wrongKinds)); ++kind) {
            // Starts again from the intact template, so each run has exactly one broken field.
            nlohmann::json broken = reception;
            nlohmann::json& h = broken[nlohmann::json::json_pointer(hook)][0];
            if (kind < 0) {
                if (!h.contains(field)) continue;  // leaving out what is not there breaks nothing
                h.erase(field);
            } else {
                h[field] = wrongKinds[kind];
            }
            SCOPED_TRACE(std::string(field) + " = " + (kind < 0 ? "left out" : wrongKinds[kind].dump()));
            dir.write("content/templates/reception_view.json", broken.dump());
            GameRun check = runGame({"--validate", "--content", dir.file("content")}, dir);
            // The single combination that must pass; a null target, component or method is still a
            // fault.
            if (std::string(field) == "arg" && kind >= 0 && wrongKinds[kind].is_null()) {
                EXPECT_EQ(check.exitCode, 0) << "a null argument to a method that takes none is fine\n" << check.output;
                continue;
            }
            EXPECT_EQ(check.exitCode, 1) << check.output;
            // The pointer stops at onClick, so the hook's index within that array is checked
            // separately as "hook 0".
            EXPECT_NE(check.output.find("reception_view.json: " + hook + ": "), std::string::npos) << check.output;
            EXPECT_NE(check.output.find("hook 0: "), std::string::npos) << check.output;
            EXPECT_EQ(lines(check.output), 1u) << check.output;
        }
    }
}

TEST_F(BadContent, ASelfLinkedTemplateIsOneLine) {
    // The real file has to go first, since a link cannot be created over an existing name. The
    // relative target is resolved from the link's own folder, so the link leads back to itself and
    // opening it fails.
    fs::remove(dir.file("content/templates/star_particle.json"));
    fs::create_symlink("star_particle.json", dir.file("content/templates/star_particle.json"));
    GameRun check = runGame({"--validate", "--content", dir.file("content")}, dir);
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("star_particle.json: cannot be read (Too many levels of symbolic links)"), std::string::npos) << check.output;
}

TEST_F(BadContent, ScriptsWithHugeNumbersOrDeepLinesAreRefused) {
    // The second script starts with a good line, which shows that the reported number is the
    // faulty line's. Its 50,000 brackets are never closed, yet depth is the fault expected.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"at\": 1e309, \"key\": \"back\"}\n", "s.jsonl:1: number 1e309 is too large"},
        {"{\"at\": 0.5, \"key\": \"back\"}\n{\"at\": 1, \"pointer\": \"down\", \"x\": " + std::string(50000, '[') + "}\n", "s.jsonl:2: nested deeper than"},
    };
    for (auto& [text, says] : cases) {
        dir.write("s.jsonl", text);
        GameRun run = runGame({"--headless", "--script", "s.jsonl", "--store", dir.file("s.db")}, dir);
        // A refused script exits with 2, whereas content faults under validation exit with 1.
        EXPECT_EQ(run.exitCode, 2) << run.output.substr(0, 400);
        EXPECT_NE(run.output.find(says), std::string::npos) << run.output.substr(0, 400);
        EXPECT_EQ(lines(run.output), 1u) << run.output.substr(0, 400);
    }
}

}  // namespace
}  // namespace paw::test
