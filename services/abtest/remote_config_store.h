#pragma once

#include <optional>
#include <string>

#include "engine/net/http_client.h"
#include "game/core/config/game.h"
#include "game/core/data/data_service.h"
#include "services/abtest/remote_config_document.h"

namespace services {

struct RemoteConfigData;

// The keys a remote document may hold: every game switch by its kind, and
// the custom-event switch (a bool) when one is configured.
RemoteConfigSchema GameRemoteConfigSchema(const std::optional<RemoteConfigData>& customEventSwitch);

// Where the remote values come from.
struct RemoteConfigSource {
    // The document's address; empty: the shipped document only.
    std::string url;
    // The text of the shipped document (assets/config/remote_config.json).
    std::string shippedDocument;
    // Null: no fetch (a run without network).
    engine::HttpClient* http = nullptr;
};

// The remote store: values read from a JSON document of keys, fetched from
// the configured address. Every fetched document that is a JSON object is
// kept in the plain store and read at the next start, so a start without
// network has the last document seen; before any fetch succeeded, and
// without an address, the shipped document is used. Values that do not fit
// the schema are logged and never applied. Writes stay in memory.
class RemoteConfigStore final : public game::core::IDataService {
public:
    static constexpr const char* kCacheKey = "RemoteConfig.Cache";
    // Where the values now in use came from, for the state dump.
    enum class Origin { Shipped, Cache, Fetched };

    RemoteConfigStore(const game::core::IJsonService& json, game::core::IDataService& plain, RemoteConfigSchema schema,
                      RemoteConfigSource source);
    ~RemoteConfigStore() override;

    void SetInt(const std::string& key, int value) override { m_Values[key] = value; }
    void SetFloat(const std::string& key, float value) override { m_Values[key] = value; }
    bool SetString(const std::string& key, const std::string& value) override {
        m_Values[key] = value;
        return true;
    }
    // Booleans read as 1 and 0, as in every store.
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool Save() override { return true; }
    // Fetches the document; the callback runs once it answered or failed
    // (at once without an address).
    void Load(LoadCallback callback) override;
    bool HasKey(const std::string& key) const override { return m_Values.contains(key); }
    bool HasStoredEntry(const std::string& key) const override { return HasKey(key); }
    // Nothing is stored on disk under a remote key.
    std::filesystem::path KeepAside(const std::string&) const override { return {}; }

    // An address to fetch from, and a client to fetch with.
    bool HasSource() const { return !m_Source.url.empty() && m_Source.http; }
    const engine::Json& Values() const { return m_Values; }
    Origin ValuesOrigin() const { return m_Origin; }
    static const char* OriginName(Origin origin);
    // Sets the game switches the values name.
    void ApplySwitches(game::core::Tarn::Game& game) const;

private:
    // Replaces the values with the document's, logging what it left out;
    // false (values kept) when it is not a JSON object.
    bool Use(const std::string& text, const std::string& from);

    game::core::IDataService& m_Plain;
    RemoteConfigSchema m_Schema;
    RemoteConfigSource m_Source;
    engine::Json m_Values = engine::Json::object();
    Origin m_Origin = Origin::Shipped;
    int m_Request = 0;
};

}  // namespace services
