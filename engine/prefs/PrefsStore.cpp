#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include "engine/files/FileAccess.h"
#include "engine/files/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace revline {

namespace {

namespace fs = std::filesystem;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Index order matches PrefsStore::Type.
using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value>;

constexpr const char* kMemoryPath = ":memory:";
// The file format this version writes. A file with a higher number comes from a newer version of the
// game: it is read, never written.
constexpr int kFormat = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID; PRAGMA user_version = 1";

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::string sqliteError(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (msg.empty()) msg = sqlite3_errstr(rc);
    return msg;
}

bool pathExists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

Statement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

// Runs a statement that yields at most one interesting text cell; returns it through `out`.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    int rc = SQLITE_OK;
    Statement st = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.get(), 0);
        out = t ? reinterpret_cast<const char*>(t) : "";
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Errors that say the bytes are not a usable store, as opposed to the file being out of reach.
bool meansCorrupt(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT: return false;
    case SQLITE_IOERR: return rc == SQLITE_IOERR_SHORT_READ;
    default: return true;
    }
}

// Empty: no pages at all, a store not made yet (the lock's empty file, or a first start killed while
// it made the store).
enum class Verdict { Ok, ReadOnly, Corrupt, Unavailable, Empty };

struct Opened {
    Verdict verdict = Verdict::Unavailable;
    std::string reason;
    DbHandle db;
    ValueMap values;
    int skippedRows = 0;
};

Opened failWith(int rc, sqlite3* db) {
    Opened o;
    o.verdict = meansCorrupt(rc) ? Verdict::Corrupt : Verdict::Unavailable;
    o.reason = sqliteError(db, rc);
    // "disk I/O error" alone does not tell a player that the disk is full.
    if (const int err = db ? sqlite3_system_errno(db) : 0; err != 0 && o.verdict == Verdict::Unavailable)
        o.reason += std::string(": ") + std::strerror(err);
    return o;
}

Opened corrupt(std::string why) {
    Opened o;
    o.verdict = Verdict::Corrupt;
    o.reason = std::move(why);
    return o;
}

DbHandle openConnection(const std::string& path, int flags, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (db) {
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), 2000);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    return db;
}

Opened checkIntegrity(sqlite3* db) {
    std::string check;
    const int rc = queryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failWith(rc, db);
    if (check != "ok") return corrupt("integrity check failed: " + check);
    Opened ok;
    ok.verdict = Verdict::Ok;
    return ok;
}

// The one table we read, with the columns we need. Whatever else a file holds (an index a user's
// tool added, a newer version's tables or columns) is left alone.
Opened checkSchema(sqlite3* db) {
    int rc = SQLITE_OK;
    std::string kind;
    rc = queryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", kind);
    if (rc != SQLITE_OK) return failWith(rc, db);
    if (kind != "table") return corrupt("not a progress store (no progress table)");

    Statement info = prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')", rc);
    if (rc != SQLITE_OK) return failWith(rc, db);
    bool key = false, type = false, value = false, otherKey = false;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        const unsigned char* raw = sqlite3_column_text(info.get(), 0);
        const std::string name = raw ? reinterpret_cast<const char*>(raw) : "";
        const int pk = sqlite3_column_int(info.get(), 1);
        if (name == "key") key = pk == 1;
        else if (pk != 0) otherKey = true;
        type = type || name == "type";
        value = value || name == "value";
    }
    if (rc != SQLITE_DONE) return failWith(rc, db);
    // Writes replace an entry by its key, so the key alone must identify it.
    if (!key || otherKey || !type || !value) return corrupt("not a progress store (unexpected columns)");
    Opened ok;
    ok.verdict = Verdict::Ok;
    return ok;
}

// The format number of the file (PRAGMA user_version); stores older than its first use read 0.
int formatOf(sqlite3* db, int& rc) {
    std::string text;
    rc = queryText(db, "PRAGMA user_version", text);
    return rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
}

