/*
 * Keeps typed preferences in a map that is filled from an SQLite file when the store opens.
 * Getters and setters touch only the map; setters and deletions raise m_Dirty, and Save then
 * rewrites the whole table in one transaction. Open takes the lock file before a writer touches
 * the database, lets TryOpen check and read it, and moves a damaged file aside to start empty.
 * Other failures leave the file in place and come back as a message. A store opened read-only
 * accepts changes in memory, but Save refuses to write them.
 */
#include "engine/prefs/preference_store.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <system_error>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/prefs/file_lock.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, written by Save and read by TryOpen. Renumbering
// them would make existing files load with the wrong types.
enum class Kind : int { String = 0, Int = 1, Float = 2 };

// Owns one prepared statement for the length of a scope. A failed prepare leaves stmt null, which
// callers test through the bool conversion; finalizing null does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

// Writes to error only on failure, so a chain of calls joined by || keeps the text of the first
// one that failed. SQLite allocates the message, hence sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// What opening a database ended in. Only Damaged allows replacing the file.
enum class Outcome { Open, Damaged, Failed };

// db is set only when outcome is Open, and whoever receives the result then has to close it.
struct Opened {
    sqlite3* db = nullptr;
    Outcome outcome = Outcome::Failed;
    int code = SQLITE_OK;  // the primary result code of the failure
    std::string error;
};

// SQLite's own verdict that the bytes are not a (whole) database.
bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// Sorts a failure by its primary code: the two damage codes give Damaged, which lets Open replace
// the file, and the rest give Failed, which does not. db may be null here, as after running out of
// memory.
Opened Fail(sqlite3* db, std::string error, int code) {
    sqlite3_close(db);
    Opened result;
    result.outcome = IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
    result.code = code;
    result.error = std::move(error);
    return result;
}

Opened FailWithDb(sqlite3* db) {
    // The low byte of an extended code is its primary code: SQLITE_READONLY_RECOVERY is 264, and
    // 264 & 0xff is 8, SQLITE_READONLY. Open and Explain compare primary codes only. The message
    // belongs to the connection, so it is copied into Fail's string argument before Fail calls
    // sqlite3_close.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    return Fail(db, sqlite3_errmsg(db), code);
}

// The return value says whether the query worked, and exists carries the answer, so a missing
// table is not mistaken for a failed read.
bool TableExists(sqlite3* db, bool& exists) {
    Statement query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!query || sqlite3_step(query.stmt) != SQLITE_ROW) return false;
    exists = sqlite3_column_int(query.stmt, 0) > 0;
    return true;
}

// Opens and checks a database and reads every value.
Opened TryOpen(const std::filesystem::path& path, PreferenceStore::Access access,
               std::map<std::string, PreferenceStore::Value>& values) {
    const bool readOnly = access == PreferenceStore::Access::ReadOnly;
    sqlite3* db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr); rc != SQLITE_OK)
        return db ? FailWithDb(db) : Fail(db, "out of memory", SQLITE_NOMEM);
    // SQLite opens a write-protected file read-only without saying so.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) return Fail(db, "the file is read-only", SQLITE_READONLY);
    // Waits up to two seconds for another connection's lock before giving SQLITE_BUSY. Programs
    // other than the game may open the database without knowing about the lock file.
    sqlite3_busy_timeout(db, 2000);
    {
        // A sound database answers with the single row "ok"; other text describes a problem and is
        // reported as SQLITE_CORRUPT, so it counts as damage. This runs before the setup below,
        // which may write to the file.
        Statement quick(db, "PRAGMA quick_check");
        if (!quick || sqlite3_step(quick.stmt) != SQLITE_ROW) return FailWithDb(db);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(quick.stmt, 0));
        const std::string check = text ? text : "";
        if (check != "ok") return Fail(db, "integrity check failed: " + check, SQLITE_CORRUPT);
    }
    std::string error;
    if (!readOnly && (!Exec(db, "PRAGMA journal_mode=WAL", &error) || !Exec(db, "PRAGMA synchronous=FULL", &error) ||
                      !Exec(db,
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "value)",
                            &error)))
        return Fail(db, error, sqlite3_extended_errcode(db) & 0xff);
    // A writer has just made sure of the table, so only a read-only open needs to ask. Without a
    // table it gets an empty store, not an error.
    bool exists = true;
    if (readOnly && !TableExists(db, exists)) return FailWithDb(db);
    Opened result;
    result.db = db;
    result.outcome = Outcome::Open;
    if (!exists) return result;

    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (!select) return FailWithDb(db);
    int rc;
    // rc is kept after the loop because only SQLITE_DONE means that every row was read. On another
    // code the values read so far are dropped, so a partial set cannot be saved over the full one.
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        if (!key) continue;
        switch (static_cast<Kind>(sqlite3_column_int(select.stmt, 1))) {
            case Kind::String: {
                // By length: a value may hold NUL bytes.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
                // Asked for after the text, so it is the byte length of that same text form: "a",
                // NUL, "b" gives 3.
                const int length = sqlite3_column_bytes(select.stmt, 2);
                values[key] = text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
                break;
            }
            case Kind::Int: values[key] = static_cast<std::int64_t>(sqlite3_column_int64(select.stmt, 2)); break;
            case Kind::Float: values[key] = sqlite3_column_double(select.stmt, 2); break;
            // The key does not enter the map, so the next Save that rewrites the table removes its
            // row.
            default: log::Warn("preferences: skipping key '{}' of unknown kind", key);
        }
    }
    if (rc != SQLITE_DONE) {
        values.clear();
        return FailWithDb(db);
    }
    return result;
}

