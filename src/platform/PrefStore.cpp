// The preference store on SQLite: one table of key/value rows in WAL mode, every value mirrored in memory.
#include "platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <system_error>

namespace lv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInMemory = "progress will not be saved this session (running in memory)";

// How long open waits for another process holding a lock. Writes during play never wait: a busy file is a
// failed write, kept in memory and retried.
constexpr int kOpenBusyTimeoutMs = 2000;

// Companion files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's own message, with the operating system's reason when a file operation failed.
std::string errorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    int primary = rc & 0xff;
    bool fileTrouble = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
                       primary == SQLITE_FULL || primary == SQLITE_PERM;
    int sys = db ? sqlite3_system_errno(db) : 0;
    if (fileTrouble && sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool anythingAt(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames without ever replacing what is at `to`. Returns 0 or an errno value (EEXIST when `to` is taken).
int moveNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without no-replace renames.
    if (anythingAt(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the damaged file and its companions to <file>.damaged-YYYYMMDD-HHMMSS (UTC), adding -2, -3, ... when
// that name is taken. Nothing is deleted or overwritten.
bool moveAside(const fs::path& file, fs::path& movedTo, std::string& cause) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1000) {
            cause = "every name like " + base + " is taken";
            return false;
        }
        fs::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = anythingAt(candidate);
        for (const char* suffix : kCompanions) taken = taken || anythingAt(candidate.string() + suffix);
        if (taken) continue;
        int err = moveNoReplace(file, candidate);
        if (err == EEXIST) continue;
        if (err != 0) {
            cause = std::strerror(err);
            return false;
        }
        movedTo = candidate;
        break;
    }
    for (const char* suffix : kCompanions) {
        fs::path companion = file.string() + suffix;
        if (!anythingAt(companion)) continue;
        fs::path target = movedTo.string() + suffix;
        if (int err = moveNoReplace(companion, target); err != 0) {
            cause = "moved the file to " + movedTo.string() + " but not " + companion.string() + " to " + target.string() + ": " +
                    std::strerror(err);
            return false;
        }
    }
    return true;
}

// Why nothing can be created in the directory (SQLite needs to add its log files there), or empty.
std::string directoryProblem(const fs::path& dir) {
    if (::access(dir.c_str(), W_OK | X_OK) == 0) return {};
    return "the directory " + dir.string() + " is not writable (" + std::strerror(errno) + ")";
}

// A file: URI for SQLite, with the characters that mean something in a URI escaped.
std::string fileUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::inMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dataDir, std::string* report) {
    auto store = inMemory();

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::error_code statusError;
    const fs::file_status status = fs::status(dataDir, statusError);
    if (ec || !fs::is_directory(status)) {
        std::string cause = ec ? ec.message() : "it is not a directory";
        if (fs::exists(status) && !fs::is_directory(status)) cause = "a file of that name is in the way";
        store->note("cannot create the data directory " + dataDir.string() + ": " + cause + "; " + kInMemory, report);
        return store;
    }

    const fs::path file = dataDir / fileName;
    std::string cause;
    Opened opened = store->openFile(file, cause);
    if (opened == Opened::unusable) {
        if (std::string why = directoryProblem(dataDir); !why.empty()) cause = why;
        // Progress already on the file is still worth playing with, even if nothing new can be saved.
        if (store->values_.empty() && anythingAt(file)) store->readSnapshot(file);
        const std::size_t count = store->values_.size();
        std::string kept =
            count == 0 ? "" : "; using the " + std::to_string(count) + (count == 1 ? " value" : " values") + " saved in it";
        store->note("cannot use the preferences file " + file.string() + ": " + cause + kept + "; " + kInMemory, report);
        return store;
    }
    if (opened == Opened::damaged) {
        fs::path movedTo;
        std::string moveCause;
        if (!moveAside(file, movedTo, moveCause)) {
            store->note("the preferences file " + file.string() + " is damaged (" + cause +
                            ") and could not be moved aside: " + moveCause + "; " + kInMemory,
                        report);
            return store;
        }
        std::string freshCause;
        if (store->openFile(file, freshCause) != Opened::ok) {
            store->note("the preferences file " + file.string() + " was damaged (" + cause + "); moved it to " +
                            movedTo.string() + ", but a fresh one cannot be used either: " + freshCause + "; " + kInMemory,
                        report);
            return store;
        }
        store->note("the preferences file " + file.string() + " was damaged (" + cause + "); moved it to " + movedTo.string() +
                        " and started a fresh one",
                    report);
    }
    return store;
}

