// Cost of one settings write: the SQLite store (one WAL append per set, no fsync) against the
// common alternative that rewrites the whole key-value file durably on every change.
#include "engine/store/settings_store.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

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
