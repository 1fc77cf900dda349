// The game binary as scripts and tests drive it: launch, back key, validation of
// content and scripts, and the store it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"

namespace fs = std::filesystem;

namespace paw::test {
namespace {

TEST(Cli, LaunchShowsTheScreenAndBackReturnsToTheMenu) {
    ScratchDir dir;
    dir.write("back.jsonl", "{\"at\": 0.5, \"key\": \"back\"}\n");
    GameRun run = runGame({"--headless", "--seconds", "2", "--launch", "CATVIEW", "--store", dir.file("s.db"), "--script", "back.jsonl"}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.screens(), (std::vector<std::string>{"CATVIEW", "MAINMENU"}));
    ASSERT_FALSE(run.events("scene").empty());
    EXPECT_EQ(run.events("scene")[0]["index"], 1);
    EXPECT_EQ(run.trace.back()["ev"], "quit");
    EXPECT_NEAR(run.trace.back()["t"].get<double>(), 2.0, 0.02);
}

TEST(Cli, PlainStartGoesFromSplashToTheGameScene) {
    ScratchDir dir;
    GameRun run = runGame({"--headless", "--seconds", "5", "--store", dir.file("s.db")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto scenes = run.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["index"], 1);
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 4.0, 0.05);
    EXPECT_EQ(run.screens(), std::vector<std::string>{"CATVIEW"});  // the scene's launch screen
    // The splash marks the way in, the treatment screen clears it; the store keeps the last word.
    std::vector<int> written;
    for (auto& e : run.events("store")) {
        if (e["key"] == "ComingFromSplash") written.push_back(e["value"]);
    }
    EXPECT_EQ(written, (std::vector<int>{1, 0}));
    SettingsStore store(dir.file("s.db"));
    EXPECT_TRUE(store.hasKey("ComingFromSplash"));
    EXPECT_EQ(store.getInt("ComingFromSplash"), 0);
}

TEST(Cli, SameSeedSameRun) {
    ScratchDir a, b;
    GameRun one = runGame({"--headless", "--seconds", "1", "--launch", "MAINMENU", "--store", a.file("s.db"), "--seed", "7"}, a);
    GameRun two = runGame({"--headless", "--seconds", "1", "--launch", "MAINMENU", "--store", b.file("s.db"), "--seed", "7"}, b);
    ASSERT_EQ(one.exitCode, 0);
    EXPECT_EQ(one.trace, two.trace);
}

TEST(Cli, ValidateAcceptsTheContentAndNamesTheFaultInABrokenCopy) {
    ScratchDir dir;
    GameRun ok = runGame({"--validate"}, dir);
    EXPECT_EQ(ok.exitCode, 0) << ok.output;

    fs::copy(std::string(PAW_SOURCE_DIR) + "/content", dir.file("content"), fs::copy_options::recursive);
    dir.write("content/templates/cat_view.json", R"({"name": "CatView", "components": [{"type": "Canvas", "sortingOrdr": 1}]})");
    GameRun broken = runGame({"--validate", "--content", dir.file("content")}, dir);
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_NE(broken.output.find("cat_view.json: /components/0/sortingOrdr: class Canvas has no field"), std::string::npos) << broken.output;
    EXPECT_EQ(std::count(broken.output.begin(), broken.output.end(), '\n'), 1) << broken.output;

    // A sprite whose SVG file is gone, and one that is not SVG at all.
    fs::copy_file(std::string(PAW_SOURCE_DIR) + "/content/templates/cat_view.json", dir.file("content/templates/cat_view.json"),
                  fs::copy_options::overwrite_existing);
    fs::remove(dir.file("content/art/cat/body.svg"));
    dir.write("content/art/cat/rash.svg", "<svg");
    GameRun art = runGame({"--validate", "--content", dir.file("content")}, dir);
    EXPECT_EQ(art.exitCode, 1);
    EXPECT_NE(art.output.find("art/cat/body.svg: SVG file not found"), std::string::npos) << art.output;
    EXPECT_NE(art.output.find("art/cat/rash.svg: "), std::string::npos) << art.output;
    EXPECT_EQ(std::count(art.output.begin(), art.output.end(), '\n'), 2) << art.output;
}

TEST(Cli, BadArgumentsAndScriptsGiveOneClearLine) {
    ScratchDir dir;
    dir.write("bad.jsonl", "{\"at\": 0.1, \"key\": \"back\"}\n{\"at\": 1, \"drag\": \"Tool\"}\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {{"--headless", "--script", "bad.jsonl", "--store", dir.file("s.db")}, 2, "bad.jsonl:2: drag needs \"to\""},
        {{"--headless", "--launch", "KITCHEN", "--store", dir.file("s.db")}, 2, "unknown screen \"KITCHEN\""},
        {{"--seconds", "soon"}, 2, "--seconds needs a non-negative number"},
        {{"--frobnicate"}, 2, "unknown option \"--frobnicate\""},
    };
    for (const Case& c : cases) {
        GameRun run = runGame(c.args, dir);
        EXPECT_EQ(run.exitCode, c.code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

TEST(Cli, CorruptStoreIsMovedAsideAndTheGameStarts) {
    ScratchDir dir;
    dir.write("s.db", "this is not a settings store");
    GameRun run = runGame({"--headless", "--seconds", "0.5", "--launch", "MAINMENU", "--store", dir.file("s.db")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("warning"), std::string::npos) << run.output;
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir.path())) keptAside |= e.path().filename().string().rfind("s.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

}  // namespace
}  // namespace paw::test