PrefStore::Opened PrefStore::openFile(const fs::path& file, std::string& cause) {
    close();
    values_.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        cause = errorText(db_, rc);
        close();
        return Opened::unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Closing must not fold a log into a file found damaged: it is moved aside exactly as it was.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

    bool damaged = false;
    if (!loadValues(cause, damaged)) {
        close();
        if (damaged) values_.clear();
        return damaged ? Opened::damaged : Opened::unusable;
    }
    // From here a problem keeps the values read so far: play goes on with them, in memory.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        cause = "the file is read-only";
        close();
        return Opened::unusable;
    }
    if (!prepareWrites(cause)) {
        close();
        return Opened::unusable;
    }
    path_ = file;
    return Opened::ok;
}

// Reads the values of a file that cannot be opened for writing, without locks or log files: a WAL file in a
// read-only directory cannot be read any other way. Values only in an unfolded log are not seen.
void PrefStore::readSnapshot(const fs::path& file) {
    close();
    values_.clear();
    std::string uri = fileUri(file) + "?immutable=1";
    bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    std::string cause;
    bool damaged = false;
    if (ok) ok = loadValues(cause, damaged);
    if (!ok) values_.clear();
    close();
}

bool PrefStore::loadValues(std::string& cause, bool& damaged) {
    // quick_check walks every page of every tree, so garbage, a cut-off file or a torn page fails here.
    {
        Statement check(db_, "PRAGMA quick_check");
        int rc = check.prepared();
        std::string verdict;
        while (rc == SQLITE_OK && (rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            if (verdict.empty()) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
                verdict = text ? text : "";
            }
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            cause = errorText(db_, rc);
            damaged = isDamage(rc);
            return false;
        }
        if (verdict != "ok") {
            cause = "integrity check: " + verdict;
            damaged = true;
            return false;
        }
    }

    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    int rc = table.prepared();
    if (rc == SQLITE_OK) rc = sqlite3_step(table.get());
    if (rc == SQLITE_DONE) return true;  // a new file: the table is made before the first write
    if (rc != SQLITE_ROW) {
        cause = errorText(db_, rc);
        damaged = isDamage(rc);
        return false;
    }

    Statement rows(db_, "SELECT key, value FROM prefs");
    rc = rows.prepared();
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        rc = SQLITE_OK;
        sqlite3_stmt* row = rows.get();
        std::int64_t value = sqlite3_column_int64(row, 1);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            cause = "the prefs table holds a row that is not a text key with a 32-bit integer value";
            damaged = true;
            return false;
        }
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        values_.insert_or_assign(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))),
                                 static_cast<std::int32_t>(value));
    }
    if (rc != SQLITE_DONE) {
        cause = errorText(db_, rc);
        // A prefs table of some other shape is not ours either.
        int primary = rc & 0xff;
        damaged = isDamage(rc) || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
        return false;
    }
    return true;
}

