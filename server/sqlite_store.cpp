/*
 * Stores the player ranking and the analytics events in one SQLite file. OpenSqliteStore makes the
 * directory and builds the store, whose constructor opens the connection, creates the schema and
 * then prepares its statements, in that order because the statements need the tables. Calls share
 * those statements and one connection, so they take the mutex, bind, step and reset before letting
 * go of it. A batch of events and the trimming that follows it share one transaction.
 */
#include <filesystem>
#include <mutex>

#include <sqlite3.h>

#include "server/store.h"

namespace server {

namespace {

// One prepared statement, reset after every use. Values only ever reach
// SQLite through bind calls.
class Statement {
public:
    // A failed prepare leaves m_Stmt null, so throwing here, where the destructor will not run,
    // leaks no statement.
    Statement(sqlite3* db, const char* sql) : m_Db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_Stmt, nullptr) != SQLITE_OK)
            throw StoreError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_Stmt); }
    // A copy would finalise the same handle a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the columns read by Text and Int start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not live until
    // Step.
    Statement& Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text(m_Stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        Check(sqlite3_bind_int64(m_Stmt, index, value));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int rc = sqlite3_step(m_Stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("statement failed: ") + sqlite3_errmsg(m_Db));
    }
    void Run() {
        Step();
        Reset();
    }
    // A statement left on a row keeps its read transaction open, and one that has been stepped
    // refuses new bindings until it is reset. The reset does not clear bindings, hence the second
    // call. Its return code only repeats a failure that Step has already thrown.
    void Reset() {
        sqlite3_reset(m_Stmt);
        sqlite3_clear_bindings(m_Stmt);
    }
    // The text is fetched before its byte count, so that the count is for the UTF-8 form. SQL NULL
    // becomes an empty string.
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(m_Stmt, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(m_Stmt, column)))
                    : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(m_Stmt, column); }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("cannot bind a value: ") + sqlite3_errmsg(m_Db));
    }
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
};

// Resets the statement however the reading ends.
struct ResetOnExit {
    Statement& s;
    ~ResetOnExit() { s.Reset(); }
};

// The caller owns the returned connection. NOMUTEX turns off SQLite's own locking of the
// connection, so callers must not use it from two threads at once; m_Mutex sees to that.
sqlite3* OpenDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // A failed open can still hand back a handle, which holds the message and has to be
        // closed. The message is copied first because closing frees it.
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + file.string() + ": " + why);
    }
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // Runs at every open, so the tables and the index are created only if absent. The index has
    // the same order as the query in m_Top, which can then read the best players without sorting.
    // AUTOINCREMENT keeps event ids rising and unused ones from coming back, which the trimming in
    // AppendEvents relies on.
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS players("
        "  id TEXT PRIMARY KEY, name TEXT NOT NULL, avatar TEXT NOT NULL, country TEXT NOT NULL,"
        "  level INTEGER NOT NULL, reached_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS players_rank ON players(level DESC, reached_at ASC, id ASC);"
        "CREATE TABLE IF NOT EXISTS events("
        "  id INTEGER PRIMARY KEY AUTOINCREMENT, received_ms INTEGER NOT NULL, name TEXT NOT NULL,"
        "  kind TEXT NOT NULL, time_ms INTEGER NOT NULL, line TEXT NOT NULL);";
    char* error = nullptr;
    if (sqlite3_exec(db, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db);
        throw StoreError("cannot set up " + file.string() + ": " + why);
    }
    return db;
}

class SqliteStore final : public IStore {
public:
    // In the upsert, the right-hand sides see the row as it was, so reached_at compares with the
    // old level although level is set too. With level 12 stored at time 1000, a call at 2000 with
    // level 12 or 5 keeps 12 and 1000, while level 13 stores 13 and 2000.
    SqliteStore(const std::filesystem::path& file, const StoreSettings& settings)
        : m_Settings(settings),
          m_Db(OpenDatabase(file)),
          m_Upsert(m_Db,
                   "INSERT INTO players(id, name, avatar, country, level, reached_at) VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                   "ON CONFLICT(id) DO UPDATE SET name = excluded.name, avatar = excluded.avatar, "
                   "country = excluded.country, "
                   "reached_at = CASE WHEN excluded.level > players.level THEN excluded.reached_at "
                   "ELSE players.reached_at END, "
                   "level = MAX(players.level, excluded.level)"),
          m_Top(m_Db,
                "SELECT id, name, avatar, country, level FROM players "
                "ORDER BY level DESC, reached_at ASC, id ASC LIMIT ?1"),
          m_CountPlayers(m_Db, "SELECT COUNT(*) FROM players"),
          m_Begin(m_Db, "BEGIN IMMEDIATE"),
          m_Commit(m_Db, "COMMIT"),
          m_Rollback(m_Db, "ROLLBACK"),
          m_InsertEvent(m_Db, "INSERT INTO events(received_ms, name, kind, time_ms, line) VALUES(?1, ?2, ?3, ?4, ?5)"),
          m_TrimEvents(m_Db, "DELETE FROM events WHERE id <= ?1"),
          m_CountEvents(m_Db, "SELECT COUNT(*) FROM events"),
          m_LatestEvents(m_Db,
                         "SELECT line FROM (SELECT id, line FROM events ORDER BY id DESC LIMIT ?1) ORDER BY id ASC") {}

