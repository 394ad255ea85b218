// The preference store on SQLite: one table of key/value rows in WAL mode, every value mirrored in memory. It is
// long because every way a file can fail (damaged, foreign rows, in use, unwritable, full) is handled here, beside
// the one open and write path they all belong to.
#include "platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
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

// What problem() says, in the player's words.
constexpr const char* kFolderMissing = "its folder cannot be created";
constexpr const char* kFolderReadOnly = "its folder is not writable";
constexpr const char* kFileUnusable = "the save file cannot be used";
constexpr const char* kFileDamaged = "the save file is damaged";
constexpr const char* kInUse = "another copy of the game is running";

// Rows the game cannot use are told one line each, up to this many; the rest are counted.
constexpr std::size_t kToldForeignRows = 10;
// Text from the file is cut after about this many characters in a message.
constexpr std::size_t kShownTextChars = 80;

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
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without no-replace renames (and the browser's C library, which has no renameat2).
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

// The first of the store's files (the file, its log, its shared memory, its journal) that is there and is not a
// regular file, described; or empty. SQLite would wait for ever to open a named pipe, and read a device for ever.
std::string irregularFile(const fs::path& file) {
    const std::string names[] = {file.string(), file.string() + "-wal", file.string() + "-shm", file.string() + "-journal"};
    for (const std::string& name : names) {
        std::error_code ec;
        const fs::file_status status = fs::status(name, ec);
        if (ec || !fs::exists(status) || fs::is_regular_file(status)) continue;
        const char* kind = fs::is_directory(status)                 ? "a directory"
                           : status.type() == fs::file_type::fifo   ? "a named pipe"
                           : status.type() == fs::file_type::socket ? "a socket"
                                                                    : "a device";
        return name + " is " + kind + ", not a regular file";
    }
    return {};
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

// Text from a file made fit for one line of a message: quoted, with quotes, backslashes, control characters and
// bytes outside ASCII escaped, and cut after about 80 characters.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (out.size() > kShownTextChars) return out + "\"... (" + std::to_string(text.size()) + " bytes)";
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string_view textOf(sqlite3_stmt* row, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : "";
}

std::string blobText(sqlite3_stmt* row, int column) {
    auto bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
    std::string out = "x'";
    for (std::size_t i = 0; i < size && bytes; ++i) {
        if (out.size() > kShownTextChars) return out + "'... (" + std::to_string(size) + " bytes)";
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        out += hex;
    }
    return out + "'";
}

// One stored value in words, by the type SQLite reports for it (asked before any conversion).
std::string describeStored(sqlite3_stmt* row, int column, int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "the integer " + std::to_string(sqlite3_column_int64(row, column));
        case SQLITE_FLOAT:
            return "the real number " + std::string(textOf(row, column));
        case SQLITE_TEXT:
            return "the text " + quoted(textOf(row, column));
        case SQLITE_BLOB:
            return "the blob " + blobText(row, column);
        default:
            return "NULL";
    }
}

// Why writes fail, in the player's words.
const char* writeProblem(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return "the save file cannot be written";
        default:
            return "writing to the disk fails";
    }
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::inMemory() {
    return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dataDir, std::string* report) {
    auto store = inMemory();
    store->openIn(dataDir, report);
    // Told once the values are in, from whichever file they came.
    const std::size_t told = std::min(store->foreignRows_.size(), kToldForeignRows);
    const std::string file = (dataDir / fileName).string();
    for (std::size_t i = 0; i < told; ++i)
        store->note("the preferences file " + file + " holds a row the game cannot use: " + store->foreignRows_[i] +
                        "; that key reads 0, and the row stays as it is until the game saves that key",
                    report);
    if (const std::size_t more = store->foreignRowCount_ - told; more > 0)
        store->note("the preferences file " + file + " holds " + std::to_string(more) + " more rows the game cannot use", report);
    store->foreignRows_.clear();
    return store;
}

void PrefStore::openIn(const fs::path& dataDir, std::string* report) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    std::error_code statusError;
    const fs::file_status status = fs::status(dataDir, statusError);
    if (ec || !fs::is_directory(status)) {
        std::string cause = ec ? ec.message() : "it is not a directory";
        if (fs::exists(status) && !fs::is_directory(status)) cause = "a file of that name is in the way";
        problem_ = kFolderMissing;
        note("cannot create the data directory " + dataDir.string() + ": " + cause + "; " + kInMemory, report);
        return;
    }

    const fs::path file = dataDir / fileName;
    // The lock comes first: nothing, not even setting a damaged file aside, may happen under another copy's feet.
    lock_ = DataDirLock::take(dataDir);
    if (lock_.state() == DataDirLock::State::inUse) {
        if (anythingAt(file)) readWithoutWriting(file, true);
        problem_ = kInUse;
        const std::string holder = lock_.cause().empty() ? "" : " (process " + lock_.cause() + ")";
        note("the data directory " + dataDir.string() + " is in use by another copy of the game" + holder +
                 "; playing with the progress saved there, but nothing of this session will be saved",
             report);
        return;
    }

    std::string cause;
    Opened opened = openFile(file, cause);
    if (opened == Opened::unusable) {
        std::string why = directoryProblem(dataDir);
        problem_ = why.empty() ? kFileUnusable : kFolderReadOnly;
        if (!why.empty()) cause = why;
        // Progress already on the file is still worth playing with, even if nothing new can be saved.
        if (values_.empty() && anythingAt(file)) readWithoutWriting(file, false);
        const std::size_t count = values_.size();
        std::string kept =
            count == 0 ? "" : "; using the " + std::to_string(count) + (count == 1 ? " value" : " values") + " saved in it";
        note("cannot use the preferences file " + file.string() + ": " + cause + kept + "; " + kInMemory, report);
        return;
    }
    if (opened == Opened::damaged) {
        fs::path movedTo;
        std::string moveCause;
        if (!moveAside(file, movedTo, moveCause)) {
            problem_ = kFileDamaged;
            note("the preferences file " + file.string() + " is damaged (" + cause +
                     ") and could not be moved aside: " + moveCause + "; " + kInMemory,
                 report);
            return;
        }
        std::string freshCause;
        if (openFile(file, freshCause) != Opened::ok) {
            problem_ = kFileUnusable;
            note("the preferences file " + file.string() + " was damaged (" + cause + "); moved it to " + movedTo.string() +
                     ", but a fresh one cannot be used either: " + freshCause + "; " + kInMemory,
                 report);
            return;
        }
        note("the preferences file " + file.string() + " was damaged (" + cause + "); moved it to " + movedTo.string() +
                 " and started a fresh one",
             report);
    }
    if (lock_.state() == DataDirLock::State::unavailable)
        note("cannot lock the data directory " + dataDir.string() + " (" + lock_.cause() +
                 "); saving anyway, but another copy of the game started on it would not be noticed",
             report);
}