int loadRows(sqlite3* db, ValueMap& values, int& skipped) {
    int rc = SQLITE_OK;
    Statement st = prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = st.get();
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(s, 1);
        const int storage = sqlite3_column_type(s, 2);
        const sqlite3_int64 n = sqlite3_column_int64(s, 2);
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            ++skipped;
        } else if (type == 0 && storage == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) {
            values.insert_or_assign(std::move(key), Value(static_cast<int>(n)));
        } else if (type == 1 && storage == SQLITE_INTEGER && n >= 0 && n <= UINT32_MAX) {
            values.insert_or_assign(std::move(key), Value(std::bit_cast<float>(static_cast<std::uint32_t>(n))));
        } else if (type == 2 && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values.insert_or_assign(
                std::move(key), Value(std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)))));
        } else {
            ++skipped;
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens a file that is already there, deciding whether it is a store, junk, or out of reach.
Opened openWritable(const std::string& path) {
    int rc = SQLITE_OK;
    DbHandle db = openConnection(path, SQLITE_OPEN_READWRITE, rc);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    // Closing the last connection deletes the log; keep it while we may still move it aside.
    int persistLog = 1;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);

    // Validate before anything writes to the file, so junk is moved aside byte for byte.
    Opened intact = checkIntegrity(db.get());
    if (intact.verdict != Verdict::Ok) return intact;
    std::string pages;
    if (queryText(db.get(), "PRAGMA page_count", pages) == SQLITE_OK && pages == "0") {
        Opened empty;
        empty.verdict = Verdict::Empty;
        return empty;
    }
    // A newer version's file is read as it stands and never written, not even by a checkpoint.
    const int format = formatOf(db.get(), rc);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    if (format > kFormat) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Opened o;
        if (checkSchema(db.get()).verdict == Verdict::Ok) {
            rc = loadRows(db.get(), o.values, o.skippedRows);
            if (rc != SQLITE_OK) o.values.clear();
        }
        o.verdict = Verdict::ReadOnly;
        o.reason = "it was saved by a newer version of the game";
        return o;
    }

    Opened checked = checkSchema(db.get());
    if (checked.verdict != Verdict::Ok) return checked;

    if (sqlite3_db_readonly(db.get(), "main") == 1 && ::access(path.c_str(), W_OK) != 0) {
        // Readable but not writable: what is there still counts, it just stays in memory.
        Opened o;
        rc = loadRows(db.get(), o.values, o.skippedRows);
        if (rc != SQLITE_OK) return failWith(rc, db.get());
        o.verdict = Verdict::ReadOnly;
        o.reason = "the file is read-only";
        return o;
    }
    // A damaged header can claim a newer file format, which sqlite will read but never write.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return corrupt("the header forbids writing");
    rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);

    std::string mode;
    rc = queryText(db.get(), "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    if (strcasecmp(mode.c_str(), "wal") != 0) {
        Opened o;
        o.reason = "cannot switch to write-ahead logging (journal mode " + mode + ")";
        return o;
    }
    // NORMAL with WAL: a commit is in the log before step() returns, so a killed process loses
    // nothing; only a power cut can drop the newest commits, and never corrupts the file.
    rc = sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, db.get());

    Opened o;
    rc = loadRows(db.get(), o.values, o.skippedRows);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    persistLog = 0;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
    o.verdict = Verdict::Ok;
    o.db = std::move(db);
    return o;
}

std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Checks a store opened only to be read and reads its values; the store then writes nothing.
Opened readChecked(sqlite3* db, std::string whyReadOnly) {
    Opened checked = checkIntegrity(db);
    if (checked.verdict == Verdict::Ok) checked = checkSchema(db);
    if (checked.verdict != Verdict::Ok) return checked;
    Opened o;
    const int rc = loadRows(db, o.values, o.skippedRows);
    if (rc != SQLITE_OK) return failWith(rc, db);
    o.verdict = Verdict::ReadOnly;
    o.reason = std::move(whyReadOnly);
    return o;
}