bool PrefStore::prepareWrites(std::string& cause) {
    auto run = [&](const char* sql) {
        Statement statement(db_, sql);
        int rc = statement.prepared();
        while (rc == SQLITE_OK || rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
        if (rc != SQLITE_DONE) {
            cause = errorText(db_, rc);
            return false;
        }
        return true;
    };

    {
        Statement wal(db_, "PRAGMA journal_mode = WAL");
        int rc = wal.prepared();
        if (rc == SQLITE_OK) rc = sqlite3_step(wal.get());
        if (rc != SQLITE_ROW) {
            cause = errorText(db_, rc);
            return false;
        }
        auto mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.get(), 0));
        if (!mode || std::strcmp(mode, "wal") != 0) {
            cause = "cannot switch the file to a write-ahead log (the directory may not be writable)";
            return false;
        }
    }
    // In WAL mode a commit is one append to the log, with no fsync under NORMAL: it is in the operating system's
    // hands when the write returns, so a killed process loses nothing; only a power cut can take back the writes
    // since the last checkpoint. The automatic checkpoint is off because it stalls a write every few hundred
    // commits for milliseconds; checkpoint() does that work between frames.
    if (!run("PRAGMA synchronous = NORMAL")) return false;
    sqlite3_wal_autocheckpoint(db_, 0);
    if (!run("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID")) return false;

    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
        if (rc != SQLITE_OK) cause = errorText(db_, rc);
        return rc == SQLITE_OK;
    };
    if (!prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &upsert_) ||
        !prepare("BEGIN", &begin_) || !prepare("COMMIT", &commit_) || !prepare("ROLLBACK", &rollback_))
        return false;

    sqlite3_busy_timeout(db_, 0);
    return true;
}

PrefStore::~PrefStore() {
    if (db_) {
        checkpoint();
        if (!unsaved_.empty())
            note(std::to_string(unsaved_.size()) + " preference values could not be saved to " + path_.string());
        // A healthy file may fold its log and drop its companion files on the way out.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    close();
}

void PrefStore::close() {
    for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
}

std::int32_t PrefStore::getInt(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        if (found->second == value && !unsaved_.contains(key)) return;  // already on the file
        found->second = value;
    }
    if (!db_) return;

    if (unsaved_.empty()) {
        if (writeValue(key, value)) return;
        unsaved_.emplace(key);
        writeFailed(key);
        return;
    }
    // Earlier writes failed: save them together with this one, in one commit.
    unsaved_.emplace(key);
    flushUnsaved();
}

bool PrefStore::step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) lastError_ = errorText(db_, rc);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefStore::writeValue(std::string_view key, std::int32_t value) {
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    const char* text = key.data() ? key.data() : "";
    sqlite3_bind_text(upsert_, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    bool ok = step(upsert_);
    sqlite3_clear_bindings(upsert_);
    return ok;
}

bool PrefStore::flushUnsaved() {
    bool ok = step(begin_);
    for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) ok = writeValue(*key, getInt(*key));
    if (ok) ok = step(commit_);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) step(rollback_);
        return false;
    }
    unsaved_.clear();
    return true;
}

void PrefStore::writeFailed(std::string_view key) {
    note("cannot save \"" + std::string(key) + "\" to " + path_.string() + ": " + lastError_ +
         "; keeping changes in memory and trying again at the next write");
}

void PrefStore::checkpoint() {
    if (!db_) return;
    if (!unsaved_.empty()) {
        std::size_t count = unsaved_.size();
        if (flushUnsaved()) note("saved " + std::to_string(count) + " preference values that had failed before");
    }
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        checkpointFailing_ = false;
    } else if ((rc & 0xff) != SQLITE_BUSY && !checkpointFailing_) {
        checkpointFailing_ = true;
        note("cannot fold the write-ahead log into " + path_.string() + ": " + errorText(db_, rc) +
             "; the values are safe in the log");
    }
}

void PrefStore::note(std::string message, std::string* report) {
    std::cerr << "lumivax: " << message << '\n';
    if (report) {
        if (!report->empty()) *report += '\n';
        *report += message;
    }
    lastReport_ = std::move(message);
}

std::string indexedKey(std::string_view word, int index) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string key(word);
    key.append(digits, end);
    return key;
}

}  // namespace lv