bool Writable(const std::filesystem::path& path) { return access(path.c_str(), W_OK) == 0; }

// "<file> is read-only" or "the folder <dir> is read-only" when one of them
// cannot be written; empty when both can.
std::string ReadOnlyProblem(const std::filesystem::path& file) {
    std::error_code ec;
    // Writable is also false for a missing path, so existence is tested first; a file not yet
    // created is judged by its folder. The folder counts in any case, because SQLite creates its
    // journal files there.
    if (std::filesystem::exists(file, ec) && !Writable(file)) return file.string() + " is read-only";
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
    if (!Writable(dir)) return "the folder " + dir.string() + " is read-only";
    return {};
}

// The failure in words a player can act on.
std::string Explain(const std::filesystem::path& path, const Opened& opened) {
    switch (opened.code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return path.string() + " is locked by another program (" + opened.error +
                   "); it was left as it is: try again when that program has finished";
        case SQLITE_FULL: return path.string() + ": the disk is full (" + opened.error + "); it was left as it is";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            // These codes do not tell whether the file or its folder is at fault, so the
            // permissions are looked up. If both are writable, the general message below is used.
            if (const std::string readOnly = ReadOnlyProblem(path); !readOnly.empty())
                return readOnly + " (" + opened.error + ")";
            break;
        default: break;
    }
    return path.string() + ": " + opened.error + "; it was left as it is";
}

// The journals must go along: SQLite could otherwise apply the old -wal or -journal to the new
// database made at the same path. They keep their suffixes, so prefs.db-wal becomes
// prefs.db.corrupt-1700000000-wal, matching the moved file. Errors are not reported here; Open
// checks whether the path is free afterwards.
void MoveAsideWithJournals(const std::filesystem::path& path, const std::filesystem::path& aside) {
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        auto side = path;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            auto target = aside;
            target += suffix;
            std::filesystem::rename(side, target, ec);
        }
    }
}

}  // namespace

// Appends to the name, so prefs.db gives prefs.db.lock. The lock has a file of its own because the
// database may be renamed while the lock is held, and a lock on it would move away with it.
std::filesystem::path PreferenceLockFile(const std::filesystem::path& path) {
    auto lock = path;
    lock += ".lock";
    return lock;
}

// Empty means that nobody holds the store; 0 means that it is held but the process id could not be
// read.
std::optional<long> PreferenceStore::Holder(const std::filesystem::path& path) {
    return FileLock::Holder(PreferenceLockFile(path));
}

