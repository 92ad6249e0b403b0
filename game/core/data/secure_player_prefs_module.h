#pragma once

#include "game/core/data/data_service.h"
#include "game/core/data/security_player_prefs.h"

namespace game::core {

// The protected store: the same operations as the plain one, every entry
// hashed, encrypted and checked through SecurityPlayerPrefs. Booleans are
// kept as the integers 1 and 0.
class SecurePlayerPrefsModule final : public IDataService {
public:
    // Throws std::invalid_argument for settings CheckSecuritySettings refuses.
    SecurePlayerPrefsModule(const IJsonService& json, engine::PreferenceStore& store, const SecuritySettings& settings);

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    int GetInt(const std::string& key, int defaultValue) const override;
    // A missing or unreadable entry (read as -1) gives the default; any other
    // value is true when it is not 0.
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool Save() override;
    // Nothing to load, and the callback is never called.
    void Load(LoadCallback callback) override;
    bool HasKey(const std::string& key) const override;
    bool HasStoredEntry(const std::string& key) const override;
    std::filesystem::path KeepAside(const std::string& key) const override;

    // For the operations beyond the common interface (64-bit numbers,
    // deleting entries).
    SecurityPlayerPrefs& Security() { return m_Prefs; }

private:
    SecurityPlayerPrefs m_Prefs;
};

}  // namespace game::core
