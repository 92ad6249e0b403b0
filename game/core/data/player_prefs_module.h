#pragma once

#include "engine/prefs/preference_store.h"
#include "game/core/data/data_service.h"

namespace game::core {

// The plain store: values as they are, straight in the engine's preference
// store. Booleans are kept as the integers 1 and 0.
class PlayerPrefsModule final : public IDataService {
public:
    PlayerPrefsModule(const IJsonService& json, engine::PreferenceStore& store);

    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    // A stored integer outside the int range reads as the default.
    int GetInt(const std::string& key, int defaultValue) const override;
    // A missing entry (read as -1) gives the default; any other value is
    // true when it is not 0.
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool Save() override;
    // Everything is in memory from the start: nothing to load, and the
    // callback is never called.
    void Load(LoadCallback callback) override;
    bool HasKey(const std::string& key) const override;
    bool HasStoredEntry(const std::string& key) const override;
    std::filesystem::path KeepAside(const std::string& key) const override;

private:
    engine::PreferenceStore& m_Store;
};

}  // namespace game::core
