/*
 * Looks up the player's country over HTTP and keeps the last answer that parsed. The reply handler
 * replaces the stored info and sets the flag only after its checks have passed, and the getters
 * and the region look-up read that info, so a failed lookup leaves them as they were.
 */
#include "services/online/user_location.h"

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace services {

UserLocationIP::UserLocationIP(engine::HttpClient* http, std::string lookupUrl, RegionTable regions, bool isEditor)
    : m_Http(http), m_LookupUrl(std::move(lookupUrl)), m_RegionDB(std::move(regions)), m_IsEditor(isEditor) {}

UserLocationIP::~UserLocationIP() {
    if (m_Http && m_RequestId) m_Http->Cancel(m_RequestId);
}

void UserLocationIP::RequestInfo(Callback callback) {
    if (!m_Http) {
        engine::log::Warn("Error get location info: no network");
        // Without a client the callback is answered before this call returns.
        if (callback) callback(false);
        return;
    }
    engine::HttpOptions options;
    options.maxBodyBytes = AnswerLimits::kCountryBodyBytes;
    options.timeoutSeconds = 10;
    m_RequestId = m_Http->Get(
        m_LookupUrl,
        [this, alive = std::weak_ptr<bool>(m_Alive), callback](const engine::HttpResponse& res) {
            // The weak flag is tested first because the rest of this lambda reaches members
            // through `this`.
            if (alive.expired()) return;
            m_RequestId = 0;
            if (!res.ok) {
                engine::log::Warn("Error get location info: {}", res.error);
                if (callback) callback(false);
                return;
            }
            engine::log::Info("location info: {}", res.body);
            std::string why;
            auto info = ParseCountryInfo(res.body, why);
            if (!info) {
                engine::log::Warn("Error get location info: {}", why);
                if (callback) callback(false);
                return;
            }
            m_Info = std::move(*info);
            m_IsHasInfo = true;
            if (callback) callback(true);
        },
        options);
}

}  // namespace services