// For a file we may not write, where sqlite cannot even set up its shared memory: read what the
// database file holds, without locks. Entries still only in an unmerged log are not seen.
Opened readWithoutWriting(const std::string& path, const std::string& why = "the file is read-only") {
    int rc = SQLITE_OK;
    DbHandle db = openConnection(fileUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    return readChecked(db.get(), why);
}

// For a file we may write but cannot get to a writable state (a full disk has no room for the log's
// shared index): read it with the index in our own memory, log entries included, writing nothing,
// not even a checkpoint when it closes.
Opened readInPlace(const std::string& path, const std::string& whyNotWritable) {
    int rc = SQLITE_OK;
    DbHandle db = openConnection(path, SQLITE_OPEN_READWRITE, rc);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int persistLog = 1;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
    rc = sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc, db.get());
    return readChecked(db.get(), whyNotWritable);
}

bool sideFilesThere(const std::string& path) {
    return pathExists(path + "-wal") || pathExists(path + "-shm") || pathExists(path + "-journal");
}

// Reads a store that must not be written, leaving nothing beside it that was not there: without a
// log, straight from the file (sqlite's shared index would otherwise be made); with one, with the
// index in our own memory so the log's entries count too.
Opened readLeavingNoFiles(const std::string& path, const std::string& why) {
    return pathExists(path + "-wal") ? readInPlace(path, why) : readWithoutWriting(path, why);
}

const std::string kDatabaseHeader("SQLite format 3", 16);

// The format number in a store file's header (its user_version), 0 when it has none.
int formatInHeader(const std::string& path) {
    const files::FileBytes head = files::readFileStart(path, files::kStoreHeaderBytes);
    if (!head.ok() || head.bytes.size() < 64 || head.bytes.compare(0, kDatabaseHeader.size(), kDatabaseHeader) != 0)
        return 0;
    std::uint32_t v = 0;
    for (std::size_t i = 60; i < 64; ++i) v = (v << 8) | static_cast<unsigned char>(head.bytes[i]);
    return static_cast<int>(v);
}

Opened openExisting(const std::string& path) {
    // Stores this copy will not write are read before anything else can make side files.
    const int headerFormat = formatInHeader(path);
    if (headerFormat > kFormat || ::access(path.c_str(), W_OK) != 0) {
        Opened o = readLeavingNoFiles(
            path, headerFormat > kFormat ? "it was saved by a newer version of the game" : "the file is read-only");
        if (o.verdict == Verdict::ReadOnly) return o;
    }
    Opened o = openWritable(path);
    if (o.verdict != Verdict::Unavailable) return o;
    Opened inPlace = readInPlace(path, o.reason);
    if (inPlace.verdict == Verdict::ReadOnly) return inPlace;
    const fs::path parent = fs::path(path).parent_path();
    const char* dir = parent.empty() ? "." : parent.c_str();
    const bool writable = ::access(path.c_str(), W_OK) == 0 && ::access(dir, W_OK) == 0;
    if (!writable) {
        Opened readOnly = readWithoutWriting(path);
        if (readOnly.verdict == Verdict::ReadOnly) return readOnly;
    }
    return o;
}

// Makes the empty file at `path` a new store, in place: the file (and the lock on it) stays the
// same, and sqlite's journal makes the change all or nothing, so a kill leaves it empty or whole.
Opened initialiseInPlace(const std::string& path) {
    {
        int rc = SQLITE_OK;
        DbHandle db = openConnection(path, SQLITE_OPEN_READWRITE, rc);
        const std::string sql = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; COMMIT";
        if (rc == SQLITE_OK) rc = sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Opened o = failWith(rc, db.get());
            o.verdict = Verdict::Unavailable;
            return o;
        }
        rc = sqlite3_close_v2(db.release());
        if (rc != SQLITE_OK) {
            Opened o;
            o.reason = sqlite3_errstr(rc);
            return o;
        }
    }
    return openExisting(path);
}

