#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "game/core/data/json_service.h"

namespace game::core {

// A key-value store of the game's own values. Objects are kept as JSON text
// through the JSON service the store was given, so every store writes the
// same text for the same object.
class IDataService {
public:
    static constexpr int kMissingBool = -1;

    using LoadCallback = std::function<void()>;

    virtual ~IDataService() = default;
    IDataService(const IDataService&) = delete;
    IDataService& operator=(const IDataService&) = delete;

    virtual void SetInt(const std::string& key, int value) = 0;
    // Booleans are kept as the numbers 1 and 0.
    void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
    virtual void SetFloat(const std::string& key, float value) = 0;
    // False when the store refused the text; what was stored stays.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;

    // False when the object could not be written; what was stored stays, so
    // a failed write never wipes an older record.
    template <typename T>
    bool SetObject(const std::string& key, const T& object) {
        const std::string text = m_Json.ToJson(object);
        return !text.empty() && SetString(key, text);
    }

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    // A missing entry reads as -1 and gives the default; any other number is
    // true unless it is 0.
    bool GetBool(const std::string& key, bool defaultValue) const {
        const int value = GetInt(key, kMissingBool);
        return value == kMissingBool ? defaultValue : value != 0;
    }
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    // The default for a missing entry, and for text that is not JSON or does
    // not describe a T (the JSON service logs those).
    template <typename T>
    T GetObject(const std::string& key, T defaultValue) const {
        std::optional<T> value = FindObject<T>(key);
        return value ? std::move(*value) : std::move(defaultValue);
    }
    // Absent for a missing entry and for one that does not describe a T.
    template <typename T>
    std::optional<T> FindObject(const std::string& key) const {
        const std::string text = GetString(key, std::string());
        if (text.empty()) return std::nullopt;
        return m_Json.template FromJson<T>(text);
    }

    // Writes every change to disk; false when the disk refused (the changes
    // stay pending for the next attempt).
    virtual bool Save() = 0;
    // For stores filled from elsewhere; the callback runs once they are ready.
    virtual void Load(LoadCallback callback) = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    // Whether anything is stored under key, readable or not (HasKey is false
    // for a damaged protected entry).
    virtual bool HasStoredEntry(const std::string& key) const = 0;
    // Copies what is stored under key, exactly as stored, to a file beside
    // the store, so that an entry the game cannot read survives being
    // replaced; returns the copy's path, empty when there was nothing to copy
    // or the copy failed.
    virtual std::filesystem::path KeepAside(const std::string& key) const = 0;

protected:
    explicit IDataService(const IJsonService& json) : m_Json(json) {}

    const IJsonService& m_Json;
};

}  // namespace game::core
