/*
 * Passes game events to two SDKs and starts a third. The social and app-analytics sinks share one
 * pattern: what arrives before the SDK is ready is held in a member, and PushCachedEvents later
 * feeds it back through the ordinary push. A push does not flush older held events itself, so a
 * caller that wants them in order must call PushCachedEvents first. The attribution sink does all
 * its work in its constructor.
 */
#include "services/analytics/analytics_sinks.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace services {

// --- social ---

void SocialAnalyticEvent::PushEvent(const std::string& eventName, float value, const AnalyticParams& params) {
    // Tested before readiness, so an event pushed while the sink is disabled is dropped, not held.
    if (IsDisable()) return;
    if (!m_Sdk.IsInitialized()) {
        engine::log::Info("social SDK not started: {} kept for later", eventName);
        m_ListCachedEvents.push_back({eventName, value, params});
        return;
    }
    engine::log::Info("social event {} {}", eventName, value);
    m_Sdk.LogAppEvent(eventName, value, params);
}

void SocialAnalyticEvent::PushCachedEvents() {
    // A disabled sink leaves its held events in place; they can still go out once it is enabled
    // again.
    if (IsDisable() || !m_Sdk.IsInitialized() || m_ListCachedEvents.empty()) return;
    engine::log::Info("social SDK: {} kept events go out", m_ListCachedEvents.size());
    // The list is emptied before the loop because PushEvent may append to it, which would
    // invalidate an iteration over the member itself.
    const std::vector<AnalyticEventData> cached = std::exchange(m_ListCachedEvents, {});
    for (const AnalyticEventData& e : cached) PushEvent(e.eventName, e.value, e.param);
}

// --- app analytics ---

std::string AppAnalyticModule::SdkEventName(const std::string& eventName) {
    // For example, "level-up done" becomes "level_up_done".
    std::string name = eventName;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

void AppAnalyticModule::PushEvent(const std::string& eventName, float value, const AnalyticParams& params) {
    if (IsDisable()) return;
    if (!m_SetUp.IsReady()) {
        engine::log::Info("app analytics not ready: {} kept for later", eventName);
        m_ListCachedEvents.push_back({eventName, value, params});
        return;
    }
    std::vector<AnalyticsParameter> list;
    list.push_back({IAppAnalyticsSdk::kValueParameter, static_cast<double>(value)});
    for (const auto& [name, param] : params) {
        // Numbers are widened, int to 64 bits and float to double, so the list carries just 64-bit
        // integers, doubles and text.
        if (const int* i = std::get_if<int>(&param)) {
            list.push_back({name, static_cast<std::int64_t>(*i)});
        } else if (const std::int64_t* l = std::get_if<std::int64_t>(&param)) {
            list.push_back({name, *l});
        } else if (const float* f = std::get_if<float>(&param)) {
            list.push_back({name, static_cast<double>(*f)});
        } else if (const double* d = std::get_if<double>(&param)) {
            list.push_back({name, *d});
        } else if (const std::string* s = std::get_if<std::string>(&param)) {
            list.push_back({name, *s});
        }
        // Anything else (an enumeration value) is left out.
    }
    const std::string sdkName = SdkEventName(eventName);
    engine::log::Info("app analytics event {}", sdkName);
    m_Sdk.LogEvent(sdkName, list);
}

void AppAnalyticModule::SetUserProperty(const std::string& name, const std::string& value) {
    if (IsDisable()) return;
    // Waiting properties are keyed by name: setting one twice before the SDK is ready sends the
    // last value alone.
    if (m_SetUp.IsReady())
        m_Sdk.SetUserProperty(name, value);
    else
        m_CacheSetProperty[name] = value;
}

void AppAnalyticModule::PushCachedEvents() {
    if (IsDisable()) return;
    if (!m_ListCachedEvents.empty()) {
        engine::log::Info("app analytics: {} kept events go out", m_ListCachedEvents.size());
        // Those that still cannot go are kept again by PushEvent.
        const std::vector<AnalyticEventData> cached = std::exchange(m_ListCachedEvents, {});
        for (const AnalyticEventData& e : cached) PushEvent(e.eventName, e.value, e.param);
    }
    if (!m_CacheSetProperty.empty()) {
        // Taken out first for the same reason as the events: SetUserProperty puts a property back
        // into the map if the SDK is still not ready.
        const std::map<std::string, std::string> properties = std::exchange(m_CacheSetProperty, {});
        for (const auto& [name, value] : properties) SetUserProperty(name, value);
    }
}

// --- attribution ---

AttributionAnalyticModule::AttributionAnalyticModule(IAttributionSdk& sdk, const std::string& androidID,
                                                     const std::string& iosID, bool isAndroid) {
    const std::string& appId = isAndroid ? androidID : iosID;
    // The word "null" is for the log; the SDK is still given the empty id.
    engine::log::Info("attribution app id {}", appId.empty() ? "null" : appId);
    sdk.SetAppId(appId);
    sdk.SetLogLevel(IAttributionSdk::LogLevel::Info);
    sdk.RetrieveAttribution();
    sdk.Start();
    engine::log::Info("attribution SDK version {}", sdk.Version());
}

}  // namespace services
