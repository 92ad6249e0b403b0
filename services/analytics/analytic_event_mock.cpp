/*
 * Logs events without their value; the disable switch silences events but not user properties.
 */
#include "services/analytics/analytic_event_mock.h"

#include "engine/core/log.h"

namespace services {

void AnalyticEventMock::PushEvent(const std::string& eventName, float, const AnalyticParams& params) {
    if (IsDisable()) return;
    // The replace handler swaps invalid UTF-8 for a substitute character where dump would
    // otherwise throw.
    engine::log::Info("AnalyticMockEvent {}: {}", eventName,
                      ToJson(params).dump(-1, ' ', false, engine::Json::error_handler_t::replace));
}

void AnalyticEventMock::SetUserProperty(const std::string& name, const std::string& value) {
    engine::log::Info("AnalyticMock SetUserProperty: {}; {}", name, value);
}

}  // namespace services