    ~SqliteStore() override {
        // The statements are finalised after this body, by their own
        // destructors; close_v2 keeps the connection until they are.
        sqlite3_close_v2(m_Db);
    }

    void UpsertPlayer(const PlayerRow& row, std::int64_t nowSeconds) override {
        std::lock_guard lock(m_Mutex);
        m_Upsert.Bind(1, row.id).Bind(2, row.name).Bind(3, row.avatar).Bind(4, row.country);
        m_Upsert.Bind(5, static_cast<std::int64_t>(row.level)).Bind(6, nowSeconds);
        // Declared after the lock, so it is destroyed first and the shared statement is reset
        // while the mutex is still held.
        ResetOnExit reset{m_Upsert};
        m_Upsert.Step();
    }

    std::vector<PlayerRow> TopPlayers(std::size_t count) override {
        std::lock_guard lock(m_Mutex);
        std::vector<PlayerRow> rows;
        m_Top.Bind(1, static_cast<std::int64_t>(count));
        ResetOnExit reset{m_Top};
        while (m_Top.Step())
            rows.push_back(
                {m_Top.Text(0), m_Top.Text(1), m_Top.Text(2), m_Top.Text(3), static_cast<int>(m_Top.Int(4))});
        return rows;
    }

    std::size_t PlayerCount() override { return Count(m_CountPlayers); }

    void AppendEvents(const std::vector<CollectedEvent>& events, std::int64_t receivedMs) override {
        if (events.empty()) return;
        std::lock_guard lock(m_Mutex);
        // IMMEDIATE takes the write lock now, so any wait for another writer comes before the
        // first insert.
        m_Begin.Run();
        try {
            for (const CollectedEvent& e : events) {
                m_InsertEvent.Bind(1, receivedMs).Bind(2, e.name).Bind(3, e.kind).Bind(4, e.timeMs).Bind(5, e.line);
                ResetOnExit reset{m_InsertEvent};
                m_InsertEvent.Step();
            }
            // The id belongs to this batch's last insert, because the mutex keeps other inserts
            // off the connection. With a cap of 1000000 and a last id of 1000250, ids up to 250
            // are deleted; with a last id of 40 the bound is negative and nothing is.
            const std::int64_t lastId = sqlite3_last_insert_rowid(m_Db);
            m_TrimEvents.Bind(1, lastId - static_cast<std::int64_t>(m_Settings.maxEvents));
            ResetOnExit reset{m_TrimEvents};
            m_TrimEvents.Step();
            m_Commit.Run();
        } catch (...) {
            // Drops the inserts made so far, so that a failed batch leaves no part behind, and
            // ends the transaction before the next BEGIN.
            m_Rollback.Run();
            throw;
        }
    }

    std::size_t EventCount() override { return Count(m_CountEvents); }

    // The inner query picks the highest ids and the outer one turns them round: for ids 1 to 10
    // and a count of 3 it finds 10, 9, 8 and returns 8, 9, 10.
    std::vector<std::string> LatestEvents(std::size_t count) override {
        std::lock_guard lock(m_Mutex);
        std::vector<std::string> lines;
        m_LatestEvents.Bind(1, static_cast<std::int64_t>(count));
        ResetOnExit reset{m_LatestEvents};
        while (m_LatestEvents.Step()) lines.push_back(m_LatestEvents.Text(0));
        return lines;
    }

private:
    // Takes the mutex itself; a caller already holding it would deadlock, as std::mutex is not
    // recursive.
    std::size_t Count(Statement& s) {
        std::lock_guard lock(m_Mutex);
        ResetOnExit reset{s};
        return s.Step() ? static_cast<std::size_t>(s.Int(0)) : 0;
    }

    StoreSettings m_Settings;
    std::mutex m_Mutex;  // one connection, one request at a time
    sqlite3* m_Db;
    // Must stay declared after m_Db: members are initialised in declaration order, and these are
    // prepared on that connection.
    Statement m_Upsert, m_Top, m_CountPlayers, m_Begin, m_Commit, m_Rollback, m_InsertEvent, m_TrimEvents,
        m_CountEvents, m_LatestEvents;
};

}  // namespace

std::unique_ptr<IStore> OpenSqliteStore(const std::string& dataDir, const StoreSettings& settings) {
    // With an error code, a directory that already exists is no error, and a real failure becomes
    // a StoreError instead of a filesystem exception.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw StoreError("cannot create " + dataDir + ": " + ec.message());
    return std::make_unique<SqliteStore>(std::filesystem::path(dataDir) / "fizzwell-server.db", settings);
}

}  // namespace server
