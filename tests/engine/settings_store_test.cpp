// SPDX-License-Identifier: MIT
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using paw::SettingsStore;

namespace {

// Runs the settings store against real files and checks what it keeps in memory, what reaches the
// disk and what it says when the disk refuses. Each fixture test has a temporary folder, and the
// helpers read raw bytes or use SQLite directly, so files can be prepared and inspected without
// the store. Many tests close a store at the end of an inner scope and open another on the same
// path, because the first open store owns the file. Tests that change limits, mounts or the user
// run in a forked child and report through its exit status.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole content of an existing file. The temporary stream is destroyed at the end of
// the statement, so the bytes are written out before the function returns.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds databases that the store itself would not write. The last connection to close a WAL
// database normally checkpoints it and deletes the journal; `keepJournal` switches that off. A
// failed assertion leaves only this helper, not the calling test.
void execSql(const fs::path& path, const char* sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Leaves the journal un-checkpointed, as a process that died would.
    if (keepJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

// Opens read-only, so that a check can neither create the file nor change it. A missing file, a
// bad statement and an empty result all come back as "<error>", which no test expects as a value.
std::string queryText(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied before the statement is finalized.
        // Finalizing comes before closing because sqlite3_close refuses while a statement is still
        // open.
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// Runs `body` in a forked child; the child's exit status is what `body` returns.
int runInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    // _exit keeps the child from returning into the test runner and from running the parent's exit
    // handlers. Failures recorded by test macros in the child would be lost with it, so bodies
    // return a different number for each failed check.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus the signal number, for example 137 for SIGKILL,
    // well away from the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/paw-store-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Files moved aside for `path_`, without their journals.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        // Directory iteration has no defined order, so the names are sorted to give the same
        // result each time.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SettingsStoreTest, ValuesRoundTripAndSurviveReopen) {
    // The keys include an empty one and one with quotes and SQL, which would break a statement
    // that pasted keys into its text. The values cover both ends of the int range.
    const std::vector<std::pair<std::string, int>> ints = {
        {"LevelPlayed", 20}, {"Zero", 0}, {"Negative", -7}, {"Min", INT_MIN}, {"Max", INT_MAX},
        {"quote'key\"; DROP TABLE settings;--", 3}, {"", 11}};
    // The last value needs its explicit length: built from the literal alone, the string would
    // stop at the NUL and hold just "a".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"RemoteBanner", "ca-app-pub-3940256099942544/6300978111"},
        {"Empty", ""},
        {"Injection", "x'); DELETE FROM settings; --"},
        {"Unicode", "\xC3\xA9l\xC3\xA9phant \xF0\x9F\x90\xBE"},
        {"EmbeddedNul", std::string("a\0b", 3)}};

    // Parent directories are created on demand.
    const std::string nested = (dir_ / "a" / "b" / "settings.db").string();
    // The defaults passed for stored keys, 99 and "default", differ from every stored value, so a
    // lost key cannot pass as found. The same checks run on the writing store and on a reopened
    // one.
    auto expectAll = [&](const SettingsStore& store) {
        for (const auto& [key, value] : ints) {
            EXPECT_TRUE(store.hasKey(key)) << key;
            EXPECT_EQ(store.getInt(key, 99), value) << key;
        }
        for (const auto& [key, value] : strings) {
            EXPECT_TRUE(store.hasKey(key)) << key;
            EXPECT_EQ(store.getString(key, "default"), value) << key;
        }
        EXPECT_FALSE(store.hasKey("Absent"));
        EXPECT_EQ(store.getInt("Absent"), 0);
        EXPECT_EQ(store.getInt("Absent", 42), 42);
        EXPECT_EQ(store.getString("Absent"), "");
        EXPECT_EQ(store.getString("Absent", "fallback"), "fallback");
    };
    {
        SettingsStore store(nested);
        EXPECT_EQ(store.path(), nested);
        EXPECT_EQ(store.warning(), "");
        for (const auto& [key, value] : ints) store.setInt(key, value);
        for (const auto& [key, value] : strings) store.setString(key, value);
        store.setInt("LevelPlayed", 19);  // overwritten below: the last write wins
        store.setInt("LevelPlayed", 20);
        expectAll(store);
    }
    SettingsStore reopened(nested);
    EXPECT_EQ(reopened.warning(), "");
    expectAll(reopened);
}

// A key holds one type at a time. Writing the other type replaces the old value, and asking for
// the old type then gives the caller's default instead of a stale value.
TEST_F(SettingsStoreTest, SettingOneTypeReplacesTheOther) {
    // Swallows what the store reports about the reads of the wrong type below.
    const auto quiet = [](const std::string&) {};
    {
        SettingsStore store(path_, quiet);
        store.setInt("IntThenString", 5);
        store.setString("IntThenString", "five");
        store.setString("StringThenInt", "six");
        store.setInt("StringThenInt", 6);
    }
    for (int pass = 0; pass < 2; ++pass) {  // once as written, once after reopening
        SettingsStore store(path_, quiet);
        EXPECT_EQ(store.getInt("IntThenString", -1), -1);
        EXPECT_EQ(store.getString("IntThenString"), "five");
        EXPECT_EQ(store.getInt("StringThenInt"), 6);
        EXPECT_EQ(store.getString("StringThenInt", "none"), "none");
        EXPECT_TRUE(store.hasKey("IntThenString"));
        EXPECT_TRUE(store.hasKey("StringThenInt"));
    }
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheFileAndTheStoreStaysUsable) {
    {
        SettingsStore store(path_);
        for (int i = 0; i < 10; ++i) store.setInt("Animal" + std::to_string(i), 1);
        store.setString("RemoteInter", "id");
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("Animal3"));
        EXPECT_FALSE(store.hasKey("RemoteInter"));
        // Written after the clearing in the same session, this value must outlive the reopen while
        // the earlier ones stay gone.
        store.setInt("ComingFromSplash", 1);
    }
    SettingsStore reopened(path_);
    EXPECT_FALSE(reopened.hasKey("Animal3"));
    EXPECT_FALSE(reopened.hasKey("RemoteInter"));
    EXPECT_EQ(reopened.getInt("ComingFromSplash"), 1);
}

TEST_F(SettingsStoreTest, MemoryStoresArePrivateAndLeaveNoFile) {
    const fs::path before = fs::current_path();
    // A store that took ":memory:" for a file name would create that file in the current folder.
    // Working inside the test folder lets the final is_empty check catch it.
    fs::current_path(dir_);
    {
        SettingsStore first(":memory:");
        SettingsStore second(":memory:");
        first.setInt("PlayerXP", 300);
        EXPECT_EQ(first.getInt("PlayerXP"), 300);
        EXPECT_FALSE(second.hasKey("PlayerXP"));
        first.save();
    }
    // Leaves the test folder before TearDown removes it, so that later tests do not run in a
    // deleted current folder.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SettingsStoreTest, SavePutsEverythingIntoTheMainFile) {
    SettingsStore store(path_);
    // The store stays open until the copy has been made. Closing the last connection to a WAL
    // database checkpoints it as well, which would hide a save() that did nothing.
    store.setInt("GDPR_Consent", 1);
    store.save();
    // After a checkpoint the main file alone holds the data: a copy of it without its journal
    // still reads back.
    const fs::path copy = dir_ / "copy.db";
    fs::copy_file(path_, copy);
    EXPECT_EQ(queryText(copy, "SELECT int_value FROM settings WHERE key = 'GDPR_Consent'"), "1");
}

// A child writes keys one by one and reports each returned set; whatever it reported must be
// in the file after it is killed without warning.
TEST_F(SettingsStoreTest, ReportedWritesSurviveSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        SettingsStore store(path_);
        // The upper bound is far more than the parent waits for, so the child is still writing
        // when the signal comes. If it did finish, the check on the exit status would fail the
        // test.
        for (int i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            // Odd keys hold strings and even keys ints, so both kinds of write are covered: k3
            // holds "v3" and k4 holds 4 * 3 + 1 = 13.
            if (i % 2) {
                store.setString(key, "v" + std::to_string(i));
            } else {
                store.setInt(key, i * 3 + 1);
            }
            // The number goes out only after the set has returned, so each number in the pipe
            // stands for a completed write. Writes this small to a pipe are atomic, so the parent
            // never reads half a number.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    // The parent has to close its own copy of the writing end; while that is open, read() would
    // block after the child's death instead of reporting the end.
    close(fds[1]);
    int last = -1;
    int reported = 0;
    bool killed = false;
    // Reading goes on after the kill until the pipe is empty, since reports sent before the child
    // died still count. `last` can therefore end well above 500.
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) {
        last = reported;
        if (!killed && last >= 500) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";
    ASSERT_GE(last, 500);

    SettingsStore store(path_);
    EXPECT_EQ(store.warning(), "");
    int missing = 0;
    // Stops at the last reported key. A later write may have reached the file without its report
    // being sent, so nothing is claimed about it.
    for (int i = 0; i <= last; ++i) {
        const std::string key = "k" + std::to_string(i);
        const bool ok = i % 2 ? store.getString(key) == "v" + std::to_string(i)
                              : store.getInt(key, -1) == i * 3 + 1;
        // Names only the first five lost keys; the total is checked after the loop.
        if (!ok && ++missing <= 5) ADD_FAILURE() << key << " was reported written but is lost";
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

// One kind of file the store cannot use. `name` becomes part of the test's name, where GoogleTest
// accepts only letters, digits and underscores; `make` creates the file at the given path.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this overload by the argument's type and prints the name; without it, it would
// fall back to dumping the object's bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideIntactAndAFreshStoreOpens) {
    GetParam().make(path_);
    // File and journal are read before a store touches them, because these bytes are the measure
    // of "intact" below.
    const std::string bytes = readFile(path_);
    const bool hadJournal = fs::exists(path_ + "-wal");
    const std::string journal = hadJournal ? readFile(path_ + "-wal") : "";
    {
        SettingsStore store(path_);
        // Some of the bad files hold a key "Animal1" or a column called "name". Neither may show
        // up in the fresh store.
        EXPECT_FALSE(store.hasKey("Animal1"));
        EXPECT_FALSE(store.hasKey("name"));
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        const std::string asideName = aside[0].filename().string();
        EXPECT_TRUE(std::regex_match(asideName, std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
            << asideName;
        EXPECT_EQ(readFile(aside[0]), bytes);
        if (hadJournal) {
            EXPECT_EQ(readFile(aside[0].string() + "-wal"), journal);
        }
        EXPECT_NE(store.warning().find(path_), std::string::npos) << store.warning();
        EXPECT_NE(store.warning().find(aside[0].string()), std::string::npos) << store.warning();
        store.setInt("LevelPlayed", 4);
    }
    // The fresh store is a real one: it keeps its data and is not moved aside again.
    SettingsStore reopened(path_);
    EXPECT_EQ(reopened.warning(), "");
    EXPECT_EQ(reopened.getInt("LevelPlayed"), 4);
    EXPECT_EQ(asideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreBadFileTest,
    ::testing::Values(
        BadFile{"RandomBytes",
                [](const fs::path& path) {
                    // The fixed seed produces the same bytes on every run, so a failure can be
                    // repeated.
                    std::mt19937 random(7);
                    std::string bytes(8192, '\0');
                    for (char& c : bytes) c = static_cast<char>(random());
                    writeFile(path, bytes);
                }},
        BadFile{"TextFile", [](const fs::path& path) { writeFile(path, "LevelPlayed=4\n"); }},
        BadFile{"ForeignDatabase",
                [](const fs::path& path) {
                    // A valid SQLite database without a settings table: being readable as a
                    // database is not enough to be accepted.
                    execSql(path, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                                  "INSERT INTO users(name) VALUES('Rex');");
                }},
        // Its newest data is still in the journal, which must go along with the file.
        BadFile{"ForeignDatabaseWithJournal",
                [](const fs::path& path) {
                    execSql(path,
                            "PRAGMA journal_mode=WAL;"
                            "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                            "INSERT INTO users(name) VALUES('Rex');",
                            /*keepJournal=*/true);
                    // Guards the case itself: without data in the journal, the test would not show
                    // that the journal moves along with the file.
                    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);
                }},
        BadFile{"ForeignTableNamedSettings",
                [](const fs::path& path) {
                    // The table has the store's table name but other columns, so a check for the
                    // name alone would wrongly accept the file and then find no int_value in it.
                    execSql(path, "CREATE TABLE settings(name TEXT, value TEXT);"
                                  "INSERT INTO settings VALUES('Animal1', '1');");
                }},
        BadFile{"OwnStoreWithDamagedPage",
                [](const fs::path& path) {
                    {
                        SettingsStore store(path);
                        // Two thousand rows make the file larger than the four pages required
                        // below. The scope then closes the store, so that the bytes are read from
                        // a finished file.
                        for (int i = 0; i < 2000; ++i) store.setInt("Animal" + std::to_string(i), i);
                    }
                    std::string bytes = readFile(path);
                    ASSERT_GT(bytes.size(), 4u * 4096);
                    // Overwrites bytes 4096 to 8191, the second page. The first page, with the
                    // SQLite header and the schema, stays whole, so the file still looks like a
                    // proper store and the damage shows only when its content is read.
                    for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xAB);
                    writeFile(path, bytes);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, RepeatedBadFilesAreAllKept) {
    // The rounds can easily fall within the same second, where a name made from date and time
    // alone would repeat. Each round also overwrites the fresh store that the round before left at
    // the path.
    for (const char* content : {"first bad file", "second bad file", "third bad file"}) {
        writeFile(path_, content);
        SettingsStore store(path_);
        EXPECT_NE(store.warning(), "");
    }
    // Compares contents and not names, sorted because the order of the names need not follow the
    // order of the rounds.
    std::vector<std::string> kept;
    for (const auto& file : asideFiles()) kept.push_back(readFile(file));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
}

// Places where no store can be: the game plays on from memory, says once why (naming the path),
// tells the player, leaves whatever is there alone, and creates nothing beside it.
TEST_F(SettingsStoreTest, UnusablePlacesPlayOnInMemoryAndSayWhyOnce) {
    writeFile(dir_ / "file", "x");
    fs::create_directory(dir_ / "directory");
    fs::create_symlink(dir_ / "missing" / "settings.db", dir_ / "dangling");
    struct Case {
        fs::path path;
        const char* why;
    };
    // Each case is a path and a piece of the reason expected for it: a parent that is a file, a
    // path that is a folder, a link into a folder that was never created, and a device.
    const Case cases[] = {
        {dir_ / "file" / "settings.db", "is a file, not a folder"},
        {dir_ / "directory", "is a folder, not a file"},
        {dir_ / "dangling", "whose folder does not exist"},
        {"/dev/full", "not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        {
            SettingsStore store(c.path.string(), [&](const std::string& line) { lines.push_back(line); });
            EXPECT_FALSE(store.saving()) << c.path;
            EXPECT_NE(store.trouble().find(c.why), std::string::npos) << store.trouble();
            EXPECT_NE(store.takeNotice().find("Progress can't be saved"), std::string::npos) << c.path;
            EXPECT_EQ(store.takeNotice(), "") << "the player is told once";
            store.setInt("PlayerXP", 40);
            store.setString("RemoteBanner", "unit");
            EXPECT_EQ(store.getInt("PlayerXP"), 40);
            EXPECT_EQ(store.getString("RemoteBanner"), "unit");
            store.save();  // tries again, and fails the same way without saying it again
            EXPECT_FALSE(store.saving());
        }
        // Checked after the store has closed, so a line added on closing would count too. The
        // assertion stops the test before lines[0] is read from an empty list.
        ASSERT_GE(lines.size(), 1u) << c.path;
        EXPECT_NE(lines[0].find(c.path.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        EXPECT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "directory"));
    EXPECT_TRUE(fs::is_empty(dir_ / "directory"));
    EXPECT_EQ(readFile(dir_ / "file"), "x");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
    for (const char* beside : {"/dev/full-wal", "/dev/full-shm", "/dev/full-journal"}) {
        EXPECT_FALSE(fs::exists(beside)) << beside;
    }
}

// A dangling link whose target folder exists: the store is created at the target, the link stays.
TEST_F(SettingsStoreTest, DanglingLinkIntoAFolderCreatesItsTarget) {
    // The relative target is resolved from the folder that holds the link, not from the current
    // folder of the process, so the store has to appear as dir_/target.db.
    fs::create_symlink("target.db", dir_ / "link.db");
    {
        SettingsStore store((dir_ / "link.db").string());
        EXPECT_TRUE(store.saving()) << store.trouble();
        store.setInt("LevelPlayed", 2);
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.db"));
    EXPECT_EQ(queryText(dir_ / "target.db", "SELECT int_value FROM settings WHERE key = 'LevelPlayed'"), "2");
}

// A write refused by the file system (here: a file-size limit) is kept in memory, reported once
// on stderr, and reaches the file, with what came after it, once writing works again.
TEST_F(SettingsStoreTest, FailedWriteIsKeptReportedAndWrittenLater) {
    const std::string errPath = (dir_ / "stderr.txt").string();
    const std::string big(256 * 1024, 'x');
    const int result = runInChild([&] {
        const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The store below is given no reporter, so its lines go to stderr. The redirection has to
        // be in place before the store is constructed.
        dup2(errFd, STDERR_FILENO);
        // By default this signal ends a process that writes past its file-size limit. Ignored, it
        // lets the write fail with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        SettingsStore store(path_);
        store.setInt("PlayerXP", 10);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered and the hard one stays, which is what allows an ordinary
        // process to raise it again later.
        const rlim_t unlimited = limit.rlim_cur;
        // The 256 KiB value cannot fit into a file of at most 64 KiB, while the small value
        // written before is already stored.
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setString("RemoteBanner", big);  // does not fit under the limit
        if (store.getString("RemoteBanner") != big) return 10;
        if (store.saving()) return 11;
        store.setInt("LevelPlayed", 3);  // kept in memory, behind the one that failed
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.save();
        if (!store.saving()) return 12;
        return 0;
    });
    ASSERT_EQ(result, 0);
    const std::string err = readFile(errPath);
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
    EXPECT_NE(err.find("saved again"), std::string::npos) << err;
    // Two lines in all: one for the failure and one for the recovery. The second refused set must
    // not add another.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;

    SettingsStore store(path_);
    EXPECT_EQ(store.getInt("PlayerXP"), 10);
    EXPECT_EQ(store.getString("RemoteBanner"), big);
    EXPECT_EQ(store.getInt("LevelPlayed"), 3);
}

// Lines a store reports, for tests that check what it says.
struct Said {
    std::vector<std::string> lines;
    // The returned function keeps a pointer to this object, so a Said must be declared before the
    // store that uses it and outlive that store.
    SettingsStore::Reporter reporter() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
    std::string all() const { return testing::PrintToString(lines); }
};

// Another program holding the write lock: writes wait a few milliseconds at most, are kept in
// memory (and observed as not saved), and reach the file once the lock is gone.
TEST_F(SettingsStoreTest, WriteLockedByAnotherProgramIsKeptAndWrittenWhenFreed) {
    { SettingsStore(path_).setInt("PlayerXP", 7); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock but still lets others read, so the store opens normally
    // and notices the lock only when it writes. The pending update is undone by the ROLLBACK
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE settings SET int_value = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    Said said;
    {
        SettingsStore store(path_, said.reporter());
        EXPECT_TRUE(store.saving());
        EXPECT_EQ(store.getInt("PlayerXP"), 7);
        std::vector<bool> saved;
        // Records only whether each write reached the file at the time it was made.
        store.setWriteObserver([&](const std::string&, const std::string&, bool, bool ok) { saved.push_back(ok); });
        store.setInt("LevelPlayed", 2);
        store.setInt("PlayerXP", 9);
        EXPECT_FALSE(store.saving());
        EXPECT_NE(store.trouble().find("locked"), std::string::npos) << store.trouble();
        EXPECT_EQ(saved, (std::vector<bool>{false, false}));
        store.save();  // still locked
        EXPECT_FALSE(store.saving());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        store.save();
        EXPECT_TRUE(store.saving()) << store.trouble();
        store.setInt("AnimalPlayed", 1);
        // The two delayed values were written by save(), yet the observer gets no second call for
        // them: the list grows by one entry, for the new set.
        EXPECT_EQ(saved, (std::vector<bool>{false, false, true}));
    }
    sqlite3_close(other);
    ASSERT_EQ(said.lines.size(), 2u) << said.all();
    EXPECT_NE(said.lines[0].find("is locked by another program"), std::string::npos) << said.all();
    EXPECT_NE(said.lines[1].find("saved again"), std::string::npos) << said.all();
    SettingsStore reopened(path_);
    EXPECT_EQ(reopened.getInt("LevelPlayed"), 2);
    EXPECT_EQ(reopened.getInt("PlayerXP"), 9);
    EXPECT_EQ(reopened.getInt("AnimalPlayed"), 1);
    EXPECT_TRUE(asideFiles().empty());
}

// Locked so hard that it cannot even be read at start: nothing is moved aside, the game plays
// from memory, and when the lock goes the file's values come in under what was set meanwhile.
TEST_F(SettingsStoreTest, FileLockedAtStartIsReadLaterAndMerged) {
    {
        SettingsStore store(path_);
        store.setInt("PlayerXP", 7);
        store.setInt("LevelPlayed", 1);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its locks after COMMIT until the connection closes,
    // so even readers are shut out. The update assigns each value to itself and so changes
    // nothing.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET int_value = int_value; COMMIT",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string before = readFile(path_);
    Said said;
    SettingsStore store(path_, said.reporter());
    EXPECT_FALSE(store.saving());
    EXPECT_NE(store.trouble().find("locked"), std::string::npos) << store.trouble();
    EXPECT_EQ(readFile(path_), before);
    EXPECT_TRUE(asideFiles().empty());
    // The file still says 1 for this key. After the merge the value set meanwhile wins, giving 2,
    // while PlayerXP, untouched in memory, comes from the file as 7.
    store.setInt("LevelPlayed", 2);
    // Closing the connection is what releases the lock; the save() that follows is then the first
    // attempt that can succeed.
    sqlite3_close(other);
    store.save();
    EXPECT_TRUE(store.saving()) << store.trouble();
    EXPECT_EQ(store.getInt("PlayerXP"), 7);
    EXPECT_EQ(store.getInt("LevelPlayed"), 2);
    EXPECT_EQ(queryText(path_, "SELECT int_value FROM settings WHERE key = 'LevelPlayed'"), "2");
}

// The file is owned by the first instance; a second one reads it, says so, and never writes.
TEST_F(SettingsStoreTest, SecondInstanceReadsTheFileButNeverWritesIt) {
    // Stays open for the whole test, because owning the file lasts as long as the first store
    // does.
    SettingsStore first(path_);
    first.setInt("PlayerXP", 5);
    Said said;
    {
        SettingsStore second(path_, said.reporter());
        EXPECT_TRUE(second.ownedElsewhere());
        EXPECT_FALSE(second.saving());
        EXPECT_EQ(second.getInt("PlayerXP"), 5);
        EXPECT_EQ(second.takeNotice(), "Progress can't be saved: the game is already running");
        // Both changes stay in the second store's memory. The final query reads 5, so neither the
        // 99 nor the deletion reached the file.
        second.setInt("PlayerXP", 99);
        second.deleteAll();
        second.save();
    }
    ASSERT_EQ(said.lines.size(), 1u) << said.all();
    EXPECT_NE(said.lines[0].find("another instance"), std::string::npos) << said.all();
    // The owner must still be able to write after the second store has come and gone.
    first.setInt("LevelPlayed", 1);
    EXPECT_TRUE(first.saving());
    EXPECT_EQ(queryText(path_, "SELECT int_value FROM settings WHERE key = 'PlayerXP'"), "5");
}

// Values the game cannot use read as the caller's default and are reported once, by key;
// a number beyond 32 bits is not cut down to its low bits.
TEST_F(SettingsStoreTest, ValuesOfTheWrongTypeReadAsTheDefaultAndAreReportedOnce) {
    { SettingsStore(path_).setInt("Other", 1); }
    // The store created the table, and these rows go around it. SQLite's column types are only a
    // preference, so an integer column accepts 'three' and 2.5. Cut to 32 bits, the large number
    // would read as 5, which looks like a plausible level.
    execSql(path_, "INSERT INTO settings VALUES('PlayerXP', NULL, 'lots');"
                   "INSERT INTO settings VALUES('LevelPlayed', 1099511627781, NULL);"  // 2^40 + 5
                   "INSERT INTO settings VALUES('AnimalPlayed', 'three', NULL);"
                   "INSERT INTO settings VALUES('SelectedPackage', 2.5, NULL);"
                   "INSERT INTO settings VALUES('RemoteBanner', 12, NULL);");
    Said said;
    SettingsStore store(path_, said.reporter());
    // Single unusable values do not make the file a bad one, so it is not moved aside and there is
    // no warning.
    EXPECT_EQ(store.warning(), "");
    // The second pass repeats every read and must add no line, which leaves five lines for five
    // bad keys. "Other" is a good value among them and must go unreported.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store.getInt("PlayerXP", -1), -1);
        EXPECT_EQ(store.getInt("LevelPlayed", -1), -1);
        EXPECT_EQ(store.getInt("AnimalPlayed", -1), -1);
        EXPECT_EQ(store.getInt("SelectedPackage", -1), -1);
        EXPECT_EQ(store.getString("RemoteBanner", "configured"), "configured");
        EXPECT_EQ(store.getInt("Other"), 1);
    }
    // The key counts as present although its value reads as the default; hasKey does not look at
    // the type.
    EXPECT_TRUE(store.hasKey("LevelPlayed"));
    ASSERT_EQ(said.lines.size(), 5u) << said.all();
    for (const char* key : {"PlayerXP", "LevelPlayed", "AnimalPlayed", "SelectedPackage", "RemoteBanner"}) {
        const auto line = std::find_if(said.lines.begin(), said.lines.end(), [&](const std::string& l) {
            return l.find(std::string("\"") + key + "\"") != std::string::npos;
        });
        EXPECT_NE(line, said.lines.end()) << key << " " << said.all();
    }
    EXPECT_NE(said.all().find("1099511627781"), std::string::npos) << said.all();
    // A normal set replaces the unusable value, and the key reads properly again.
    store.setInt("LevelPlayed", 3);
    EXPECT_EQ(store.getInt("LevelPlayed"), 3);
}

// Runs `body` as a user that file permissions apply to: this process when it is not root,
// else a child that has dropped to "nobody". 77: the system does not allow dropping.
int runUnprivileged(const std::function<int()>& body) {
    return runInChild([&] {
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group any more.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 77;
        return body();
    });
}

// Read-only places (file, folder): the progress in the file still shows, nothing is written,
// moved or deleted, and the reason says read-only. Permissions do not bind root, so as root
// the check runs as "nobody".
TEST_F(SettingsStoreTest, ReadOnlyFileOrFolderShowsProgressAndKeepsChangesInMemory) {
    // mkdtemp creates the folder for its owner alone. "nobody" needs to pass through it to reach
    // the case folders inside.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    struct Case {
        const char* name;
        bool fileWritable, folderWritable;
    };
    for (const Case c : {Case{"read-only file", false, true}, Case{"read-only folder", true, false},
                         Case{"both", false, false}}) {
        const fs::path folder = dir_ / c.name;
        fs::create_directory(folder);
        const fs::path file = folder / "settings.db";
        {
            // The file is written and closed while everything is still writable, so that each case
            // starts from saved progress.
            SettingsStore store(file.string());
            store.setInt("PlayerXP", 5);
        }
        const std::string before = readFile(file);
        // When root created the files, ownership decides what "nobody" may write. Whatever a case
        // calls writable is handed over to that user; the rest stays with root.
        if (geteuid() == 0) {
            if (c.folderWritable) {
                ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
            }
            if (c.fileWritable) {
                ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
            }
        }
        fs::permissions(file, c.fileWritable ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read
                                             : fs::perms::owner_read | fs::perms::others_read | fs::perms::group_read);
        if (!c.folderWritable) fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        const int result = runUnprivileged([&] {
            // The exit codes tell the failed step: 10 progress not read, 11 still claims to save,
            // 12 wrong reason, 13 change not kept in memory.
            SettingsStore store(file.string(), [](const std::string&) {});
            if (store.getInt("PlayerXP") != 5) return 10;
            store.setInt("PlayerXP", 6);
            if (store.saving()) return 11;
            if (store.trouble().find("read-only") == std::string::npos) return 12;
            if (store.getInt("PlayerXP") != 6) return 13;
            return 0;
        });
        if (result == 77) GTEST_SKIP() << "cannot drop to an unprivileged user here";
        EXPECT_EQ(result, 0) << c.name;
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(readFile(file), before) << c.name;
        // An empty journal left beside the file is accepted; one with content would mean that
        // something was written.
        EXPECT_FALSE(fs::exists(file.string() + "-wal") && fs::file_size(file.string() + "-wal") > 0) << c.name;
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
        }
    }
}

// In a child: a private mount of a small tmpfs at `where`. False where mounting is not allowed.
bool mountSmallDisk(const fs::path& where, const char* options) {
    // Gives the child a mount namespace of its own, which disappears with it, so there is nothing
    // to unmount afterwards.
    if (unshare(CLONE_NEWNS) != 0) return false;
    // New mounts can spread between namespaces that share them. Marking the whole tree private
    // first keeps the tmpfs out of the parent's view.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
}

// A real full disk (a tmpfs of 256 KiB): the write is kept, the reason says the disk is full,
// and once space is freed everything reaches the file.
TEST_F(SettingsStoreTest, FullDiskKeepsChangesAndSaysSoThenCatchesUp) {
    const fs::path disk = dir_ / "disk";
    fs::create_directory(disk);
    const int result = runInChild([&] {
        // The mount exists only in the child. The parent sees an empty folder at the same path, so
        // the reopened store has to be checked in here as well.
        if (!mountSmallDisk(disk, "size=256k")) return 77;
        const std::string file = (disk / "settings.db").string();
        std::string trouble;
        {
            SettingsStore store(file, [](const std::string&) {});
            store.setInt("PlayerXP", 10);
            const int filler = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::string block(4096, 'f');
            // Writes until the file system takes no more. A partly accepted block returns a
            // positive count, so the loop goes on and uses up the last bytes too.
            while (write(filler, block.data(), block.size()) > 0) {
            }
            close(filler);
            store.setString("RemoteBanner", std::string(64 * 1024, 'x'));
            store.setInt("LevelPlayed", 3);
            if (store.saving()) return 10;
            // The reason is taken before the filler is removed, while the store is still failing.
            trouble = store.trouble();
            if (trouble.find("the disk is full") == std::string::npos) return 11;
            // Frees the space without touching the store's own file, so the next save() has room
            // for the 64 KiB value and the one queued after it.
            fs::remove(disk / "filler");
            store.save();
            if (!store.saving()) return 12;
        }
        SettingsStore reopened(file);
        if (reopened.getInt("PlayerXP") != 10 || reopened.getInt("LevelPlayed") != 3) return 13;
        if (reopened.getString("RemoteBanner").size() != 64 * 1024) return 14;
        return 0;
    });
    if (result == 77) GTEST_SKIP() << "cannot mount a small tmpfs here (needs a private mount namespace)";
    EXPECT_EQ(result, 0);
}

// A read-only file system (the same tmpfs remounted read-only), which binds root too.
TEST_F(SettingsStoreTest, ReadOnlyFileSystemShowsProgressAndTouchesNothing) {
    const fs::path disk = dir_ / "disk";
    fs::create_directory(disk);
    const int result = runInChild([&] {
        if (!mountSmallDisk(disk, "size=1m")) return 77;
        const std::string file = (disk / "settings.db").string();
        { SettingsStore(file).setInt("PlayerXP", 5); }
        // The store has to be closed by now: the kernel refuses to make a mount read-only while a
        // file on it is open for writing.
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
        {
            SettingsStore store(file, [](const std::string&) {});
            if (store.getInt("PlayerXP") != 5) return 10;
            if (store.saving() || store.trouble().find("read-only") == std::string::npos) return 11;
            store.setInt("PlayerXP", 6);
            if (store.getInt("PlayerXP") != 6) return 12;
        }
        // Made writable again so that the store opened at the end works under normal conditions
        // and would show any damage as a warning.
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT, nullptr) != 0) return 13;
        int entries = 0;
        // Counts whatever lies beside the store's file, such as a journal or a file moved aside;
        // none may be left.
        for (const auto& entry : fs::directory_iterator(disk)) entries += entry.path().filename() != "settings.db";
        if (entries != 0) return 14;
        SettingsStore reopened(file);
        // The 6 was set in memory only, so the file must still give 5.
        return reopened.getInt("PlayerXP") == 5 && reopened.warning().empty() ? 0 : 15;
    });
    if (result == 77) GTEST_SKIP() << "cannot mount a small tmpfs here (needs a private mount namespace)";
    EXPECT_EQ(result, 0);
}

TEST_F(SettingsStoreTest, ObserverSeesEverySetAndDeleteAll) {
    SettingsStore store(":memory:");
    std::vector<std::tuple<std::string, std::string, bool, bool>> seen;
    // Values arrive as text, so -2 comes as "-2", and `isString` tells an int from a string.
    // deleteAll comes as the key "*" with an empty value. A store in memory reports its writes as
    // saved.
    store.setWriteObserver([&](const std::string& key, const std::string& value, bool isString, bool saved) {
        // The value is already readable when the observer runs.
        EXPECT_EQ(store.hasKey(key), key != "*");
        seen.emplace_back(key, value, isString, saved);
    });
    store.setInt("CareerMode", 1);
    store.setInt("PetCareMode", -2);
    store.setString("RemoteRewarded", "unit");
    store.setString("Empty", "");
    store.deleteAll();
    store.setInt("CareerMode", 0);
    const std::vector<std::tuple<std::string, std::string, bool, bool>> expected = {
        {"CareerMode", "1", false, true}, {"PetCareMode", "-2", false, true}, {"RemoteRewarded", "unit", true, true},
        {"Empty", "", true, true},        {"*", "", false, true},             {"CareerMode", "0", false, true}};
    EXPECT_EQ(seen, expected);
}

TEST(SettingsStoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Copies the value, because the pointer from getenv may become invalid with the next
        // setenv. No value means unset, which is kept apart from set but empty.
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME");
    const auto savedHome = saved("HOME");
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    setenv("HOME", "/home/vet", 1);
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to
    // .local/share under HOME.
    for (const Case& c : {Case{"/data", "/data/pawclinic/settings.db"},
                          Case{nullptr, "/home/vet/.local/share/pawclinic/settings.db"},
                          Case{"", "/home/vet/.local/share/pawclinic/settings.db"},
                          Case{"relative/dir", "/home/vet/.local/share/pawclinic/settings.db"}}) {
        if (c.xdg) {
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(SettingsStore::defaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    // The environment belongs to the whole process, so both variables are put back for the tests
    // that run later.
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
}

}  // namespace
