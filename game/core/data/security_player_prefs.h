#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"
#include "engine/util/crypto.h"
#include "game/core/data/security_settings.h"

namespace game::core {

// Protected entries inside the engine's preference store. An entry is kept
// under a hashed name, MakeHash(key + key-name salt), so it cannot be found
// by its key; its content is Encrypt(value + MakeHash(value)), so a changed
// or damaged entry is noticed and read as missing.
class SecurityPlayerPrefs {
public:
    static constexpr int kKeySizeBits = 256;
    static constexpr int kBlockSizeBits = 128;
    static constexpr std::size_t kHashLength = 32;
    static constexpr int kIterations = 1000;

    // Derives the key-name salt and the cipher's key and IV once. Throws
    // std::invalid_argument for settings CheckSecuritySettings refuses.
    SecurityPlayerPrefs(engine::PreferenceStore& store, const SecuritySettings& settings);

    // MD5 of the bytes as 32 lower-case hex digits.
    static std::string MakeHash(std::string_view text);
    // AES-256-CBC with PKCS#7 padding, as standard Base64.
    std::string Encrypt(std::string_view text) const;
    // Absent for text that is not Base64, does not decrypt or is not UTF-8.
    std::optional<std::string> Decrypt(std::string_view text) const;
    // The name the entry of key has in the preference store.
    std::string EntryName(const std::string& key) const;

    // False (with an error logged) for a value that is not UTF-8: it could
    // never be read back.
    bool SetSecurityValue(const std::string& key, const std::string& value);
    // Empty text for a missing entry, and for a damaged one (with a warning
    // naming the key).
    std::string GetSecurityValue(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetLong(const std::string& key, std::int64_t value);
    // The shortest decimal text that reads back as the same float.
    void SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    // The default unless the whole stored text is a number of the type.
    int GetInt(const std::string& key, int defaultValue) const;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    // The default for empty text.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    bool HasKey(const std::string& key) const;
    // Whether the store holds an entry for key, readable or not.
    bool HasStoredEntry(const std::string& key) const;
    // Copies the entry for key as stored (still encrypted) beside the store;
    // see engine::PreferenceStore::SetAside.
    std::filesystem::path KeepAside(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Clears the whole preference store, plain entries included.
    void DeleteAll();
    bool Save();

    const std::string& KeyNameSalt() const { return m_KeyNameSalt; }

private:
    engine::PreferenceStore& m_Store;
    std::string m_KeyNameSalt;
    engine::crypto::Bytes m_Key;
    engine::crypto::Bytes m_Iv;
};

}  // namespace game::core
