#pragma once

#include <functional>
#include <string>

#include "services/analytics/analytic_params.h"

namespace services {

// The social-network SDK: started once, told of the app's activation, and
// given app events with an amount to sum.
class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // onDone may run on any thread.
    virtual void Init(std::function<void()> onDone) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, float valueToSum, const AnalyticParams& parameters) = 0;
    virtual std::string SdkVersion() const = 0;
};

}  // namespace services
