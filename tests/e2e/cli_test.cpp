// SPDX-License-Identifier: MIT
// The game binary as scripts and tests drive it: launch, back key, validation of
// content and scripts, signals, and the store it leaves behind or cannot use.
#include <gtest/gtest.h>

#include <memory>
#include <signal.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/store/settings_store.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_targets.h"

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
    {
        SettingsStore s(dir.file("s.db"));
        s.setInt("PolicyLink", 1);  // a later run: the splash does not wait for the policy
    }
    GameRun run = runGame({"--headless", "--seconds", "5", "--store", dir.file("s.db")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto scenes = run.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["index"], 1);
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 4.0, 0.05);
    EXPECT_EQ(run.screens(), std::vector<std::string>{"MAINMENU"});  // the scene's launch screen
    // The splash marks the way in; the menu reads it and leaves it.
    std::vector<int> written;
    for (auto& e : run.events("store")) {
        if (e["key"] == "ComingFromSplash") written.push_back(e["value"]);
    }
    EXPECT_EQ(written, (std::vector<int>{1}));
    SettingsStore store(dir.file("s.db"));
    EXPECT_EQ(store.getInt("ComingFromSplash"), 1);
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
    dir.write("far.jsonl", "{\"at\": 1e9, \"key\": \"back\"}\n");
    dir.write("dump.jsonl", "{\"at\": 0.1, \"dump\": \"missing/tree.json\"}\n");
    dir.write("shot.jsonl", "{\"at\": 0.1, \"screenshot\": \"missing/shot.png\"}\n");
    dir.write("pad.jsonl", "{\"at\": 0.1, \"pad\": \"a\"}\n{\"at\": 0.2, \"pad\": \"z\"}\n");
    dir.write("stick.jsonl", "{\"at\": 0.1, \"pad\": \"stick\", \"x\": 2, \"y\": 0}\n");
    dir.write("a-file", "x");
    fs::create_directory(dir.file("a-folder"));
    const std::string store = dir.file("s.db");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {{"--headless", "--script", "bad.jsonl", "--store", store}, 2, "bad.jsonl:2: drag needs \"to\""},
        {{"--headless", "--launch", "KITCHEN", "--store", store}, 2, "unknown screen \"KITCHEN\""},
        {{"--seconds", "soon"}, 2, "--seconds needs a number of seconds"},
        {{"--seconds", "nan"}, 2, "--seconds needs a number of seconds from 0 to 86400, got \"nan\""},
        {{"--seconds", "inf"}, 2, "got \"inf\""},
        {{"--seconds", "1e309"}, 2, "got \"1e309\""},
        {{"--seconds", "-0.5"}, 2, "got \"-0.5\""},
        {{"--seed", "-1"}, 2, "--seed needs a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--seed", "18446744073709551616"}, 2, "got \"18446744073709551616\""},
        {{"--headless", "--script", "far.jsonl", "--store", store}, 2, "far.jsonl:1: \"at\" must be a number of seconds from 0 to 86400"},
        {{"--headless", "--script", "a-folder", "--store", store}, 2, "a-folder: is a folder, not a script file"},
        {{"--headless", "--script", "dump.jsonl", "--store", store}, 2, "dump.jsonl:1: the folder of \"missing/tree.json\" does not exist"},
        {{"--headless", "--script", "shot.jsonl", "--store", store}, 2, "shot.jsonl:1: the folder of \"missing/shot.png\" does not exist"},
        {{"--headless", "--script", "pad.jsonl", "--store", store}, 2, "pad.jsonl:2: \"pad\" must be stick or a button"},
        {{"--headless", "--script", "stick.jsonl", "--store", store}, 2, "stick.jsonl:1: the stick needs numbers \"x\" and \"y\" from -1 to 1"},
        {{"--headless", "--screenshot-dir", "a-file", "--store", store}, 2, "--screenshot-dir a-file is a file, not a folder"},
        {{"--headless", "--seconds", "0.5", "--trace", "/dev/full", "--store", store}, 1, "cannot write the trace file /dev/full: No space left on device"},
        {{"--headless", "--trace", "a-folder", "--store", store}, 1, "cannot write the trace file a-folder"},
        {{"--frobnicate"}, 2, "unknown option \"--frobnicate\""},
        {{"--trace", "t.jsonl", "--seed"}, 2, "--seed needs an integer"},
    };
    for (const Case& c : cases) {
        GameRun run = runGame(c.args, dir);
        EXPECT_EQ(run.exitCode, c.code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

// SIGTERM and SIGINT stop a headless run the way a closed window does: the trace ends with the
// quit, the store is closed with everything in it, and the exit status names the signal.
TEST(Cli, SignalsStopAHeadlessRunCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        ScratchDir dir;
        GameProcess game({"--headless", "--seconds", "3600", "--launch", "CATVIEW", "--store", dir.file("s.db")}, dir);
        ASSERT_TRUE(game.waitForTrace("\"CatItem1\"", 30)) << "the run never got going";
        ASSERT_EQ(kill(game.pid(), signal), 0);
        GameRun run = game.wait(30);
        EXPECT_EQ(run.exitCode, 128 + signal) << run.output;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back()["ev"], "quit");
        EXPECT_EQ(run.trace.back()["signal"], signal == SIGTERM ? "SIGTERM" : "SIGINT");
        EXPECT_FALSE(fs::exists(dir.file("s.db-wal"))) << "the store was not closed";
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.warning(), "");
        EXPECT_EQ(store.getInt("CatItem1"), 1);
    }
}

