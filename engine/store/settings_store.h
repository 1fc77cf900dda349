#pragma once
// Persistent key-value settings: one SQLite file, one row per key, each key holding either an
// integer or a string. Every set is committed on its own (WAL journal, synchronous=NORMAL), so a
// set that has returned survives the process being killed; save() checkpoints the journal into
// the main file. Reads are served from an in-memory copy and never touch SQLite.
//
// The store never reports a failure to its caller: a file that is not a valid store is moved
// aside and replaced by a fresh one (see warning()), and a write that fails at run time is kept
// in memory, reported on stderr and written again on the next set or save().
// Single-threaded: all calls come from the main thread.
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace paw {

class SettingsStore {
public:
    /// Opens (creating if needed, with parent directories) the store at `path`.
    /// ":memory:" gives a private in-memory store. A file that is not a valid store is renamed
    /// to "<path>.corrupt-<YYYYMMDD-HHMMSS>" (with "-N" appended if that name is taken), and a
    /// fresh store is created; warning() then names both files.
    /// Throws std::runtime_error (naming the path) only when no store can be created there.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();  ///< checkpoints and closes

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The stored integer, or `defaultValue` when the key is absent or holds a string.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    /// The stored string, or `defaultValue` when the key is absent or holds an integer.
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteAll();
    /// Checkpoints the journal into the main file (and retries any write that failed).
    void save();
    const std::string& path() const;
    /// Empty unless the file found at the path was moved aside on open.
    const std::string& warning() const;

    /// Called after every set with (key, value as text, isString), and with key "*" (empty
    /// value, isString false) after deleteAll. The value is already readable when it is called.
    using WriteObserver =
        std::function<void(const std::string& key, const std::string& value, bool isString)>;
    void setWriteObserver(WriteObserver observer);

    /// $XDG_DATA_HOME/pawclinic/settings.db, or ~/.local/share/pawclinic/settings.db.
    static std::string defaultPath();

private:
    using Value = std::variant<int, std::string>;

    enum class OpenResult { Ok, NotAStore };
    OpenResult openAndValidate(std::string& error);
    void moveAside();
    void prepareStatements();
    void closeDatabase();
    void store(const std::string& key, const Value& value);
    // Each returns false on failure, with the SQLite message in lastError_.
    bool writeRow(const std::string& key, const Value& value);
    bool clearRows();
    bool rewriteAll();
    void reportFailure(const std::string& what) const;
    void notify(const std::string& key, const std::string& value, bool isString) const;

    std::string path_;
    std::string warning_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::unordered_map<std::string, Value> cache_;
    // Set when a write failed: the file lags behind the cache until rewriteAll() succeeds.
    bool dirty_ = false;
    std::string lastError_;
    WriteObserver observer_;
};

}  // namespace paw