PrefStore::Opened PrefStore::openFile(const fs::path& file, std::string& cause) {
    close();
    values_.clear();
    if (std::string odd = irregularFile(file); !odd.empty()) {
        cause = std::move(odd);
        return Opened::unusable;
    }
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
        if (damaged) {
            values_.clear();
            foreignRows_.clear();
            foreignRowCount_ = 0;
        }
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
    // The log starts with a frame no fold has copied, so that the background thread can pin it before the game's
    // first write: otherwise that write could be the one that starts a log, which syncs on the game's thread.
    // Here, while the game opens, a sync is fine.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<PrefStore*>(self)->logFrames_ = frames;
            return SQLITE_OK;
        },
        this);
    int logFrames = -1, foldedFrames = -1;
    rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &foldedFrames);
    logFrames_ = logFrames;
    if (rc == SQLITE_OK && logFrames == foldedFrames) {
        rc = sqlite3_exec(db_, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
        if (logFrames_ <= logFrames) foldedFrames = 0;  // the commit started the log over
    }
    if (rc != SQLITE_OK || logFrames_ <= foldedFrames) {
        cause = rc != SQLITE_OK ? errorText(db_, rc) : "cannot add to the write-ahead log";
        close();
        return Opened::unusable;
    }
    path_ = file;
#ifndef __EMSCRIPTEN__  // a web page has no threads; it copies the file out to IndexedDB itself (web/pre.js)
    syncer_ = std::make_unique<StoreSyncer>(file, logFrames_, foldedFrames);
#endif
    return Opened::ok;
}

