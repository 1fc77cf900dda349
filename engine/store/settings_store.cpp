#include "engine/store/settings_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace paw {

namespace {

constexpr const char* kMemoryPath = ":memory:";

// Written into the SQLite header so that a foreign database with a look-alike table is still
// recognised as not ours. ASCII "PawS".
constexpr int kApplicationId = 0x50617753;

// Exactly one of the two value columns is set: the key holds an integer or a string.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE settings("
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

// A value is bound as parameters, never spliced into SQL.
void bindRow(sqlite3_stmt* stmt, const std::string& key, const std::variant<int, std::string>& value) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, *number);
        sqlite3_bind_null(stmt, 3);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_null(stmt, 2);
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

}  // namespace

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    if (path_ != kMemoryPath) {
        const fs::path parent = fs::path(path_).parent_path();
        std::error_code ec;
        if (!parent.empty()) fs::create_directories(parent, ec);
        if (ec) {
            throw std::runtime_error("cannot create the directory of settings store " + path_ + ": " +
                                     ec.message());
        }
    }

    std::string error;
    if (openAndValidate(error) == OpenResult::NotAStore) {
        closeDatabase();
        moveAside();
        if (openAndValidate(error) != OpenResult::Ok) {
            closeDatabase();
            throw std::runtime_error("cannot create settings store " + path_ + ": " + error);
        }
    }
    prepareStatements();
}

SettingsStore::~SettingsStore() {
    if (dirty_ && !rewriteAll()) reportFailure("could not write settings to " + path_ + ": " + lastError_);
    if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    closeDatabase();
}

SettingsStore::OpenResult SettingsStore::openAndValidate(std::string& error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDatabase();
        throw std::runtime_error("cannot open settings store " + path_ + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be ours, closing must not checkpoint a foreign journal into
    // it (and delete the journal): a file that is moved aside keeps the exact bytes it had.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Classifies a failed query: a damaged file is moved aside, anything else is fatal.
    auto failed = [&](int code) {
        error = sqlite3_errmsg(db_);
        if (isBadFile(code)) return OpenResult::NotAStore;
        closeDatabase();
        throw std::runtime_error("cannot read settings store " + path_ + ": " + error);
    };

    // The first read of the header is where a non-SQLite file shows itself.
    int applicationId = 0;
    int objectCount = 0;
    {
        Query query(db_, "SELECT (SELECT application_id FROM pragma_application_id), "
                         "(SELECT count(*) FROM sqlite_master)");
        if ((rc = query.step()) != SQLITE_ROW) return failed(rc);
        applicationId = sqlite3_column_int(query.get(), 0);
        objectCount = sqlite3_column_int(query.get(), 1);
    }

    // An empty database (new or zero-length file) becomes a store; anything else must be one.
    const bool fresh = applicationId == 0 && objectCount == 0;
    if (!fresh) {
        if (applicationId != kApplicationId) {
            error = "not a settings store (foreign database)";
            return OpenResult::NotAStore;
        }
        std::string columns;
        Query info(db_, "SELECT name FROM pragma_table_info('settings') ORDER BY cid");
        while ((rc = info.step()) == SQLITE_ROW) columns += columnText(info.get(), 0) + ",";
        if (rc != SQLITE_DONE) return failed(rc);
        if (columns != "key,int_value,text_value,") {
            error = "not a settings store (unexpected table layout)";
            return OpenResult::NotAStore;
        }
        Query check(db_, "PRAGMA quick_check");
        if ((rc = check.step()) != SQLITE_ROW) return failed(rc);
        if (columnText(check.get(), 0) != "ok") {
            error = "damaged database: " + columnText(check.get(), 0);
            return OpenResult::NotAStore;
        }
    }

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL + NORMAL: a commit is one append to the journal without fsync, which survives the
    // process dying; only a power loss can take the last commits back. ":memory:" stays "memory".
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);

    if (fresh) {
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            closeDatabase();
            throw std::runtime_error("cannot create settings store " + path_ + ": " + error);
        }
        return OpenResult::Ok;
    }

    cache_.clear();
    Query rows(db_, "SELECT key, int_value, text_value FROM settings");
    while ((rc = rows.step()) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        std::string key = columnText(row, 0);
        if (sqlite3_column_type(row, 2) != SQLITE_NULL) {
            cache_[std::move(key)] = columnText(row, 2);
        } else {
            cache_[std::move(key)] = static_cast<int>(sqlite3_column_int64(row, 1));
        }
    }
    if (rc != SQLITE_DONE) return failed(rc);
    return OpenResult::Ok;
}