std::string asideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0;; ++n) {
        std::string name = n == 0 ? base : base + "-" + std::to_string(n);
        if (!pathExists(name) && !pathExists(name + "-wal") && !pathExists(name + "-shm") &&
            !pathExists(name + "-journal"))
            return name;
    }
}

// "PATH-wal is a link, not a file" for the first side file of the store that is not a regular file of
// its own, or empty.
std::string oddSideFile(const std::string& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        struct stat st {};
        const std::string side = path + suffix;
        if (::lstat(side.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        return side + (S_ISLNK(st.st_mode) ? " is a link, not a file" : " " + files::notAFileProblem(side));
    }
    return {};
}

// Renames the side files that are not regular files out of the way; the new base name, or empty.
std::string setAsideOddSideFiles(const std::string& path, std::string& error) {
    const std::string aside = asideName(path);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        struct stat st {};
        const std::string side = path + suffix;
        if (::lstat(side.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        if (::rename(side.c_str(), (aside + suffix).c_str()) != 0) {
            error = std::strerror(errno);
            return {};
        }
    }
    return aside;
}

bool linkToNoDatabase(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && !PrefsStore::startsAsAStore(path);
}

// A durable copy of `from` at the new name `to`.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    files::OpenedFile in = files::openForReading(from, SIZE_MAX);
    if (in.status != files::ReadStatus::Ok) {
        error = in.problem.empty() ? "it is gone" : in.problem;
        return false;
    }
    files::FileWriter out(to);
    if (!out.open(error)) return false;
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in.handle.get(), buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        if (!out.write({buf.data(), static_cast<std::size_t>(n)}, error)) return false;
    }
    return out.commit({files::Durability::Durable, files::IfPresent::Keep}, error);
}

// Sets the file's bytes and its side files aside under a new name, and empties the file itself, in
// place (the store's lock is on this very file); returns the new name, or empty with `error` set.
// With `withMain` false only the side files move. Nothing is lost at any step: the copy is on the
// disk before the file is emptied, and a kill before that just makes another copy next time.
std::string moveAside(const std::string& path, bool withMain, std::string& error) {
    const std::string aside = asideName(path);
    if (withMain && ::access(path.c_str(), W_OK) != 0) {
        error = std::strerror(errno);
        return {};
    }
    if (withMain && !copyFile(path, aside, error)) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (pathExists(side) && ::rename(side.c_str(), (aside + suffix).c_str()) != 0 && !withMain) {
            error = std::strerror(errno);
            return {};
        }
    }
    if (withMain) {
        files::FileHandle fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!fd.valid() || ::ftruncate(fd.get(), 0) != 0 || ::fsync(fd.get()) != 0) {
            error = std::strerror(errno);
            return {};
        }
    }
    return aside;
}

}  // namespace

struct PrefsStore::Impl {
    std::string path;
    WarningSink warn;
    DbHandle db;  // declared before the statements so they finalize first
    Statement upsert;
    Statement remove;
    Statement removeAll;
    ValueMap values;
    bool durable = true;
    std::string notSaving;  // why, once it is not durable
    bool writeWarned = false;

    void report(const std::string& message) const {
        if (warn) warn(message);
        else std::fprintf(stderr, "revline: %s\n", message.c_str());
    }

    // Moves to memory only after a failed write; what is on disk stays as the last good commit.
    void writeFailed(int rc) {
        std::string why = sqliteError(db.get(), rc);
        if (db && !sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        upsert.reset();
        remove.reset();
        removeAll.reset();
        db.reset();
        durable = false;
        notSaving = "cannot save progress to " + path + ": " + why;
        if (!writeWarned) {
            writeWarned = true;
            report(notSaving + "; progress from now on is kept in memory only");
        }
    }

    bool prepareStatements() {
        int rc = SQLITE_OK;
        upsert = prepare(db.get(),
                         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         rc);
        if (rc == SQLITE_OK) remove = prepare(db.get(), "DELETE FROM prefs WHERE key = ?1", rc);
        if (rc == SQLITE_OK) removeAll = prepare(db.get(), "DELETE FROM prefs", rc);
        return rc == SQLITE_OK;
    }

    void run(sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) writeFailed(rc);
    }

