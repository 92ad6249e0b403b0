#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// A key-value store of strings, integers and floats backed by one SQLite
// database. Reads and writes work on an in-memory copy; Save() writes the
// whole copy in one transaction, so the file always holds either the previous
// or the new state, never a mix, whatever happens to the process.
class PreferenceStore {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    struct OpenResult {
        std::unique_ptr<PreferenceStore> store;
        // Set when the store could not be opened at all.
        std::string error;
        // Set when an unreadable database was moved aside and a fresh one
        // started; the message names both files.
        std::string recovered;
    };

    // Opens (creating if needed) the database at path. A file that is not a
    // readable database is renamed to "<name>.corrupt-<unix time>" and a new
    // empty store is started in its place.
    static OpenResult Open(const std::filesystem::path& path);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, double value);

    // A key holding another type reads as the fallback.
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    std::int64_t GetInt(const std::string& key, std::int64_t fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0) const;

    // Commits every change since the last save; false (with a logged error)
    // when the disk refused, in which case the file keeps its previous state
    // and the changes stay pending for the next attempt.
    bool Save();
    bool HasUnsavedChanges() const { return m_Dirty; }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    PreferenceStore(sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values);

    sqlite3* m_Db;
    std::filesystem::path m_Path;
    std::map<std::string, Value> m_Values;
    bool m_Dirty = false;
};

}  // namespace engine