// A headless run that ends on its own leaves everything written and closed whichever way
// it leaves: without the window library (the process's end frees what is left) and with
// it (a screenshot loaded it, and it shuts down piece by piece).
TEST(Cli, AHeadlessRunEndsWithItsTraceAndStoreComplete) {
    const std::vector<std::vector<std::string>> extras = {{}, {"--screenshot-dir", "shots"}};
    for (const auto& extra : extras) {
        ScratchDir dir;
        std::vector<std::string> args = {"--headless", "--seconds", "0.5", "--launch", "CATVIEW", "--store", dir.file("s.db")};
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun run = runGame(args, dir);
        SCOPED_TRACE(extra.empty() ? "no window library" : "window library");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back()["ev"], "quit");
        EXPECT_EQ(run.screens(), std::vector<std::string>{"CATVIEW"});
        EXPECT_FALSE(fs::exists(dir.file("s.db-wal"))) << "the store was not closed";
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.warning(), "");
        EXPECT_EQ(store.getInt("CatItem1"), 1);
    }
    ScratchDir dir;
    GameRun version = runGame({"--version"}, dir);  // into a pipe: flushed before the process ends
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("pawclinic "), std::string::npos) << version.output;
}

// A signal while the game is still starting (content, store, SDL, the first screen) is kept and
// honoured once the run can close cleanly: the same status and last trace line as later on.
// The handlers go in first thing, so the signal is sent the moment the process catches it.
TEST(Cli, ASignalDuringStartUpStillStopsCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ScratchDir dir;
        GameProcess game({"--headless", "--seconds", "3600", "--launch", "CATVIEW", "--store", dir.file("s.db")}, dir);
        ASSERT_TRUE(game.waitForHandler(signal, 30));
        ASSERT_EQ(kill(game.pid(), signal), 0);
        GameRun run = game.wait(30);
        EXPECT_EQ(run.exitCode, 128 + signal) << run.output;
        ASSERT_FALSE(run.trace.empty()) << "killed by the signal itself";
        EXPECT_TRUE(run.events("screen").empty()) << "the signal came after the start-up";
        EXPECT_EQ(run.trace.back()["ev"], "quit");
        EXPECT_EQ(run.trace.back()["signal"], signal == SIGTERM ? "SIGTERM" : "SIGINT");
    }
}

// A run without --seed draws its seed from the system and writes it to the trace: two sessions
// ask the grown-up different numbers, and the traced seed replays a session exactly.
TEST(Cli, WithoutASeedEachRunDrawsItsOwnAndTracesItForAReplay) {
    const auto firstQuestion = [](const GameRun& run) -> std::string {
        for (auto& e : run.events("log")) {
            const std::string text = e.value("text", "");
            if (text.rfind("GrownUpGate asks: ", 0) == 0) return text;
        }
        return "";
    };
    const auto session = [](const ScratchDir& dir, Seed seed, std::vector<std::string> extra = {}) {
        {
            SettingsStore store(dir.file("s.db"));
            for (const char* key : {"PolicyLink", "GDPR_Consent", "ComingFromSplash"}) store.setInt(key, 1);
        }
        TapPlayer player;
        player.tap(3.5, "RateUsButton");  // behind the gate
        std::vector<std::string> args = {"--headless", "--seconds", "4", "--launch", "MAINMENU", "--store", dir.file("s.db"),
                                         "--script", player.write(dir)};
        args.insert(args.end(), extra.begin(), extra.end());
        return runGame(args, dir, seed);
    };
    ScratchDir a, b, replay;
    const GameRun one = session(a, Seed::system), two = session(b, Seed::system);
    ASSERT_EQ(one.exitCode, 0) << one.output;
    ASSERT_EQ(two.events("seed").size(), 1u) << two.output;
    ASSERT_EQ(one.events("seed").size(), 1u) << one.output;
    EXPECT_NE(one.events("seed")[0]["seed"], two.events("seed")[0]["seed"]);
    ASSERT_NE(firstQuestion(one), "");
    EXPECT_NE(firstQuestion(one), firstQuestion(two));

    const std::string traced = std::to_string(one.events("seed")[0]["seed"].get<std::uint64_t>());
    const GameRun again = session(replay, Seed::system, {"--seed", traced});
    EXPECT_EQ(firstQuestion(again), firstQuestion(one));
    EXPECT_TRUE(again.events("seed").empty()) << "a given seed changes nothing in the trace";
}

