// SPDX-License-Identifier: MIT
#pragma once
// Persistent key-value settings: one SQLite file, one row per key, each key holding either an
// integer or a string. Every set is committed on its own (WAL journal, synchronous=NORMAL), so a
// set that reached the file survives the process being killed; save() checkpoints the journal
// into the main file. Reads are served from an in-memory copy and never touch SQLite.
//
// The store never fails its caller and never makes it wait for long. A file that is not a valid
// store is moved aside and replaced by a fresh one (see warning()). When the file cannot be used
// at all, or a write does not reach it (locked by another program, read-only, disk full, ...),
// the store says why once (reporter and notice), keeps every change in memory and tries the file
// again every retry interval; a locked file is waited for a few milliseconds at most. A second
// instance of the game on the same file finds it owned (an flock on the file) and plays on in
// memory, saying so, and never writes or moves the file.
// Single-threaded: all calls come from the main thread.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace paw {

class SettingsStore {
public:
    /// Opens (creating if needed, with parent directories) the store at `path`. ":memory:" gives a
    /// private in-memory store. A file that is not a valid store is renamed to
    /// "<path>.corrupt-<YYYYMMDD-HHMMSS>" (with "-N" appended if that name is taken), and a fresh
    /// store is created; warning() then names both files. Never throws: when no store can be used
    /// at the path, saving() is false and the store keeps everything in memory. `reporter`
    /// receives the problems found from the start (see setReporter).
    using Reporter = std::function<void(const std::string& line)>;
    explicit SettingsStore(const std::string& path, Reporter reporter = {});
    ~SettingsStore();  ///< writes what is pending (waiting a little longer), checkpoints, closes

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The stored integer, or `defaultValue` when the key is absent or holds something else (a
    /// string, or a number outside the 32-bit range); the latter is reported once per key.
    int getInt(const std::string& key, int defaultValue = 0) const;
    void setInt(const std::string& key, int value);
    /// The stored string, or `defaultValue` when the key is absent or holds something else
    /// (reported once per key).
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteAll();
    /// Tries at once to write what is pending, then checkpoints the journal into the main file.
    void save();
    /// Tries the file again when changes are pending and the retry interval has passed since the
    /// last attempt. Cheap otherwise; meant to be called once a frame.
    void retryIfDue();
    const std::string& path() const;
    /// Empty unless the file found at the path was moved aside on open.
    const std::string& warning() const;

    /// True while every change so far has reached the file.
    bool saving() const { return saving_; }
    /// Why changes do not reach the file (empty while saving()).
    const std::string& trouble() const { return trouble_; }
    /// True when another instance of the game holds the file: this one never writes it.
    bool ownedElsewhere() const { return ownedElsewhere_; }
    /// A short line for the player when saving stopped or came back, once per change of state
    /// (the same trouble twice in a row is said once); empty when there is nothing new to say.
    std::string takeNotice();

    /// Called after every set with (key, value as text, isString, saved): `saved` tells whether
    /// the value reached the file or is kept in memory only. deleteAll calls it with key "*"
    /// (empty value, isString false). The value is already readable when it is called.
    using WriteObserver = std::function<void(const std::string& key, const std::string& value,
                                             bool isString, bool saved)>;
    void setWriteObserver(WriteObserver observer);
    /// Receives one line for each problem: saving stopped or resumed (with the reason and path),
    /// a value of the wrong type. Default: stderr, prefixed "settings store: ".
    void setReporter(Reporter reporter);
    void setRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

    /// $XDG_DATA_HOME/pawclinic/settings.db, or ~/.local/share/pawclinic/settings.db.
    static std::string defaultPath();

    /// How long one write may wait for a lock held by another program, and how long opening
    /// and closing may (once per run, outside frames).
    static constexpr int kWriteBusyMs = 3;
    static constexpr int kOpenBusyMs = 250;

private:
    // What a key holds: an integer, a string, or a stored value the game cannot use (kept as a
    // description for the report; reads give the default).
    struct Unusable {
        std::string what;
    };
    using Value = std::variant<int, std::string, Unusable>;
    using Rows = std::unordered_map<std::string, Value>;

    // Why the file cannot take the changes: the full reason for the log and a short one for the
    // player, plus whether reconnecting (rather than writing again) is the way to retry.
    struct Trouble {
        std::string reason;
        std::string brief;
        bool reconnect = true;
    };

    std::optional<Trouble> connect();
    std::optional<Trouble> checkPlace();
    std::optional<Trouble> takeOwnership();
    std::optional<Trouble> openDatabase(bool moveAsideIfBad);
    /// Reads and checks a store: an SQLite error code, or SQLITE_OK with `rows`, `fresh` (an
    /// empty database) or `notAStore` (why the file is not one of ours) filled in.
    static int readRows(sqlite3* db, Rows& rows, bool& fresh, std::string& notAStore);
    bool readImmutable(Rows& rows);
    void adopt(Rows rows);
    std::optional<Trouble> flushPending();
    bool attempt();
    std::optional<std::string> moveAside();  ///< the error, if it could not be moved
    void closeDatabase();
    void releaseOwnership();
    void write(const std::string& key, Value value, const std::string& text, bool isString);
    Trouble troubleFromDatabase(const std::string& doing) const;
    static Trouble alreadyRunning();
    void enterTrouble(const Trouble& trouble);
    void leaveTrouble();
    void report(const std::string& line) const;
    void reportUnusable(const std::string& key, const Value& value, const char* wanted) const;

    std::string path_;
    std::string warning_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    int ownerFd_ = -1;  // holds the flock that says this instance owns the file
    bool ownedElsewhere_ = false;
    bool loaded_ = false;  // the cache holds what the file held (or the file was fresh)
    Rows cache_;
    // Changes that have not reached the file yet; a pending clear comes before the rows.
    std::map<std::string, Value> pending_;
    bool pendingClear_ = false;
    bool saving_ = true;
    std::string trouble_;
    bool reconnect_ = false;
    std::string lastTold_;  // the last trouble said to the player
    bool toldRecovery_ = false;
    int busyMs_ = kWriteBusyMs;
    std::string notice_;
    std::chrono::milliseconds retryInterval_{1000};
    std::chrono::steady_clock::time_point nextRetry_{};
    mutable std::set<std::string> reportedKeys_;
    WriteObserver observer_;
    Reporter reporter_;
};

}  // namespace paw