    void bindKey(sqlite3_stmt* st, const std::string& key) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }

    void writeRow(const std::string& key, const Value& value) {
        sqlite3_stmt* st = upsert.get();
        bindKey(st, key);
        sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int64(st, 3, *i);
        else if (const float* f = std::get_if<float>(&value))
            sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
        else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        run(st);
    }

    void deleteRow(const std::string& key) {
        bindKey(remove.get(), key);
        run(remove.get());
    }

    // One open batch: the value each touched key had before it (none: absent), to put back or save.
    struct Batch {
        std::unordered_map<std::string, std::optional<Value>> before;
        bool cleared = false;
    };
    std::vector<Batch> batches;

    void remember(const std::string& key, const Value* old) {
        if (batches.empty()) return;
        auto& before = batches.back().before;
        if (!before.contains(key)) before.emplace(key, old ? std::optional<Value>(*old) : std::nullopt);
    }

    // False when the key already held the value: nothing changed.
    bool store(const std::string& key, Value value) {
        auto it = values.find(key);
        if (it != values.end() && sameValue(it->second, value)) return false;
        remember(key, it == values.end() ? nullptr : &it->second);
        if (db && batches.empty()) writeRow(key, value);
        if (it != values.end()) it->second = std::move(value);
        else values.emplace(key, std::move(value));
        return true;
    }

    bool erase(const std::string& key) {
        auto it = values.find(key);
        if (it == values.end()) return false;
        remember(key, &it->second);
        if (db && batches.empty()) deleteRow(key);
        values.erase(it);
        return true;
    }

    // The keys that were removed.
    std::vector<std::string> eraseAll() {
        std::vector<std::string> gone;
        if (values.empty()) return gone;
        if (!batches.empty()) {
            for (const auto& [key, value] : values) remember(key, &value);
            batches.back().cleared = true;
        } else if (db) {
            run(removeAll.get());
        }
        gone.reserve(values.size());
        for (const auto& entry : values) gone.push_back(entry.first);
        values.clear();
        return gone;
    }

    void beginBatch() { batches.emplace_back(); }

    // The keys whose values were put back.
    std::vector<std::string> rollbackBatch() {
        Batch batch = std::move(batches.back());
        batches.pop_back();
        std::vector<std::string> restored;
        restored.reserve(batch.before.size());
        for (auto& [key, old] : batch.before) {
            if (old) values.insert_or_assign(key, std::move(*old));
            else values.erase(key);
            restored.push_back(key);
        }
        return restored;
    }

    void commitBatch() {
        Batch batch = std::move(batches.back());
        batches.pop_back();
        if (!batches.empty()) {
            Batch& outer = batches.back();
            for (auto& [key, old] : batch.before) outer.before.try_emplace(key, std::move(old));
            outer.cleared = outer.cleared || batch.cleared;
            return;
        }
        if (!db || batch.before.empty()) return;
        int rc = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return writeFailed(rc);
        if (batch.cleared) run(removeAll.get());
        for (const auto& [key, old] : batch.before) {
            if (!db) return;
            if (const Value* now = find(key)) writeRow(key, *now);
            else if (!batch.cleared) deleteRow(key);
        }
        if (!db) return;
        rc = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) writeFailed(rc);
    }

    const Value* find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
};