// Two instances started together on a new store: no "table settings already exists", the first
// saves, the second says the game is already running, and the store stays whole.
TEST(Cli, TwoInstancesOnANewStore) {
    // Two games started together on a new store: neither trips over the other's table
    // creation, both play, and the store is whole. Whether their runs overlap depends on
    // the machine (a headless run is short), so at most one of them is told it is not first.
    for (int round = 0; round < 3; ++round) {
        ScratchDir dir;
        const std::vector<std::string> args = {"--headless", "--seconds", "3", "--launch", "CATVIEW", "--store", dir.file("s.db")};
        GameProcess one(args, dir, "one"), two(args, dir, "two");
        GameRun first = one.wait(), second = two.wait();
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(second.exitCode, 0) << second.output;
        const std::string both = first.output + second.output;
        EXPECT_EQ(both.find("already exists"), std::string::npos) << both;
        int toldRunning = 0;
        for (const GameRun* run : {&first, &second}) {
            EXPECT_EQ(run->screens(), std::vector<std::string>{"CATVIEW"});
            for (auto& t : run->events("toast")) toldRunning += t["text"] == "Progress can't be saved: the game is already running";
        }
        EXPECT_LE(toldRunning, 1) << both;
        SettingsStore store(dir.file("s.db"));
        EXPECT_EQ(store.warning(), "");
        EXPECT_EQ(store.getInt("CatItem1"), 1);
    }
}

TEST(Cli, ASecondInstanceSaysTheGameIsRunningAndLeavesTheStoreAlone) {
    ScratchDir dir;
    auto owner = std::make_unique<SettingsStore>(dir.file("s.db"));  // the first instance owns the file while open
    owner->setInt("PlayerXP", 70);
    GameRun run = runGame({"--headless", "--seconds", "3", "--launch", "CATVIEW", "--store", dir.file("s.db")}, dir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int toldRunning = 0;
    for (auto& t : run.events("toast")) toldRunning += t["text"] == "Progress can't be saved: the game is already running";
    EXPECT_EQ(toldRunning, 1) << run.output;
    owner.reset();
    SettingsStore after(dir.file("s.db"));
    EXPECT_EQ(after.getInt("PlayerXP"), 70);
    EXPECT_FALSE(after.hasKey("ComingFromSplash")) << "the second instance never writes (the cat screen writes it at once)";
}

// A store that cannot be used never stops the game: it plays, says why once (log and toast),
// traces its writes as not saved, and leaves what is at the path as it was.
TEST(Cli, TroubledStoreStillPlaysAndSaysWhy) {
    ScratchDir dir;
    dir.write("a-file", "x");
    fs::create_directory(dir.file("a-folder"));
    { SettingsStore(dir.file("locked.db")).setInt("PlayerXP", 30); }
    sqlite3* lock = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("locked.db").c_str(), &lock), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lock, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET int_value = 30; COMMIT",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    struct Case {
        std::string store, why;
    };
    const Case cases[] = {
        {dir.file("a-folder"), "is a folder, not a file"},
        {dir.file("a-file") + "/settings.db", "is a file, not a folder"},
        {"/dev/full", "is not a regular file"},
        {dir.file("locked.db"), "is locked by another program"},
    };
    for (const Case& c : cases) {
        GameRun run = runGame({"--headless", "--seconds", "1", "--launch", "CATVIEW", "--store", c.store}, dir);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.screens(), std::vector<std::string>{"CATVIEW"}) << c.store;
        EXPECT_NE(run.output.find("progress cannot be saved: " + c.store + " "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        auto toasts = run.events("toast");
        ASSERT_EQ(toasts.size(), 1u) << c.store;
        EXPECT_EQ(toasts[0]["text"].get<std::string>().rfind("Progress can't be saved: ", 0), 0u) << toasts[0];
        auto writes = run.events("store");
        ASSERT_FALSE(writes.empty());
        for (auto& w : writes) EXPECT_EQ(w.value("saved", true), false) << w;
    }
    sqlite3_close(lock);
    EXPECT_TRUE(fs::is_empty(dir.file("a-folder")));
    SettingsStore locked(dir.file("locked.db"));
    EXPECT_EQ(locked.warning(), "");
    EXPECT_EQ(locked.getInt("PlayerXP"), 30);
    for (auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().string().find("corrupt"), std::string::npos) << e.path();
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
