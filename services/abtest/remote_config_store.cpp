/*
 * Serves remote values from memory and fills them in steps: the shipped document, then the cached
 * one, then whatever Load fetches. Each step goes through Use, which decodes against the schema
 * and swaps the whole set of values, so keys of two documents are not mixed. ApplySwitches is a
 * separate step that copies the current values into the game, so it has to be called again after a
 * fetch for new values to take effect there.
 */
#include "services/abtest/remote_config_store.h"

#include "engine/core/log.h"
#include "game/core/config/game_switches.h"
#include "services/config/services_config.h"

namespace services {

namespace {

// Enough for any document of keys; a larger answer is refused by the client.
constexpr std::size_t kMaxDocumentBytes = std::size_t{64} * 1024;

RemoteValueKind KindOf(game::core::Tarn::GameSwitchKind kind) {
    switch (kind) {
        case game::core::Tarn::GameSwitchKind::Bool: return RemoteValueKind::Bool;
        case game::core::Tarn::GameSwitchKind::Int: return RemoteValueKind::Int;
        case game::core::Tarn::GameSwitchKind::Float: return RemoteValueKind::Float;
    }
    return RemoteValueKind::String;
}

}  // namespace

RemoteConfigSchema GameRemoteConfigSchema(const std::optional<RemoteConfigData>& customEventSwitch) {
    RemoteConfigSchema schema;
    // A name without a known kind gets no schema entry, so a document holding it has that key
    // ignored.
    for (const std::string& name : game::core::Tarn::GameSwitchNames())
        if (const auto kind = game::core::Tarn::KindOfGameSwitch(name)) schema[name] = KindOf(*kind);
    if (customEventSwitch) schema[customEventSwitch->keyName] = RemoteValueKind::Bool;
    return schema;
}

RemoteConfigStore::RemoteConfigStore(const game::core::IJsonService& json, game::core::IDataService& plain,
                                     RemoteConfigSchema schema, RemoteConfigSource source)
    : IDataService(json), m_Plain(plain), m_Schema(std::move(schema)), m_Source(std::move(source)) {
    // The shipped document goes in first so that it remains in use when the cache is empty or
    // unreadable.
    if (!m_Source.shippedDocument.empty()) Use(m_Source.shippedDocument, "the shipped remote configuration");
    // Without an address the cache is not even read, so values fetched in an earlier run cannot
    // override the shipped ones.
    if (m_Source.url.empty()) return;
    const std::string cached = m_Plain.GetString(kCacheKey, "");
    if (!cached.empty() && Use(cached, "the cached remote configuration")) m_Origin = Origin::Cache;
}

RemoteConfigStore::~RemoteConfigStore() {
    // The answer handler captures this, so a request still running must not outlive the store.
    if (m_Request && m_Source.http) m_Source.http->Cancel(m_Request);
}

bool RemoteConfigStore::Use(const std::string& text, const std::string& from) {
    RemoteConfigDocument document = DecodeRemoteConfig(text, m_Schema);
    for (const std::string& problem : document.problems) engine::log::Warn("{}: {}", from, problem);
    // Only a non-object keeps the old values. An object whose keys were all refused still replaces
    // them, leaving the store empty.
    if (!document.isObject) return false;
    m_Values = std::move(document.values);
    return true;
}

int RemoteConfigStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    // A fractional number such as 2.5 gives the default instead of being cut to 2.
    return it->is_number_integer() ? it->get<int>() : defaultValue;
}

float RemoteConfigStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = m_Values.find(key);
    // Whole numbers read as floats too, but booleans do not and give the default.
    return it != m_Values.end() && it->is_number() ? it->get<float>() : defaultValue;
}

std::string RemoteConfigStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = m_Values.find(key);
    return it != m_Values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void RemoteConfigStore::Load(LoadCallback callback) {
    if (m_Source.url.empty() || !m_Source.http) {
        if (callback) callback();
        return;
    }
    // m_Request holds a single id, so an earlier fetch is cancelled before its id is overwritten.
    if (m_Request) m_Source.http->Cancel(m_Request);
    engine::HttpOptions options;
    options.maxBodyBytes = kMaxDocumentBytes;
    options.headers = {"Accept: application/json"};
    m_Request = m_Source.http->Get(
        m_Source.url,
        [this, callback = std::move(callback)](const engine::HttpResponse& answer) {
            // Cleared before anything else, so the finished request is not cancelled later, even
            // if the callback starts another Load.
            m_Request = 0;
            if (!answer.ok) {
                engine::log::Warn("remote configuration not fetched ({}); keeping the {} one", answer.error,
                                  m_Origin == Origin::Cache ? "cached" : "shipped");
            } else if (Use(answer.body, "the fetched remote configuration")) {
                // Only what passed the checks is kept.
                m_Plain.SetString(kCacheKey, m_Values.dump());
                m_Origin = Origin::Fetched;
            }
            // Runs after a failed fetch or a refused document as well, so a caller waiting for it
            // is not left hanging; the earlier values then still apply.
            if (callback) callback();
        },
        options);
}

const char* RemoteConfigStore::OriginName(Origin origin) {
    switch (origin) {
        case Origin::Shipped: return "shipped";
        case Origin::Cache: return "cache";
        case Origin::Fetched: return "fetched";
    }
    return "?";
}

void RemoteConfigStore::ApplySwitches(game::core::Tarn::Game& game) const {
    for (const auto& [key, value] : m_Values.items()) {
        // Passes over keys that are no game switch, such as the custom-event switch the schema
        // also admits.
        if (!game::core::Tarn::KindOfGameSwitch(key)) continue;
        // SetGameSwitch takes text, so true becomes "true" and 3 becomes "3".
        const std::string text = value.is_boolean() ? (value.get<bool>() ? "true" : "false") : value.dump();
        if (const std::string problem = game::core::Tarn::SetGameSwitch(game, key, text); !problem.empty())
            engine::log::Warn("remote configuration: {}", problem);
    }
}

}  // namespace services
