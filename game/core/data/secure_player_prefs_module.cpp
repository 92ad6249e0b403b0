/*
 * Gives the protected entries the same interface as the plain store by passing each call to one
 * SecurityPlayerPrefs, which does the hashing, encryption and checking. The JSON service goes to
 * the base class, so objects become text there before they reach the encryption.
 */
#include "game/core/data/secure_player_prefs_module.h"

namespace game::core {
SecurePlayerPrefsModule::SecurePlayerPrefsModule(const IJsonService& json, engine::PreferenceStore& store,
                                                 const SecuritySettings& settings)
    : IDataService(json), m_Prefs(store, settings) {}

void SecurePlayerPrefsModule::SetInt(const std::string& key, int value) { m_Prefs.SetInt(key, value); }

void SecurePlayerPrefsModule::SetFloat(const std::string& key, float value) { m_Prefs.SetFloat(key, value); }

// False when the value is not UTF-8; SetObject passes that on to its caller.
bool SecurePlayerPrefsModule::SetString(const std::string& key, const std::string& value) {
    return m_Prefs.SetString(key, value);
}

int SecurePlayerPrefsModule::GetInt(const std::string& key, int defaultValue) const {
    return m_Prefs.GetInt(key, defaultValue);
}

float SecurePlayerPrefsModule::GetFloat(const std::string& key, float defaultValue) const {
    return m_Prefs.GetFloat(key, defaultValue);
}

std::string SecurePlayerPrefsModule::GetString(const std::string& key, const std::string& defaultValue) const {
    return m_Prefs.GetString(key, defaultValue);
}

bool SecurePlayerPrefsModule::Save() { return m_Prefs.Save(); }

void SecurePlayerPrefsModule::Load(LoadCallback /*callback*/) {}

// Decrypts and checks the entry, so a damaged one counts as absent, while HasStoredEntry below
// only looks for its hashed name.
bool SecurePlayerPrefsModule::HasKey(const std::string& key) const { return m_Prefs.HasKey(key); }

bool SecurePlayerPrefsModule::HasStoredEntry(const std::string& key) const { return m_Prefs.HasStoredEntry(key); }

std::filesystem::path SecurePlayerPrefsModule::KeepAside(const std::string& key) const {
    return m_Prefs.KeepAside(key);
}

}  // namespace game::core
