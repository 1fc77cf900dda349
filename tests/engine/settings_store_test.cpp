#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

void execSql(const fs::path& path, const char* sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Leaves the journal un-checkpointed, as a process that died would.
    if (keepJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

std::string queryText(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

// Runs `body` in a forked child; the child's exit status is what `body` returns.
int runInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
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
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SettingsStoreTest, ValuesRoundTripAndSurviveReopen) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"LevelPlayed", 20}, {"Zero", 0}, {"Negative", -7}, {"Min", INT_MIN}, {"Max", INT_MAX},
        {"quote'key\"; DROP TABLE settings;--", 3}, {"", 11}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"RemoteBanner", "ca-app-pub-3940256099942544/6300978111"},
        {"Empty", ""},
        {"Injection", "x'); DELETE FROM settings; --"},
        {"Unicode", "\xC3\xA9l\xC3\xA9phant \xF0\x9F\x90\xBE"},
        {"EmbeddedNul", std::string("a\0b", 3)}};

    // Parent directories are created on demand.
    const std::string nested = (dir_ / "a" / "b" / "settings.db").string();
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

TEST_F(SettingsStoreTest, SettingOneTypeReplacesTheOther) {
    {
        SettingsStore store(path_);
        store.setInt("IntThenString", 5);
        store.setString("IntThenString", "five");
        store.setString("StringThenInt", "six");
        store.setInt("StringThenInt", 6);
    }
    for (int pass = 0; pass < 2; ++pass) {  // once as written, once after reopening
        SettingsStore store(path_);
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
        store.setInt("ComingFromSplash", 1);
    }
    SettingsStore reopened(path_);
    EXPECT_FALSE(reopened.hasKey("Animal3"));
    EXPECT_FALSE(reopened.hasKey("RemoteInter"));
    EXPECT_EQ(reopened.getInt("ComingFromSplash"), 1);
}

