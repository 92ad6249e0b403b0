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

class FileLock;

// A key-value store of strings, integers and floats backed by one SQLite
// database. Reads and writes work on an in-memory copy; Save() writes the
// whole copy in one transaction, so the file always holds either the previous
// or the new state, never a mix, whatever happens to the process.
//
// A store opened for writing holds an exclusive lock ("<name>.lock") for its
// whole life, so two processes never overwrite each other's saves: the second
// one is refused and told which process holds it.
class PreferenceStore {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    enum class Access {
        // Creates the file if needed, takes the lock, may move a damaged file aside.
        ReadWrite,
        // Reads what is there and changes no stored value; Save() fails. (After
        // a writer was killed mid-save SQLite may have to rebuild its index of
        // the write-ahead log first, which it does with the lock taken.)
        ReadOnly,
    };

    struct OpenResult {
        std::unique_ptr<PreferenceStore> store;
        // Set when the store could not be opened; the file is left as it was.
        std::string error;
        // The process holding the store, when that is why it could not be opened.
        std::optional<long> heldBy;
        // Set when a damaged database was moved aside and a fresh one
        // started; the message names both files.
        std::string recovered;
    };

    // Opens the database at path. Only a file SQLite reports as not a
    // database, or one that fails its integrity check, is renamed to
    // "<name>.corrupt-<unix time>" and replaced by an empty store (never with
    // ReadOnly access); any other failure (a lock held by another program, a
    // full disk, a read-only file or folder) is an error that keeps the file.
    static OpenResult Open(const std::filesystem::path& path, Access access = Access::ReadWrite);
    // The process that has the store at path open for writing, if any.
    static std::optional<long> Holder(const std::filesystem::path& path);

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
    // Why the last Save() failed; empty after a successful one.
    const std::string& SaveError() const { return m_SaveError; }
    const std::filesystem::path& Path() const { return m_Path; }
    // OpenResult::recovered of the open that made this store.
    const std::string& Recovered() const { return m_Recovered; }

    // Copies the stored text of key, as it is, to a file beside the database
    // ("<name>.damaged-<key>-<unix time>") so that a value the game cannot
    // read is not lost when it is replaced. Returns the copy's path, or empty
    // (with an error logged) when the key holds no text or the copy failed.
    std::filesystem::path SetAside(const std::string& key) const;

private:
    PreferenceStore(sqlite3* db, std::filesystem::path path, std::map<std::string, Value> values,
                    std::unique_ptr<FileLock> lock);

    sqlite3* m_Db;
    std::filesystem::path m_Path;
    std::map<std::string, Value> m_Values;
    std::unique_ptr<FileLock> m_Lock;
    bool m_Dirty = false;
    std::string m_SaveError;
    std::string m_Recovered;
    bool m_ReadOnly = false;
};

// The lock file that guards the database at path.
std::filesystem::path PreferenceLockFile(const std::filesystem::path& path);

}  // namespace engine
