#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace services {

// One typed parameter of an app-analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

// The app-analytics SDK: events with typed parameters and user properties.
// The SDK's own name for the event's value parameter is kValueParameter.
class IAppAnalyticsSdk {
public:
    static constexpr const char* kValueParameter = "value";
    static constexpr const char* kAvailable = "available";

    virtual ~IAppAnalyticsSdk() = default;

    // Checks and fixes what the SDK depends on; answers with "available" or
    // another status on the main thread, in a later frame.
    virtual void CheckAndFixDependencies(std::function<void(const std::string& status)> answer) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Moves the SDK's own timers along, once per frame, by real seconds.
    virtual void Poll(double /*realSeconds*/) {}
};

}  // namespace services
