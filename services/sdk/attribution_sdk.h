#pragma once

#include <string>

namespace services {

// The mobile-attribution SDK: started with an app id; it reports nothing
// the game reads.
class IAttributionSdk {
public:
    enum class LogLevel { Verbose, Info, Warning, Error };

    virtual ~IAttributionSdk() = default;

    virtual void SetAppId(const std::string& appId) = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
    virtual void RetrieveAttribution() = 0;
    virtual void Start() = 0;
    virtual std::string Version() const = 0;
};

}  // namespace services
