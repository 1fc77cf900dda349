// SPDX-License-Identifier: MIT
// Cost of one settings write: the SQLite store (one WAL append per set, no fsync) against the
// limit, a bare prepared SQLite upsert into the same table in the same WAL mode (what the
// store costs above SQLite itself), and against the common alternative that rewrites the
// whole key-value file durably on every change.
#include "engine/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// About as many keys as the game keeps.
constexpr int kKeyCount = 60;

const std::vector<std::string>& keys() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int i = 0; i < kKeyCount; ++i) result.push_back("CarrerLevel" + std::to_string(i));
        return result;
    }();
    return names;
}

// A scratch directory on the disk the game would use ($TMPDIR, else /tmp), so fsync is real.
class ScratchDir {
public:
    ScratchDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/paw-store-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() { fs::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// The baseline: the whole map lives in memory and every change rewrites the file as
// "key=value" lines through a temporary file, fsync and rename.
class WholeFileStore {
public:
    explicit WholeFileStore(std::string path) : path_(std::move(path)), temp_(path_ + ".tmp") {}

    void setInt(const std::string& key, int value) {
        values_[key] = value;
        std::string text;
        for (const auto& [name, number] : values_) text += name + "=" + std::to_string(number) + "\n";
        const int fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            fsync(fd) != 0 || close(fd) != 0 || rename(temp_.c_str(), path_.c_str()) != 0) {
            throw std::runtime_error("whole-file rewrite failed");
        }
    }

private:
    std::string path_;
    std::string temp_;
    std::map<std::string, int> values_;
};

void BM_SettingsStoreSetInt(benchmark::State& state) {
    ScratchDir dir;
    paw::SettingsStore store(dir.file("settings.db"));
    for (const auto& key : keys()) store.setInt(key, 0);
    int i = 0;
    for (auto _ : state) {
        store.setInt(keys()[i % kKeyCount], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsStoreSetInt);

// The limit: one prepared upsert statement on a WAL database with synchronous = NORMAL, the
// store's own schema and settings, and nothing else around it.
class RawSqliteUpsert {
public:
    explicit RawSqliteUpsert(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("sqlite3_open failed");
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                          "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT,"
                          " CHECK ((int_value IS NULL) <> (text_value IS NULL))) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        if (sqlite3_prepare_v3(db_,
                               "INSERT INTO settings(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                               "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL",
                               -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
            throw std::runtime_error("prepare failed");
        }
    }
    ~RawSqliteUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void setInt(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        if (sqlite3_step(upsert_) != SQLITE_DONE) throw std::runtime_error("upsert failed");
        sqlite3_reset(upsert_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_RawSqliteWalUpsertSetInt(benchmark::State& state) {
    ScratchDir dir;
    RawSqliteUpsert store(dir.file("raw.db"));
    for (const auto& key : keys()) store.setInt(key, 0);
    int i = 0;
    for (auto _ : state) {
        store.setInt(keys()[i % kKeyCount], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteWalUpsertSetInt);

// The store's set and the bare upsert in turn, each timed: "x_raw_upsert" is the store's
// time over the bare upsert's, both from this run (the time shown is the store's).
void BM_SettingsStoreVsRawUpsert(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScratchDir dir;
    paw::SettingsStore store(dir.file("settings.db"));
    RawSqliteUpsert raw(dir.file("raw.db"));
    for (const auto& key : keys()) store.setInt(key, 0), raw.setInt(key, 0);
    double storeSeconds = 0, rawSeconds = 0;
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys()[i % kKeyCount];
        const auto t0 = Clock::now();
        store.setInt(key, i);
        const auto t1 = Clock::now();
        raw.setInt(key, i);
        const auto t2 = Clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        storeSeconds += s;
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(s);
        ++i;
    }
    state.counters["raw_upsert_us"] = rawSeconds / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * 1e6;
    state.counters["x_raw_upsert"] = rawSeconds > 0 ? storeSeconds / rawSeconds : 0;
}
BENCHMARK(BM_SettingsStoreVsRawUpsert)->UseManualTime();

void BM_WholeFileRewriteSetInt(benchmark::State& state) {
    ScratchDir dir;
    WholeFileStore store(dir.file("settings.txt"));
    for (const auto& key : keys()) store.setInt(key, 0);
    int i = 0;
    for (auto _ : state) {
        store.setInt(keys()[i % kKeyCount], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeFileRewriteSetInt);

void BM_SettingsStoreGetInt(benchmark::State& state) {
    ScratchDir dir;
    paw::SettingsStore store(dir.file("settings.db"));
    for (int k = 0; k < kKeyCount; ++k) store.setInt(keys()[k], k);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(keys()[i % kKeyCount]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsStoreGetInt);

// The worst a frame pays for the store while another program holds its write lock: a set plus
// a retry that is due at once (normally due once a second). Each retry waits for the lock for
// SettingsStore::kWriteBusyMs, then gives up and keeps the change in memory.
void BM_SettingsStoreSetAndRetryWhileLocked(benchmark::State& state) {
    ScratchDir dir;
    const std::string path = dir.file("settings.db");
    paw::SettingsStore store(path, [](const std::string&) {});
    for (const auto& key : keys()) store.setInt(key, 0);
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE settings SET int_value = 1", nullptr, nullptr, nullptr);
    store.setRetryInterval(std::chrono::milliseconds(0));
    int i = 0;
    for (auto _ : state) {
        store.setInt(keys()[i % kKeyCount], i);
        store.retryIfDue();
        ++i;
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsStoreSetAndRetryWhileLocked)->Unit(benchmark::kMillisecond);

}  // namespace
