#include "engine/prefs/preference_store.h"

#include <chrono>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {
namespace {

enum class Kind : int { String = 0, Int = 1, Float = 2 };

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Opens and checks a database; on failure returns null with the reason.
sqlite3* TryOpen(const std::filesystem::path& path, std::map<std::string, PreferenceStore::Value>& values,
                 std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    std::string check;
    {
        Statement quick(db, "PRAGMA quick_check");
        if (!quick || sqlite3_step(quick.stmt) != SQLITE_ROW) {
            error = sqlite3_errmsg(db);
            sqlite3_close(db);
            return nullptr;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(quick.stmt, 0));
        check = text ? text : "";
    }
    if (check != "ok") {
        error = "integrity check failed: " + check;
        sqlite3_close(db);
        return nullptr;
    }
    if (!Exec(db, "PRAGMA journal_mode=WAL", &error) || !Exec(db, "PRAGMA synchronous=FULL", &error) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
              &error)) {
        sqlite3_close(db);
        return nullptr;
    }
    Statement select(db, "SELECT key, kind, value FROM prefs");
    if (!select) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    int rc;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        if (!key) continue;
        switch (static_cast<Kind>(sqlite3_column_int(select.stmt, 1))) {
            case Kind::String: {
                // By length: a value may hold NUL bytes.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
                const int length = sqlite3_column_bytes(select.stmt, 2);
                values[key] = text ? std::string(text, static_cast<std::size_t>(length)) : std::string();
                break;
            }
            case Kind::Int: values[key] = static_cast<std::int64_t>(sqlite3_column_int64(select.stmt, 2)); break;
            case Kind::Float: values[key] = sqlite3_column_double(select.stmt, 2); break;
            default: log::Warn("preferences: skipping key '{}' of unknown kind", key);
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        values.clear();
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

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

PreferenceStore::OpenResult PreferenceStore::Open(const std::filesystem::path& path) {
    OpenResult result;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        result.error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return result;
    }
    std::map<std::string, Value> values;
    std::string error;
    sqlite3* db = TryOpen(path, values, error);
    if (!db && std::filesystem::is_regular_file(path, ec)) {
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
        if (std::filesystem::exists(path, ec)) {
            result.error = path.string() + " is unreadable (" + error + ") and could not be moved aside";
            return result;
        }
        result.recovered = path.string() + " was unreadable (" + error + "); moved to " + aside.string() +
                           " and started empty";
        log::Error("preferences: {}", result.recovered);
        values.clear();
        db = TryOpen(path, values, error);
    }
    if (!db) {
        result.error = path.string() + ": " + error;
        return result;
    }
    result.store.reset(new PreferenceStore(db, path, std::move(values)));
    return result;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values)
    : m_Db(db), m_Path(std::move(path)), m_Values(std::move(values)) {}

PreferenceStore::~PreferenceStore() { sqlite3_close(m_Db); }

bool PreferenceStore::HasKey(const std::string& key) const { return m_Values.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) { m_Dirty |= m_Values.erase(key) != 0; }

void PreferenceStore::DeleteAll() {
    m_Dirty |= !m_Values.empty();
    m_Values.clear();
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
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

double PreferenceStore::GetFloat(const std::string& key, double fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return fallback;
    const auto* v = std::get_if<double>(&it->second);
    return v ? *v : fallback;
}

bool PreferenceStore::Save() {
    if (!m_Dirty) return true;
    std::string error;
    if (!Exec(m_Db, "BEGIN IMMEDIATE", &error)) {
        log::Error("preferences: cannot save {}: {}", m_Path.string(), error);
        return false;
    }
    bool ok = Exec(m_Db, "DELETE FROM prefs", &error);
    if (ok) {
        Statement insert(m_Db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
        ok = static_cast<bool>(insert);
        for (auto it = m_Values.begin(); ok && it != m_Values.end(); ++it) {
            sqlite3_reset(insert.stmt);
            sqlite3_bind_text(insert.stmt, 1, it->first.c_str(), static_cast<int>(it->first.size()),
                              SQLITE_TRANSIENT);
            if (const auto* s = std::get_if<std::string>(&it->second)) {
                sqlite3_bind_int(insert.stmt, 2, static_cast<int>(Kind::String));
                sqlite3_bind_text(insert.stmt, 3, s->c_str(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            } else if (const auto* i = std::get_if<std::int64_t>(&it->second)) {
                sqlite3_bind_int(insert.stmt, 2, static_cast<int>(Kind::Int));
                sqlite3_bind_int64(insert.stmt, 3, *i);
            } else {
                sqlite3_bind_int(insert.stmt, 2, static_cast<int>(Kind::Float));
                sqlite3_bind_double(insert.stmt, 3, std::get<double>(it->second));
            }
            ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(m_Db);
    }
    if (ok) ok = Exec(m_Db, "COMMIT", &error);
    if (!ok) {
        Exec(m_Db, "ROLLBACK");
        log::Error("preferences: cannot save {}: {}", m_Path.string(), error);
        return false;
    }
    m_Dirty = false;
    return true;
}

}  // namespace engine