TEST_F(SettingsStoreTest, MemoryStoresArePrivateAndLeaveNoFile) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    {
        SettingsStore first(":memory:");
        SettingsStore second(":memory:");
        first.setInt("PlayerXP", 300);
        EXPECT_EQ(first.getInt("PlayerXP"), 300);
        EXPECT_FALSE(second.hasKey("PlayerXP"));
        first.save();
    }
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SettingsStoreTest, SavePutsEverythingIntoTheMainFile) {
    SettingsStore store(path_);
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
        for (int i = 0; i < 10'000'000; ++i) {
            const std::string key = "k" + std::to_string(i);
            if (i % 2) {
                store.setString(key, "v" + std::to_string(i));
            } else {
                store.setInt(key, i * 3 + 1);
            }
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    close(fds[1]);
    int last = -1;
    int reported = 0;
    bool killed = false;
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
    for (int i = 0; i <= last; ++i) {
        const std::string key = "k" + std::to_string(i);
        const bool ok = i % 2 ? store.getString(key) == "v" + std::to_string(i)
                              : store.getInt(key, -1) == i * 3 + 1;
        if (!ok && ++missing <= 5) ADD_FAILURE() << key << " was reported written but is lost";
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideIntactAndAFreshStoreOpens) {
    GetParam().make(path_);
    const std::string bytes = readFile(path_);
    const bool hadJournal = fs::exists(path_ + "-wal");
    const std::string journal = hadJournal ? readFile(path_ + "-wal") : "";
    {
        SettingsStore store(path_);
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
                    std::mt19937 random(7);
                    std::string bytes(8192, '\0');
                    for (char& c : bytes) c = static_cast<char>(random());
                    writeFile(path, bytes);
                }},
        BadFile{"TextFile", [](const fs::path& path) { writeFile(path, "LevelPlayed=4\n"); }},
        BadFile{"ForeignDatabase",
                [](const fs::path& path) {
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
                    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);
                }},
        BadFile{"ForeignTableNamedSettings",
                [](const fs::path& path) {
                    execSql(path, "CREATE TABLE settings(name TEXT, value TEXT);"
                                  "INSERT INTO settings VALUES('Animal1', '1');");
                }},
        BadFile{"OwnStoreWithDamagedPage",
                [](const fs::path& path) {
                    {
                        SettingsStore store(path);
                        for (int i = 0; i < 2000; ++i) store.setInt("Animal" + std::to_string(i), i);
                    }
                    std::string bytes = readFile(path);
                    ASSERT_GT(bytes.size(), 4u * 4096);
                    for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(0xAB);
                    writeFile(path, bytes);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, RepeatedBadFilesAreAllKept) {
    for (const char* content : {"first bad file", "second bad file", "third bad file"}) {
        writeFile(path_, content);
        SettingsStore store(path_);
        EXPECT_NE(store.warning(), "");
    }
    std::vector<std::string> kept;
    for (const auto& file : asideFiles()) kept.push_back(readFile(file));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
}

TEST_F(SettingsStoreTest, ThrowsNamingThePathWhenNoStoreCanBeCreated) {
    writeFile(dir_ / "file", "x");
    fs::create_directory(dir_ / "directory");
    for (const fs::path& path : {dir_ / "file" / "settings.db", dir_ / "directory"}) {
        try {
            SettingsStore store(path.string());
            ADD_FAILURE() << "no exception for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "directory"));
    EXPECT_EQ(readFile(dir_ / "file"), "x");
}

// A write refused by the file system (here: a file-size limit, as on a full disk) is kept in
// memory, reported on stderr, and reaches the file once writing works again.
TEST_F(SettingsStoreTest, FailedWriteIsKeptReportedAndWrittenLater) {
    const std::string errPath = (dir_ / "stderr.txt").string();
    const std::string big(256 * 1024, 'x');
    const int result = runInChild([&] {
        const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(errFd, STDERR_FILENO);
        signal(SIGXFSZ, SIG_IGN);
        SettingsStore store(path_);
        store.setInt("PlayerXP", 10);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setString("RemoteBanner", big);  // does not fit under the limit
        if (store.getString("RemoteBanner") != big) return 10;
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        store.setInt("LevelPlayed", 3);
        return 0;
    });
    ASSERT_EQ(result, 0);
    const std::string err = readFile(errPath);
    EXPECT_NE(err.find("RemoteBanner"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    SettingsStore store(path_);
    EXPECT_EQ(store.getInt("PlayerXP"), 10);
    EXPECT_EQ(store.getString("RemoteBanner"), big);
    EXPECT_EQ(store.getInt("LevelPlayed"), 3);
}

TEST_F(SettingsStoreTest, ObserverSeesEverySetAndDeleteAll) {
    SettingsStore store(":memory:");
    std::vector<std::tuple<std::string, std::string, bool>> seen;
    store.setWriteObserver([&](const std::string& key, const std::string& value, bool isString) {
        // The value is already readable when the observer runs.
        EXPECT_EQ(store.hasKey(key), key != "*");
        seen.emplace_back(key, value, isString);
    });
    store.setInt("CareerMode", 1);
    store.setInt("PetCareMode", -2);
    store.setString("RemoteRewarded", "unit");
    store.setString("Empty", "");
    store.deleteAll();
    store.setInt("CareerMode", 0);
    const std::vector<std::tuple<std::string, std::string, bool>> expected = {
        {"CareerMode", "1", false}, {"PetCareMode", "-2", false}, {"RemoteRewarded", "unit", true},
        {"Empty", "", true},        {"*", "", false},             {"CareerMode", "0", false}};
    EXPECT_EQ(seen, expected);
}

TEST(SettingsStoreDefaultPathTest, FollowsXdgDataHomeThenHome) {
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedXdg = saved("XDG_DATA_HOME");
    const auto savedHome = saved("HOME");
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    setenv("HOME", "/home/vet", 1);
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
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
}

}  // namespace