PrefsStore::PrefsStore(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::Transaction::Transaction(PrefsStore& store) : store_(store) { store_.impl_->beginBatch(); }

PrefsStore::Transaction::~Transaction() {
    if (!open_) return;
    for (const std::string& key : store_.impl_->rollbackBatch()) store_.changed_.emit(key);
}

void PrefsStore::Transaction::commit() {
    if (!open_) return;
    open_ = false;
    store_.impl_->commitBatch();
}

PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::open(const std::string& path, WarningSink warn) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->warn = std::move(warn);

    auto memoryOnly = [&](const std::string& message) {
        impl->report(message + "; progress is kept in memory only");
        impl->durable = false;
        impl->notSaving = message;
        impl->db.reset();
        return std::make_unique<PrefsStore>(Key{}, std::move(impl));
    };

    if (path == kMemoryPath) {
        int rc = SQLITE_OK;
        impl->db = openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
        if (rc == SQLITE_OK) rc = sqlite3_exec(impl->db.get(), kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK || !impl->prepareStatements()) {
            // The map alone still gives the same behaviour.
            impl->db.reset();
        }
        return std::make_unique<PrefsStore>(Key{}, std::move(impl));
    }

    if (path.empty()) return memoryOnly("no progress file given");

    if (std::string error; !files::makeFolders(fs::path(path).parent_path(), error))
        return memoryOnly(error + " for " + path);

    std::string notes;  // at most one warning per open, so everything worth saying goes in here
    Opened opened;
    ValueMap salvaged;  // good entries of a file that also held bad ones
    struct stat st {};
    const bool there = ::stat(path.c_str(), &st) == 0;
    if (!there && errno != ENOENT) return memoryOnly("cannot open " + path + ": " + std::strerror(errno));
    // Only a file is ever moved aside: a folder or a device at the path is not ours to move.
    if (there && !S_ISREG(st.st_mode)) return memoryOnly(path + " is not a regular file");
    // A few hundred small entries: a file this big is none of ours to read, check or copy aside.
    if (there && static_cast<std::uintmax_t>(st.st_size) > files::kStoreLimit)
        return memoryOnly(path + " is too large to be a progress store (" + std::to_string(st.st_size) + " bytes)");
    // sqlite would follow a link planted at a side file's name and write its log over the target.
    if (const std::string odd = oddSideFile(path); !odd.empty()) {
        std::string error;
        const std::string aside = setAsideOddSideFiles(path, error);
        if (aside.empty()) return memoryOnly(odd + " and cannot be moved aside (" + error + ")");
        notes = odd + "; moved it to " + aside + "-*";
    }
    if (!there || st.st_size == 0) {
        // A log without its database would be replayed into the new one. (A journal beside an
        // empty file is the trace of a start killed while it made the store: sqlite drops it.)
        if (there ? pathExists(path + "-wal") : sideFilesThere(path)) {
            std::string error;
            const std::string aside = moveAside(path, false, error);
            if (aside.empty())
                return memoryOnly("cannot move aside leftover log files of " + path + " (" + error + ")");
            notes = "leftover log files of " + path + " moved to " + aside + "-*";
        }
        if (!there) {
            files::FileHandle made(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (!made.valid() && errno != EEXIST)
                return memoryOnly("cannot open " + path + " (" + std::strerror(errno) + ")");
        }
        opened = initialiseInPlace(path);
    } else {
        opened = openExisting(path);
        if (opened.verdict == Verdict::Empty) opened = initialiseInPlace(path);
        if (opened.verdict == Verdict::Ok && opened.skippedRows > 0) {
            // Keep the bad rows in the moved-aside copy for a later look, and the good ones in play.
            opened.db.reset();
            salvaged = std::move(opened.values);
            opened.verdict = Verdict::Corrupt;
            opened.reason = std::to_string(opened.skippedRows) + " malformed entries, " +
                            std::to_string(salvaged.size()) + " good ones carried over";
        }
        // A link to something that is no store at all (a player's document) is not ours to mend.
        if (opened.verdict == Verdict::Corrupt && linkToNoDatabase(path))
            return memoryOnly(path + " links to a file that is no progress store; it was left as it is");
        if (opened.verdict == Verdict::Corrupt) {
            std::string error;
            const std::string aside = moveAside(path, true, error);
            if (aside.empty()) {
                impl->values = std::move(salvaged);
                return memoryOnly(path + " is damaged (" + opened.reason + ") and cannot be moved aside (" + error +
                                  ")");
            }
            notes = path + " is damaged (" + opened.reason + "); moved it to " + aside + " and started a fresh store";
            opened = initialiseInPlace(path);
        }
    }

    if (opened.verdict == Verdict::ReadOnly) {
        impl->values = std::move(opened.values);
        return memoryOnly("cannot save progress to " + path + " (" + opened.reason + ")");
    }
    if (opened.verdict != Verdict::Ok) {
        impl->values = std::move(salvaged);
        std::string message = notes.empty() ? "cannot open " + path : notes + ", but cannot open it";
        return memoryOnly(message + " (" + opened.reason + ")");
    }

    impl->db = std::move(opened.db);
    impl->values = std::move(opened.values);
    if (!impl->prepareStatements()) {
        const std::string why = sqliteError(impl->db.get(), sqlite3_errcode(impl->db.get()));
        return memoryOnly((notes.empty() ? "cannot use " + path : notes + ", but cannot use it") + " (" + why + ")");
    }
    if (!notes.empty()) impl->report(notes);
    if (!salvaged.empty()) {
        impl->beginBatch();
        for (auto& [key, value] : salvaged) impl->store(key, std::move(value));
        impl->commitBatch();
    }
    return std::make_unique<PrefsStore>(Key{}, std::move(impl));
}

std::unique_ptr<PrefsStore> PrefsStore::openReadOnly(const std::string& path, const std::string& why,
                                                     WarningSink warn) {
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->warn = std::move(warn);
    impl->durable = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        Opened read = readLeavingNoFiles(path, why);
        if (read.verdict == Verdict::ReadOnly) impl->values = std::move(read.values);
    }
    impl->notSaving = "cannot lock the progress store " + path + " (" + why + "), so it is only read";
    impl->report(impl->notSaving + "; progress is kept in memory only");
    return std::make_unique<PrefsStore>(Key{}, std::move(impl));
}

