// The analytics facade: standard parameters, then every sink in order.
#include "services/controller/services_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "services/analytics/tracking_events.h"

namespace services {

// Passes over an empty list until the sinks are created, so PushEvent can call it at any time.
void ServicesController::PushCachedEvents() {
    for (const auto& sink : m_ListAnalytics) sink->PushCachedEvents();
}

void ServicesController::PushEvent(const AnalyticEvent& evt) { PushEvent(evt.Name(), evt.Value(), evt.Params()); }

void ServicesController::PushTrackingEvent(const std::string& className) {
    if (const std::unique_ptr<AnalyticEvent> evt = TrackingEvent::Create(className)) {
        PushEvent(*evt);
        return;
    }
    engine::log::Info("no analytics event class {}: pushed under that name", className);
    // Goes out with the default value of 1 and no parameters beyond those PushEvent adds.
    PushEvent(className);
}

void ServicesController::SendATTAnalytic(const std::string& eventName) {
    if (!m_Setup.http) return;
    const AppInfo& app = m_Setup.app;
    const engine::HttpClient::Form form = {{"data[bundleId]", app.bundleId},
                                           {"data[eventName]", eventName},
                                           {"data[deviceModel]", app.deviceModel},
                                           {"data[deviceVersion]", app.osVersion},
                                           {"data[appVersion]", m_Setup.appVersion}};
    m_Setup.http->PostForm(m_Setup.config.hosts.attStatisticsHost + "/sendAnalyticEvent.php", form,
                           [](const engine::HttpResponse&) {});
}

void ServicesController::PushEvent(const std::string& eventName, float value, AnalyticParams params) {
    // The counters and the services record used below exist only once the graph is built, and an
    // event may be the first call to need them.
    BuildServiceGraphOnce();
    // Whatever a sink still holds goes out before this event, keeping order.
    PushCachedEvents();
    // Counted at the push, not at delivery, so an event held back for the sinks keeps the number
    // and day values of the moment it happened. These three replace parameters of the same name
    // from the caller.
    params["count"] = m_EventCount->IncreaseCount(eventName);
    params["Dx"] = m_Retention->GetCountDate();
    params["Dy"] = m_Retention->GetCountDay();
    // Runs last, so a provider registered for this event can override both the caller's parameters
    // and the standard ones.
    if (const ServiceData::ParamProvider* provider = m_ServiceData->CustomParams(eventName)) {
        for (auto& [name, extra] : (*provider)()) params.insert_or_assign(name, std::move(extra));
    }
    if (!m_IsSinksStarted) {
        m_EarlyEvents.push_back({eventName, value, std::move(params)});
        return;
    }
    for (const auto& sink : m_ListAnalytics) sink->PushEvent(eventName, value, params);
}

// Held back like early events, but with no parameters to fill in, so it does not need the service
// graph.
void ServicesController::SetUserProperty(const std::string& name, const std::string& value) {
    if (!m_IsSinksStarted) {
        m_EarlyProperties.emplace_back(name, value);
        return;
    }
    for (const auto& sink : m_ListAnalytics) sink->SetUserProperty(name, value);
}

// Needs the sinks to be initialised first. It hands events straight to them instead of through
// PushEvent, which would count each a second time: a first push held with count 1 would go out as
// 2.
void ServicesController::PushEarlyAnalytics() {
    // Taking the lists out leaves the members empty, so another call would send nothing twice.
    const std::vector<AnalyticEventData> events = std::exchange(m_EarlyEvents, {});
    const auto properties = std::exchange(m_EarlyProperties, {});
    for (const AnalyticEventData& early : events)
        for (const auto& sink : m_ListAnalytics) sink->PushEvent(early.eventName, early.value, early.param);
    // Properties follow after all the events; each list keeps its own arrival order, but the order
    // between the two is not kept.
    for (const auto& [name, value] : properties)
        for (const auto& sink : m_ListAnalytics) sink->SetUserProperty(name, value);
}

}  // namespace services