// Reads the values of a file this store may not write to. While another copy of the game writes it, an ordinary
// read-only connection sees its last commit. Otherwise the file cannot be opened for writing, and it is read
// without locks or log files: a WAL file in a read-only directory cannot be read any other way, though values
// only in an unfolded log are not seen then.
void PrefStore::readWithoutWriting(const fs::path& file, bool otherWriterRuns) {
    close();
    values_.clear();
    if (!irregularFile(file).empty()) return;
    const std::string uri = fileUri(file) + (otherWriterRuns ? "" : "?immutable=1");
    bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    }
    std::string cause;
    bool damaged = false;
    if (ok) ok = loadValues(cause, damaged);
    if (!ok) values_.clear();
    close();
}

bool PrefStore::loadValues(std::string& cause, bool& damaged) {
    foreignRows_.clear();
    foreignRowCount_ = 0;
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
            // SQLite's verdict can run over several lines ("*** in database main ***" and then the fault): one
            // line of a message.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            cause = "integrity check: " + verdict;
            damaged = true;
            return false;
        }
    }

    // SQLite takes a table's type and name in any case: so does this, or a file whose schema says "TABLE" would read
    // as new, every value as 0, while its writes still went into it.
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' COLLATE NOCASE AND name = 'prefs' COLLATE NOCASE");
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
        // The types first: reading a column as something else converts it.
        const int keyType = sqlite3_column_type(row, 0);
        const int valueType = sqlite3_column_type(row, 1);
        const std::int64_t value = valueType == SQLITE_INTEGER ? sqlite3_column_int64(row, 1) : 0;
        if (keyType == SQLITE_TEXT && valueType == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            values_.insert_or_assign(std::string(textOf(row, 0)), static_cast<std::int32_t>(value));
            continue;
        }
        // A row some other program or an older game wrote: one bad value must not cost the player the rest.
        // The row stays as it is, and the key reads 0 until the game writes it.
        if (++foreignRowCount_ > kToldForeignRows) continue;
        std::string key = keyType == SQLITE_TEXT ? "the key " + quoted(textOf(row, 0))
                                                 : "a key that is not text (" + describeStored(row, 0, keyType) + ")";
        const bool wide = valueType == SQLITE_INTEGER &&
                          (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max());
        std::string stored = describeStored(row, 1, valueType) + (wide ? ", beyond 32 bits" : "");
        foreignRows_.push_back(key + " with " + stored);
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
        // The thread goes first (with whatever the game handed it committed), then the game's connection folds
        // the log and syncs: the exit is on the disk when this returns.
        // A batch still open when the store goes is saved all the same: nothing the game wrote is dropped.
        unsaved_.merge(batched_);
        if (syncer_) {
            syncer_->stop();
            sqlite3_wal_hook(db_, nullptr, nullptr);
            syncer_.reset();
        }
        if (!unsaved_.empty() && !flushUnsaved()) writeFailed(*unsaved_.begin());
        int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK)
            noteOnce("fold", "cannot fold the write-ahead log into " + path_.string() + ": " + errorText(db_, rc) +
                                 "; the values are safe in the log");
        if (!unsaved_.empty())
            // Said only when the trouble behind it was not told already: the player hears of a fault once.
            noteOnce(problem_, std::to_string(unsaved_.size()) + " preference values could not be saved to " + path_.string());
        // A healthy file may fold its log and drop its companion files on the way out.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    close();
}