bool PrefsStore::startsAsAStore(const std::string& path) {
    const files::FileBytes head = files::readFileStart(path, kDatabaseHeader.size());
    return head.ok() && head.bytes == kDatabaseHeader;
}

std::string PrefsStore::defaultPath() {
    const fs::path dir = UserFolders::game(UserFolder::Data);
    return dir.empty() ? std::string() : (dir / "progress.db").string();
}

int PrefsStore::getInt(const std::string& key, int whenAbsent) const {
    const Value* v = impl_->find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : whenAbsent;
}

float PrefsStore::getFloat(const std::string& key, float whenAbsent) const {
    const Value* v = impl_->find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : whenAbsent;
}

std::string PrefsStore::getString(const std::string& key, const std::string& whenAbsent) const {
    const Value* v = impl_->find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : whenAbsent;
}

void PrefsStore::setInt(const std::string& key, int value) {
    if (impl_->store(key, Value(value))) changed_.emit(key);
}

void PrefsStore::setFloat(const std::string& key, float value) {
    if (impl_->store(key, Value(value))) changed_.emit(key);
}

void PrefsStore::setString(const std::string& key, const std::string& value) {
    if (impl_->store(key, Value(value))) changed_.emit(key);
}

void PrefsStore::deleteKey(const std::string& key) {
    if (impl_->erase(key)) changed_.emit(key);
}

void PrefsStore::deleteAll() {
    for (const std::string& key : impl_->eraseAll()) changed_.emit(key);
}

Connection PrefsStore::watch(Watcher fn) { return changed_.connect(std::move(fn)); }

bool PrefsStore::hasKey(const std::string& key) const { return impl_->find(key) != nullptr; }

std::optional<PrefsStore::Type> PrefsStore::typeOf(const std::string& key) const {
    const Value* v = impl_->find(key);
    if (!v) return std::nullopt;
    return static_cast<Type>(v->index());
}

const std::string& PrefsStore::path() const { return impl_->path; }

bool PrefsStore::durable() const { return impl_->durable; }

const std::string& PrefsStore::notSavingReason() const { return impl_->notSaving; }

}  // namespace revline
