#pragma once

#include "services/analytics/analytic_event_sink.h"

namespace services {

// The sink of test and desktop runs: every event and user property goes to
// the log, nothing leaves the machine.
class AnalyticEventMock final : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
};

}  // namespace services
