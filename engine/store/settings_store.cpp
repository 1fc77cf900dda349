// SPDX-License-Identifier: MIT
#include "engine/store/settings_store.h"

#include "engine/i18n/language.h"
#include "engine/platform/xdg_dirs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace paw {

namespace {

constexpr const char* kMemoryPath = ":memory:";

// Written into the SQLite header so that a foreign database with a look-alike table is still
// recognised as not ours. ASCII "PawS".
constexpr int kApplicationId = 0x50617753;

// Exactly one of the two value columns is set: the key holds an integer or a string. "IF NOT
// EXISTS" and the write lock taken first make creation safe when two processes find the same
// empty file.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  int_value INTEGER,"
    "  text_value TEXT,"
    "  CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1348564819;"
    "COMMIT;";
static_assert(kApplicationId == 1348564819);

constexpr const char* kUpsert =
    "INSERT INTO settings(key, int_value, text_value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, "
    "text_value = excluded.text_value";

// Damage that means "this file is not a usable store"; every other error (permissions, I/O,
// locking) is about the place, not the file, and moving the file would not help.
bool isBadFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Owns a statement for the duration of one query.
class Query {
public:
    Query(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error (including a failed prepare).
    int step() {
        if (rc_ == SQLITE_OK || rc_ == SQLITE_ROW) rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// At most `limit` bytes of a stored text, for a report line.
std::string excerpt(const std::string& text, std::size_t limit = 40) {
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool nameTaken(const std::string& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(name, ec));
}

// "file:" URI of a path, for the immutable read-only open.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri + "?immutable=1";
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path, Reporter reporter)
    : path_(path), reporter_(std::move(reporter)) {
    busyMs_ = kOpenBusyMs;
    if (auto trouble = connect()) enterTrouble(*trouble);
    busyMs_ = kWriteBusyMs;
    if (db_) sqlite3_busy_timeout(db_, busyMs_);
}

SettingsStore::~SettingsStore() {
    // Closing happens once, outside any frame: a locked file may be waited for a little longer.
    busyMs_ = kOpenBusyMs;
    if (db_) sqlite3_busy_timeout(db_, busyMs_);
    // A last try; its failure has been said already (enterTrouble says a new reason).
    if (!saving_ && !ownedElsewhere_ && (pendingClear_ || !pending_.empty())) attempt();
    if (db_ && saving_ && !ownedElsewhere_) {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    closeDatabase();
    releaseOwnership();
}

std::optional<SettingsStore::Trouble> SettingsStore::connect() {
    if (path_ == kMemoryPath) return openDatabase(false);
    if (auto trouble = checkPlace()) return trouble;
    if (!ownedElsewhere_ && ownerFd_ < 0) {
        if (auto trouble = takeOwnership()) return trouble;
    }
    return openDatabase(/*moveAsideIfBad=*/!ownedElsewhere_);
}

// Places where no SQLite file can be: refused before SQLite creates anything beside them (a
// device such as /dev/full would otherwise get a journal next to it in /dev).
std::optional<SettingsStore::Trouble> SettingsStore::checkPlace() {
    const fs::path file(path_);
    const fs::path parent = file.parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            for (fs::path p = parent; !p.empty(); p = p.parent_path()) {
                std::error_code ignored;
                if (fs::exists(p, ignored) && !fs::is_directory(p, ignored)) {
                    return Trouble{"cannot be created: " + p.string() + " is a file, not a folder",
                                   PAW_N_("toast.store", "its folder is a file"), true};
                }
                if (p == p.parent_path()) break;
            }
            return Trouble{"cannot be created: its folder " + parent.string() + " cannot be made (" +
                               ec.message() + ")",
                           PAW_N_("toast.store", "its folder cannot be made"), true};
        }
    }
    const fs::file_status target = fs::status(file, ec);
    if (fs::is_directory(target)) return Trouble{"is a folder, not a file", PAW_N_("toast.store", "the save file is a folder"), true};
    if (fs::exists(target) && !fs::is_regular_file(target)) {
        return Trouble{"is not a regular file (a device or a pipe)", PAW_N_("toast.store", "the save file is a device"), true};
    }
    if (!fs::exists(target) && fs::is_symlink(fs::symlink_status(file, ec))) {
        // A dangling link: opening creates its target, which needs the target's folder.
        fs::path link = fs::read_symlink(file, ec);
        if (link.is_relative()) link = parent / link;
        const fs::path linkFolder = link.parent_path().empty() ? fs::path(".") : link.parent_path();
        if (!fs::is_directory(linkFolder, ec)) {
            return Trouble{"is a link to " + link.string() + ", whose folder does not exist",
                           PAW_N_("toast.store", "the save file's link is broken"), true};
        }
    }
    return std::nullopt;
}

// One instance of the game owns the file: an flock on it (independent of SQLite's own locks)
// held for as long as the store is open.
std::optional<SettingsStore::Trouble> SettingsStore::takeOwnership() {
    int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    }
    if (fd < 0) {
        const int error = errno;
        const bool readOnly = error == EACCES || error == EROFS || error == EPERM;
        return Trouble{(readOnly ? "cannot be created here (" : "cannot be opened (") +
                           std::string(std::strerror(error)) + ")",
                       readOnly ? PAW_N_("toast.store", "the save folder is read-only") : PAW_N_("toast.store", "the save file cannot be opened"), true};
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        ownedElsewhere_ = true;
        return std::nullopt;
    }
    // Other flock errors: a file system without flock; go on unguarded.
    ownerFd_ = fd;
    return std::nullopt;
}

void SettingsStore::releaseOwnership() {
    if (ownerFd_ >= 0) ::close(ownerFd_);
    ownerFd_ = -1;
}

int SettingsStore::readRows(sqlite3* db, Rows& rows, bool& fresh, std::string& notAStore) {
    rows.clear();
    fresh = false;
    int rc = SQLITE_OK;
    // The first read of the header is where a non-SQLite file shows itself.
    int applicationId = 0;
    int objectCount = 0;
    {
        Query query(db, "SELECT (SELECT application_id FROM pragma_application_id), "
                        "(SELECT count(*) FROM sqlite_master)");
        if ((rc = query.step()) != SQLITE_ROW) return rc;
        applicationId = sqlite3_column_int(query.get(), 0);
        objectCount = sqlite3_column_int(query.get(), 1);
    }
    // An empty database (new or zero-length file) becomes a store; anything else must be one.
    if (applicationId == 0 && objectCount == 0) {
        fresh = true;
        return SQLITE_OK;
    }
    if (applicationId != kApplicationId) {
        notAStore = "not a settings store (foreign database)";
        return SQLITE_OK;
    }
    std::string columns;
    {
        Query info(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid");
        while ((rc = info.step()) == SQLITE_ROW) columns += columnText(info.get(), 0) + ",";
        if (rc != SQLITE_DONE) return rc;
    }
    if (columns != "key,int_value,text_value,") {
        notAStore = "not a settings store (unexpected table layout)";
        return SQLITE_OK;
    }
    {
        Query check(db, "PRAGMA quick_check");
        if ((rc = check.step()) != SQLITE_ROW) return rc;
        if (columnText(check.get(), 0) != "ok") {
            notAStore = "damaged database: " + columnText(check.get(), 0);
            return SQLITE_OK;
        }
    }
    Query query(db, "SELECT key, int_value, text_value FROM settings");
    while ((rc = query.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = query.get();
        std::string key = columnText(row, 0);
        const int numberType = sqlite3_column_type(row, 1);
        const int textType = sqlite3_column_type(row, 2);
        if (textType != SQLITE_NULL && numberType == SQLITE_NULL) {
            rows[std::move(key)] = columnText(row, 2);
        } else if (numberType == SQLITE_INTEGER && textType == SQLITE_NULL) {
            const sqlite3_int64 number = sqlite3_column_int64(row, 1);
            if (number >= INT_MIN && number <= INT_MAX) {
                rows[std::move(key)] = static_cast<int>(number);
            } else {
                rows[std::move(key)] = Unusable{"the number " + std::to_string(number) +
                                                ", outside the 32-bit integer range"};
            }
        } else if (numberType == SQLITE_FLOAT) {
            rows[std::move(key)] = Unusable{"the fractional number " + columnText(row, 1)};
        } else if (numberType == SQLITE_TEXT || numberType == SQLITE_BLOB) {
            rows[std::move(key)] = Unusable{"text \"" + excerpt(columnText(row, 1)) + "\" as its number"};
        } else {
            rows[std::move(key)] = Unusable{"no usable value"};
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// For a file that can be read but whose folder does not let SQLite create its journal files:
// an immutable read still shows the player's progress.
bool SettingsStore::readImmutable(Rows& rows) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    bool ok = sqlite3_open_v2(fileUri(path_).c_str(), &db, flags, nullptr) == SQLITE_OK;
    bool fresh = false;
    std::string notAStore;
    ok = ok && readRows(db, rows, fresh, notAStore) == SQLITE_OK && notAStore.empty();
    sqlite3_close(db);
    return ok;
}

std::optional<SettingsStore::Trouble> SettingsStore::openDatabase(bool moveAsideIfBad) {
    const bool memory = path_ == kMemoryPath;
    const int flags = (ownedElsewhere_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const Trouble trouble = db_ ? troubleFromDatabase("cannot be opened")
                                    : Trouble{"cannot be opened (out of memory)", PAW_N_("toast.store", "the save file cannot be opened"), true};
        closeDatabase();
        return trouble;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMs_);
    // Until the file is known to be ours, closing must not checkpoint a foreign journal into
    // it (and delete the journal): a file that is moved aside keeps the exact bytes it had.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Rows rows;
    bool fresh = false;
    std::string notAStore;
    const int rc = readRows(db_, rows, fresh, notAStore);
    if (rc != SQLITE_OK && isBadFile(rc)) notAStore = sqlite3_errmsg(db_);
    if (rc != SQLITE_OK && notAStore.empty()) {
        const Trouble trouble = ownedElsewhere_ ? alreadyRunning() : troubleFromDatabase("cannot be read");
        closeDatabase();
        // A place that refuses SQLite's journal files may still be read as it is; a locked
        // file is left alone, as its journal may hold newer values than the file.
        if (!loaded_ && !ownedElsewhere_ && (rc & 0xff) != SQLITE_BUSY && readImmutable(rows)) adopt(std::move(rows));
        return trouble;
    }
    if (!notAStore.empty()) {
        closeDatabase();
        if (ownedElsewhere_) return alreadyRunning();
        if (!moveAsideIfBad) {
            return Trouble{"is not a valid settings store (" + notAStore + ") and is left as it is",
                           PAW_N_("toast.store", "the save file is damaged"), false};
        }
        if (auto error = moveAside()) {
            return Trouble{"is not a valid settings store (" + notAStore + ") and cannot be moved aside: " + *error,
                           PAW_N_("toast.store", "the save file is damaged"), true};
        }
        releaseOwnership();
        if (auto trouble = takeOwnership()) return trouble;
        return openDatabase(false);
    }

    if (!ownedElsewhere_) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // A new store is made without waiting for the disk: it holds nothing yet, so a power
        // loss during its making loses nothing (a torn file is moved aside and made afresh),
        // and the first checkpoint after a real write syncs the whole file. The table is
        // made before the switch to WAL, so a run that saves nothing ends with an empty
        // journal and no sync at all.
        if (fresh) {
            sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
            if (sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
                const Trouble trouble = troubleFromDatabase("cannot be created");
                closeDatabase();
                return trouble;
            }
        }
        // WAL + NORMAL: a commit is one append to the journal without fsync, which survives the
        // process dying; only a power loss can take the last commits back. ":memory:" stays
        // "memory".
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        const unsigned prepare = SQLITE_PREPARE_PERSISTENT;
        if (sqlite3_prepare_v3(db_, kUpsert, -1, prepare, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "DELETE FROM settings", -1, prepare, &clear_, nullptr) != SQLITE_OK) {
            const Trouble trouble = troubleFromDatabase("cannot be prepared");
            closeDatabase();
            return trouble;
        }
    }
    adopt(std::move(rows));
    if (ownedElsewhere_) {
        closeDatabase();  // what it held is read; this instance never writes it
        return alreadyRunning();
    }
    if (!memory && sqlite3_db_readonly(db_, "main") == 1) {
        return Trouble{"is read-only", PAW_N_("toast.store", "the save file is read-only"), true};
    }
    return std::nullopt;
}

SettingsStore::Trouble SettingsStore::alreadyRunning() {
    return Trouble{"is in use by another instance of the game; progress made in this one is not saved",
                   PAW_N_("toast.store", "the game is already running"), false};
}

// The file's rows, with every change not yet written on top: what this instance has seen last.
void SettingsStore::adopt(Rows rows) {
    if (pendingClear_) rows.clear();
    for (const auto& [key, value] : pending_) rows[key] = value;
    cache_ = std::move(rows);
    loaded_ = true;
}

std::optional<std::string> SettingsStore::moveAside() {
    const std::string base = path_ + ".corrupt-" + timestamp();
    std::string target = base;
    for (int n = 1; nameTaken(target) || nameTaken(target + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    // The journal goes along with its file: left behind, SQLite would discard it when the fresh
    // store is created, and it may hold the newest part of what we are keeping.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path_ + suffix;
        if (*suffix && !nameTaken(from)) continue;
        std::error_code ec;
        fs::rename(from, target + suffix, ec);
        if (ec) return "to " + target + suffix + ": " + ec.message();
    }
    warning_ = "Settings file " + path_ + " is not a valid settings store; moved it to " + target +
               " and started with empty settings.";
    return std::nullopt;
}

void SettingsStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(clear_);
    upsert_ = clear_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SettingsStore::Trouble SettingsStore::troubleFromDatabase(const std::string& doing) const {
    const int rc = sqlite3_extended_errcode(db_);
    const int primary = rc & 0xff;
    const int error = sqlite3_system_errno(db_);
    const std::string system = error ? std::string(" (") + std::strerror(error) + ")" : "";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return Trouble{"is locked by another program", PAW_N_("toast.store", "the save file is locked"), false};
    }
    // SQLite does not always keep errno (a failed journal write is a bare "disk I/O error"), so
    // the place itself is asked: free space, and whether it can be written at all.
    const fs::path file(path_);
    const std::string folder = file.parent_path().empty() ? "." : file.parent_path().string();
    struct statvfs disk {};
    const bool diskKnown = statvfs(folder.c_str(), &disk) == 0;
    const bool diskFull = diskKnown && static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < 64 * 1024;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT || (primary == SQLITE_IOERR && diskFull)) {
        return Trouble{doing + ": the disk is full" + system, PAW_N_("toast.store", "the disk is full"), false};
    }
    const bool refused = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
                         primary == SQLITE_AUTH || error == EROFS || error == EACCES || error == EPERM;
    if (refused || primary == SQLITE_IOERR) {
        if (diskKnown && (disk.f_flag & ST_RDONLY)) {
            return Trouble{"is on a read-only file system", PAW_N_("toast.store", "the save file is read-only"), true};
        }
        if (access(folder.c_str(), W_OK) != 0) {
            return Trouble{"is read-only: its folder " + folder + " cannot be written" + system, PAW_N_("toast.store", "the save file is read-only"), true};
        }
        if (access(path_.c_str(), W_OK) != 0 && errno != ENOENT) {
            return Trouble{"is read-only" + system, PAW_N_("toast.store", "the save file is read-only"), true};
        }
        if (refused) return Trouble{"is read-only" + system, PAW_N_("toast.store", "the save file is read-only"), true};
    }
    if (error == EFBIG) {
        return Trouble{doing + ": the file has reached its size limit" + system, PAW_N_("toast.store", "the save file cannot grow"), false};
    }
    return Trouble{doing + ": " + sqlite3_errmsg(db_) + system, PAW_N_("toast.store", "the save file cannot be written"), true};
}

std::optional<SettingsStore::Trouble> SettingsStore::flushPending() {
    if (!pendingClear_ && pending_.empty()) return std::nullopt;
    if (!db_ || !upsert_) return Trouble{"is not open", PAW_N_("toast.store", "the save file cannot be opened"), true};
    auto failed = [&]() -> Trouble {
        Trouble trouble = troubleFromDatabase("cannot be written");
        sqlite3_reset(upsert_);
        sqlite3_reset(clear_);
        // A failed statement may already have rolled the transaction back.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return trouble;
    };
    // One change is one autocommitted statement; several go in one transaction, in order.
    const bool batch = pendingClear_ + pending_.size() > 1;
    if (batch && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    if (pendingClear_) {
        if (sqlite3_step(clear_) != SQLITE_DONE) return failed();
        sqlite3_reset(clear_);
    }
    for (const auto& [key, value] : pending_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, *number);
            sqlite3_bind_null(upsert_, 3);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_null(upsert_, 2);
            sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        } else {
            continue;  // only the file gives unusable values; nothing writes one
        }
        const int rc = sqlite3_step(upsert_);
        if (rc != SQLITE_DONE) return failed();
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (batch && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    pending_.clear();
    pendingClear_ = false;
    return std::nullopt;
}

bool SettingsStore::attempt() {
    if (ownedElsewhere_) return false;
    nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
    std::optional<Trouble> trouble;
    if (!db_ || reconnect_) {
        closeDatabase();
        trouble = connect();
    }
    if (!trouble) trouble = flushPending();
    if (trouble) {
        enterTrouble(*trouble);
        return false;
    }
    leaveTrouble();
    return true;
}

void SettingsStore::enterTrouble(const Trouble& trouble) {
    saving_ = false;
    reconnect_ = trouble.reconnect;
    trouble_ = trouble.reason;
    nextRetry_ = std::chrono::steady_clock::now() + retryInterval_;
    if (trouble.reason == lastTold_) return;
    lastTold_ = trouble.reason;
    toldRecovery_ = false;
    const std::string where = path_ == kMemoryPath ? "the in-memory store" : path_;
    report("progress cannot be saved: " + where + " " + trouble.reason + "; playing on with changes kept in memory" +
           (ownedElsewhere_ ? "" : ", trying the file again from time to time"));
    notice_ = withValues(tr("toast.store", "Progress can't be saved: {why}"), {{"why", tr("toast.store", trouble.brief)}});
}

void SettingsStore::leaveTrouble() {
    const bool wasTroubled = !saving_;
    saving_ = true;
    trouble_.clear();
    reconnect_ = false;
    if (!wasTroubled || toldRecovery_ || lastTold_.empty()) return;
    toldRecovery_ = true;
    report("progress is saved again to " + path_);
    notice_ = tr("toast.store", "Progress is saved again");
}

std::string SettingsStore::takeNotice() { return std::exchange(notice_, std::string()); }

void SettingsStore::retryIfDue() {
    if (saving_ || ownedElsewhere_ || std::chrono::steady_clock::now() < nextRetry_) return;
    attempt();
}

void SettingsStore::write(const std::string& key, Value value, const std::string& text, bool isString) {
    cache_[key] = value;
    pending_[key] = std::move(value);
    if (saving_) {
        if (auto trouble = flushPending()) enterTrouble(*trouble);
    }
    if (observer_) observer_(key, text, isString, saving_);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    if (const int* number = std::get_if<int>(&it->second)) return *number;
    reportUnusable(key, it->second, "an integer");
    return defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    reportUnusable(key, it->second, "a string");
    return defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) const { return cache_.contains(key); }

void SettingsStore::setInt(const std::string& key, int value) { write(key, value, std::to_string(value), false); }

void SettingsStore::setString(const std::string& key, const std::string& value) { write(key, value, value, true); }

void SettingsStore::deleteAll() {
    cache_.clear();
    pending_.clear();
    pendingClear_ = true;
    if (saving_) {
        if (auto trouble = flushPending()) enterTrouble(*trouble);
    }
    if (observer_) observer_("*", "", false, saving_);
}

void SettingsStore::save() {
    if (!saving_ && !attempt()) return;
    // PASSIVE never waits for other connections: a frame may call this.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

const std::string& SettingsStore::path() const { return path_; }

const std::string& SettingsStore::warning() const { return warning_; }

void SettingsStore::setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

void SettingsStore::setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

void SettingsStore::report(const std::string& line) const {
    if (reporter_) reporter_(line);
    else std::cerr << "settings store: " << line << '\n';
}

void SettingsStore::reportUnusable(const std::string& key, const Value& value, const char* wanted) const {
    if (!reportedKeys_.insert(key).second) return;
    std::string holds;
    if (const std::string* text = std::get_if<std::string>(&value)) holds = "text \"" + excerpt(*text) + "\"";
    else if (const int* number = std::get_if<int>(&value)) holds = "the integer " + std::to_string(*number);
    else holds = std::get<Unusable>(value).what;
    report("key \"" + key + "\" holds " + holds + ", not " + wanted + "; it reads as the default");
}

std::string SettingsStore::defaultPath() {
    fs::path base = xdgUserDir("XDG_DATA_HOME", ".local/share");
    if (base.empty()) base = fs::path(".") / ".local" / "share";
    return (base / "pawclinic" / "settings.db").string();
}

}  // namespace paw