void PrefStore::close() {
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    syncer_.reset();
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
    if (batchDepth_ > 0) {
        batched_.emplace(key);
        return;
    }
    if (onSave) onSave(Values{{std::string(key), value}});
    if (!db_) return;

    std::unique_lock<std::mutex> turn;
    if (syncer_) {
        turn = syncer_->gameTurn();
        syncer_->waitOutRestart(turn);
    }
    if (unsaved_.empty()) {
        if (writeValue(key, value)) {
            if (syncer_) syncer_->written(logFrames_);
            return;
        }
        unsaved_.emplace(key);
        writeFailed(key);
        return;
    }
    // Earlier writes failed: save them together with this one, in one commit.
    unsaved_.emplace(key);
    if (!flushUnsaved()) writeFailed(key);
}

bool PrefStore::step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        lastError_ = errorText(db_, rc);
        lastErrorCode_ = rc;
    }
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
    const std::size_t count = unsaved_.size();
    // Values the background thread gave back without trying are no trouble to report as saved again.
    const bool hadProblem = !problem_.empty();
    bool ok = step(begin_);
    for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) ok = writeValue(*key, getInt(*key));
    if (ok) ok = step(commit_);
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) step(rollback_);
        return false;
    }
    unsaved_.clear();
    problem_.clear();
    if (syncer_) syncer_->written(logFrames_);
    if (hadProblem) noteOnce("saved again", "saved " + std::to_string(count) + " preference values that had failed before");
    return true;
}

PrefStore::Batch PrefStore::batch() {
    ++batchDepth_;
    return Batch(*this);
}

void PrefStore::endBatch() {
    if (--batchDepth_ > 0 || batched_.empty()) return;
    if (onSave) {
        Values values;
        for (const std::string& key : batched_) values.emplace(key, getInt(key));
        onSave(values);
    }
    if (!db_) {
        batched_.clear();
        return;
    }
    std::unique_lock<std::mutex> turn;
    if (syncer_) {
        turn = syncer_->gameTurn();
        syncer_->waitOutRestart(turn);
    }
    // Values an earlier failure left unsaved go in the same commit; a failed commit keeps them all unsaved, to be
    // saved together again.
    const std::string first = *batched_.begin();
    unsaved_.merge(batched_);
    batched_.clear();
    if (!flushUnsaved()) writeFailed(first);
}

void PrefStore::restartLogAtEveryFold(std::function<void()> during) {
    if (syncer_) syncer_->restartAtEveryFold(std::move(during));
}

void PrefStore::writeFailed(std::string_view key) {
    problem_ = writeProblem(lastErrorCode_);
    noteOnce(problem_, "cannot save " + quoted(key) + " to " + path_.string() + ": " + lastError_ +
                           "; keeping changes in memory and trying again at every write (later failures are not told)");
}

void PrefStore::checkpoint() {
    if (!db_) return;
    if (!syncer_) {
        // No background thread (a web page has none): retry what failed and fold the log here, between frames.
        if (!unsaved_.empty() && !flushUnsaved()) writeFailed(*unsaved_.begin());
        const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY)
            noteOnce("fold", "cannot fold the write-ahead log into " + path_.string() + ": " + errorText(db_, rc) +
                                 "; the values are safe in the log");
        return;
    }
    {
        auto turn = syncer_->gameTurn();
        syncer_->waitOutRestart(turn);
        if (!unsaved_.empty() && !flushUnsaved()) writeFailed(*unsaved_.begin());
    }
    syncer_->foldNow();
}

bool PrefStore::waitUntilSynced(std::chrono::milliseconds timeout) {
    return !syncer_ || syncer_->waitUntilSynced(timeout);
}

void PrefStore::note(std::string message, std::string* report) {
    std::cerr << "lumivax: " << message << '\n';
    if (report) {
        if (!report->empty()) *report += '\n';
        *report += message;
    }
    if (onReport) onReport(message);
    lastReport_ = std::move(message);
}

void PrefStore::noteOnce(std::string_view trouble, std::string message) {
    if (told_.contains(trouble)) return;
    told_.emplace(trouble);
    note(std::move(message));
}

std::string indexedKey(std::string_view word, int index) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string key(word);
    key.append(digits, end);
    return key;
}

}  // namespace lv