PreferenceStore::OpenResult PreferenceStore::Open(const std::filesystem::path& path, Access access) {
    OpenResult result;
    std::error_code ec;
    std::unique_ptr<FileLock> lock;
    if (access == Access::ReadWrite) {
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            result.error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return result;
        }
        // Taken before the database is opened, so two games cannot both find it damaged and move
        // it aside. The local lock is let go on each error return below.
        auto locked = FileLock::Acquire(PreferenceLockFile(path));
        if (!locked.lock) {
            // A holder is known only when another process has the lock. Without one, the lock file
            // itself could not be created or locked, and a read-only file or folder is looked for
            // as the cause. An id of 0 is left out of the message.
            result.heldBy = locked.holder;
            if (locked.holder) {
                result.error = path.string() + " is in use by another running game" +
                               (*locked.holder > 0 ? " (process " + std::to_string(*locked.holder) + ")" : "");
            } else {
                const std::string readOnly = ReadOnlyProblem(PreferenceLockFile(path));
                result.error = readOnly.empty() ? locked.error : readOnly + " (" + locked.error + ")";
            }
            return result;
        }
        lock = std::move(locked.lock);
    } else if (!std::filesystem::exists(path, ec)) {
        // Reading neither creates folders nor takes the lock at this point, so a reader can open a
        // store that a running game holds.
        result.error = path.string() + " does not exist";
        return result;
    }

    std::map<std::string, Value> values;
    // Only a writer, which holds the lock by now, may replace a damaged file, and only a regular
    // one. A reader gets the damage as an error further down.
    Opened opened = TryOpen(path, access, values);
    if (opened.outcome == Outcome::Damaged && access == Access::ReadWrite &&
        std::filesystem::is_regular_file(path, ec)) {
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        auto aside = path;
        aside += ".corrupt-" + std::to_string(stamp);
        // Never replace an earlier damaged copy moved aside in the same second.
        for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
            aside = path;
            aside += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
        }
        MoveAsideWithJournals(path, aside);
        // The rename reports no error, so the path is tested. If the file is still there, opening
        // stops and the damaged file stays where it is.
        if (std::filesystem::exists(path, ec)) {
            result.error = path.string() + " is damaged (" + opened.error + ") and could not be moved aside";
            return result;
        }
        result.recovered = path.string() + " was damaged (" + opened.error + "); moved to " + aside.string() +
                           " and started empty";
        log::Error("preferences: {}", result.recovered);
        // TryOpen adds to the map it is given, so each new attempt starts from an empty one.
        values.clear();
        opened = TryOpen(path, access, values);
    }
    if (opened.outcome == Outcome::Failed && opened.code == SQLITE_READONLY && access == Access::ReadOnly) {
        // A writer killed mid-save leaves SQLite's index of the write-ahead
        // log to be rebuilt, which a read-only connection cannot do. With the
        // store to itself a read-write connection rebuilds it (the saved
        // values stay as they are) and the store is still only read.
        if (auto locked = FileLock::Acquire(PreferenceLockFile(path)); locked.lock) {
            // The lock stays with the store for its whole life, which keeps writers out while this
            // read-write connection is open. If the lock is taken, the first failure stands and is
            // explained below.
            lock = std::move(locked.lock);
            values.clear();
            opened = TryOpen(path, Access::ReadWrite, values);
        }
    }
    if (opened.outcome != Outcome::Open) {
        result.error = opened.outcome == Outcome::Damaged ? path.string() + " is damaged (" + opened.error + ")"
                                                          : Explain(path, opened);
        return result;
    }
    // The store takes over the connection and the lock; a reader that needed no rebuild passes a
    // null lock.
    result.store.reset(new PreferenceStore(opened.db, path, std::move(values), std::move(lock)));
    result.store->m_Recovered = result.recovered;
    result.store->m_ReadOnly = access == Access::ReadOnly;
    return result;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values,
                                 std::unique_ptr<FileLock> lock)
    : m_Db(db), m_Path(std::move(path)), m_Values(std::move(values)), m_Lock(std::move(lock)) {}

// The database closes before the lock is let go.
PreferenceStore::~PreferenceStore() { sqlite3_close(m_Db); }

bool PreferenceStore::HasKey(const std::string& key) const { return m_Values.count(key) != 0; }

// Removing a key that is absent changes nothing and asks for no save; |= keeps a change noted
// earlier.
void PreferenceStore::DeleteKey(const std::string& key) { m_Dirty |= m_Values.erase(key) != 0; }

void PreferenceStore::DeleteAll() {
    // Must come before the clear, which would make the map look as if it had been empty all along.
    m_Dirty |= !m_Values.empty();
    m_Values.clear();
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
    // Replaces a value of whatever type the key had. The store becomes dirty even when the new
    // value equals the old one.
    m_Values[key] = std::move(value);
    m_Dirty = true;
}