void SettingsStore::moveAside() {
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
        if (ec) {
            throw std::runtime_error("settings store " + path_ + " is not valid and cannot be moved to " +
                                     target + suffix + ": " + ec.message());
        }
    }
    warning_ = "Settings file " + path_ + " is not a valid settings store; moved it to " + target +
               " and started with empty settings.";
}

void SettingsStore::prepareStatements() {
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_, kUpsert, -1, flags, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM settings", -1, flags, &clear_, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db_);
        closeDatabase();
        throw std::runtime_error("cannot prepare settings store " + path_ + ": " + message);
    }
}

void SettingsStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(clear_);
    upsert_ = clear_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) const { return cache_.contains(key); }

void SettingsStore::setInt(const std::string& key, int value) {
    store(key, value);
    notify(key, std::to_string(value), false);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    store(key, value);
    notify(key, value, true);
}

void SettingsStore::store(const std::string& key, const Value& value) {
    cache_[key] = value;
    // After a failure the file may miss earlier writes too, so the whole cache goes back in.
    const bool written = dirty_ ? rewriteAll() : writeRow(key, value);
    if (!written) {
        dirty_ = true;
        reportFailure("could not write key \"" + key + "\" to " + path_ + ": " + lastError_ +
                      " (kept in memory, retried on the next write)");
    }
}

bool SettingsStore::writeRow(const std::string& key, const Value& value) {
    bindRow(upsert_, key, value);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SettingsStore::clearRows() {
    const int rc = sqlite3_step(clear_);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(clear_);
    return rc == SQLITE_DONE;
}

bool SettingsStore::rewriteAll() {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) lastError_ = sqlite3_errmsg(db_);
    ok = ok && clearRows();
    for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) ok = writeRow(it->first, it->second);
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        ok = false;
    }
    // A failed statement may already have rolled the transaction back.
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (ok) dirty_ = false;
    return ok;
}

void SettingsStore::deleteAll() {
    cache_.clear();
    // With the cache empty, a plain delete brings the file back in line even after failures.
    if (clearRows()) {
        dirty_ = false;
    } else {
        dirty_ = true;
        reportFailure("could not delete the settings in " + path_ + ": " + lastError_ +
                      " (retried on the next write)");
    }
    notify("*", "", false);
}

void SettingsStore::save() {
    if (dirty_ && !rewriteAll()) {
        reportFailure("could not write settings to " + path_ + ": " + lastError_);
        return;
    }
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) reportFailure("could not checkpoint " + path_ + ": " + sqlite3_errmsg(db_));
}

const std::string& SettingsStore::path() const { return path_; }

const std::string& SettingsStore::warning() const { return warning_; }

void SettingsStore::setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

void SettingsStore::notify(const std::string& key, const std::string& value, bool isString) const {
    if (observer_) observer_(key, value, isString);
}

void SettingsStore::reportFailure(const std::string& what) const {
    std::cerr << "settings store: " << what << '\n';
}

std::string SettingsStore::defaultPath() {
    fs::path base;
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG rules require.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* entry = getpwuid(getuid());
            home = entry ? entry->pw_dir : nullptr;
        }
        base = fs::path(home ? home : ".") / ".local" / "share";
    }
    return (base / "pawclinic" / "settings.db").string();
}

}  // namespace paw
