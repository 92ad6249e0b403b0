#pragma once

#include <string>

#include "services/analytics/analytic_params.h"

namespace services {

// One place analytics go (an SDK, or the log). Sinks whose SDK is not ready
// yet keep what they are given and send it on PushCachedEvents; a disabled
// sink drops everything.
class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;

    virtual void Init() = 0;
    virtual void PushCachedEvents() = 0;
    virtual void PushEvent(const std::string& eventName, float value, const AnalyticParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    bool IsDisable() const { return m_IsDisable; }
    void SetIsDisable(bool isDisable) { m_IsDisable = isDisable; }

private:
    bool m_IsDisable = false;
};

}  // namespace services