void PreferenceStore::SetInt(const std::string& key, std::int64_t value) {
    m_Values[key] = value;
    m_Dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, double value) {
    m_Values[key] = value;
    m_Dirty = true;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return fallback;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

std::int64_t PreferenceStore::GetInt(const std::string& key, std::int64_t fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return fallback;
    const auto* v = std::get_if<std::int64_t>(&it->second);
    return v ? *v : fallback;
}

// Types are not converted: after SetInt("volume", 3), GetFloat("volume", 1.0) returns 1.0. GetInt
// and GetString treat other types the same way.
double PreferenceStore::GetFloat(const std::string& key, double fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return fallback;
    const auto* v = std::get_if<double>(&it->second);
    return v ? *v : fallback;
}

bool PreferenceStore::Save() {
    // With nothing changed this succeeds without touching the database, even in a read-only store,
    // and clears the error of an earlier attempt.
    if (!m_Dirty) {
        m_SaveError.clear();
        return true;
    }
    std::string error;
    if (m_ReadOnly) error = "opened read-only";
    // IMMEDIATE asks for the write lock at once, so a busy database fails here, before a row is
    // deleted and with nothing to roll back.
    if (m_ReadOnly || !Exec(m_Db, "BEGIN IMMEDIATE", &error)) {
        m_SaveError = error;
        log::Error("preferences: cannot save {}: {}", m_Path.string(), error);
        return false;
    }
    // The map is the full truth, so all rows are replaced and deleted keys need no tracking. Until
    // COMMIT the old rows remain what a crash or a rollback returns to.
    bool ok = Exec(m_Db, "DELETE FROM prefs", &error);
    if (ok) {
        Statement insert(m_Db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        ok = static_cast<bool>(insert);
        for (auto it = m_Values.begin(); ok && it != m_Values.end(); ++it) {
            // A statement that has been stepped must be reset before it can be bound again. All
            // three parameters are bound on each pass, so none keeps the value of the previous
            // key.
            sqlite3_reset(insert.stmt);
            sqlite3_bind_text(insert.stmt, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
            if (const auto* s = std::get_if<std::string>(&it->second)) {
                sqlite3_bind_int(insert.stmt, 2, static_cast<int>(Kind::String));
                sqlite3_bind_text(insert.stmt, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            } else if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
                sqlite3_bind_int(insert.stmt, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int64(insert.stmt, 3, *i);
            } else {
                // Reached by elimination: a further type in Value needs its own branch above,
                // because std::get<double> throws on anything else.
                sqlite3_bind_int(insert.stmt, 2, static_cast<int>(Kind::Float));
                sqlite3_bind_double(insert.stmt, 3, std::get<double>(it->second));
            }
            ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
        }
        // Read before ROLLBACK, which would replace the connection's message.
        if (!ok) error = sqlite3_errmsg(m_Db);
    }
    if (ok) ok = Exec(m_Db, "COMMIT", &error);
    if (!ok) {
        // Its result is ignored, since SQLite may already have ended the transaction after some
        // errors. m_Dirty stays set, so the next Save tries again.
        Exec(m_Db, "ROLLBACK");
        m_SaveError = error;
        log::Error("preferences: cannot save {}: {}", m_Path.string(), error);
        return false;
    }
    m_Dirty = false;
    m_SaveError.clear();
    return true;
}

// Copies the text stored under a key into a file beside the database and returns its path; the map
// keeps the value. The path is empty when the key is missing, holds a number, or the copy cannot
// be written.
std::filesystem::path PreferenceStore::SetAside(const std::string& key) const {
    const auto it = m_Values.find(key);
    const auto* text = it == m_Values.end() ? nullptr : std::get_if<std::string>(&it->second);
    if (!text) return {};
    std::string safeKey;
    // Turns "slot/1" into "slot_1", so a key cannot add folders to the path, and 64 bytes bound
    // the length. The cast matters because isalnum is undefined for negative values. Different
    // keys can end up alike, one reason for the counter below.
    for (const char c : key.substr(0, 64)) safeKey += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code ec;
    auto aside = m_Path;
    aside += ".damaged-" + safeKey + "-" + std::to_string(stamp);
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = m_Path;
        aside += ".damaged-" + safeKey + "-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out.write(text->data(), static_cast<std::streamsize>(text->size()));
    out.close();
    // Tested after close, which flushes the buffer, so failures in opening, writing and flushing
    // all show up here and the partial file is removed.
    if (!out) {
        log::Error("preferences: cannot keep a copy of '{}' in {}", key, aside.string());
        std::filesystem::remove(aside, ec);
        return {};
    }
    return aside;
}

}  // namespace engine
