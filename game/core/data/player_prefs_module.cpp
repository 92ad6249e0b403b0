/*
 * Forwards the game's key-value operations to the engine's preference store, which holds the
 * values under their own key names. Writes change the store at once, and Save asks it to put them
 * on disk. Numbers are narrowed on the way out, because the store hands back wider types than the
 * interface promises.
 */
#include "game/core/data/player_prefs_module.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game::core {
PlayerPrefsModule::PlayerPrefsModule(const IJsonService& json, engine::PreferenceStore& store)
    : IDataService(json), m_Store(store) {}

void PlayerPrefsModule::SetInt(const std::string& key, int value) { m_Store.SetInt(key, value); }

void PlayerPrefsModule::SetFloat(const std::string& key, float value) { m_Store.SetFloat(key, value); }

// The result is fixed, so here SetObject in the base class fails only when the object gives no
// JSON text.
bool PlayerPrefsModule::SetString(const std::string& key, const std::string& value) {
    m_Store.SetString(key, value);
    return true;
}

int PlayerPrefsModule::GetInt(const std::string& key, int defaultValue) const {
    const std::int64_t value = m_Store.GetInt(key, defaultValue);
    // The check comes before the cast, which would otherwise change the number: a stored
    // 3000000000 reads as the default.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

float PlayerPrefsModule::GetFloat(const std::string& key, float defaultValue) const {
    const double value = m_Store.GetFloat(key, defaultValue);
    // Another writer of the same store may have put a double there that no
    // float can hold.
    if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) return defaultValue;
    // Infinities and NaN skip the range check and stay what they are as floats.
    return static_cast<float>(value);
}

std::string PlayerPrefsModule::GetString(const std::string& key, const std::string& defaultValue) const {
    return m_Store.GetString(key, defaultValue);
}

bool PlayerPrefsModule::Save() { return m_Store.Save(); }

void PlayerPrefsModule::Load(LoadCallback /*callback*/) {}

bool PlayerPrefsModule::HasKey(const std::string& key) const { return m_Store.HasKey(key); }

bool PlayerPrefsModule::HasStoredEntry(const std::string& key) const { return m_Store.HasKey(key); }

std::filesystem::path PlayerPrefsModule::KeepAside(const std::string& key) const { return m_Store.SetAside(key); }

}  // namespace game::core
