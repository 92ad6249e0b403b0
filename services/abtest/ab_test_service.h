#pragma once

#include <functional>
#include <string>

#include "services/abtest/ab_test_config.h"

namespace services {

// The A/B test service: registers the tests, puts players into their groups
// and answers which group a player is in.
class IAnalyticABTestService {
public:
    // Called with the group's name when a player is put into a test.
    using ActionLog = std::function<void(const std::string& groupName)>;

    virtual ~IAnalyticABTestService() = default;

    // Validates and registers a test, and puts the player into a group if
    // due. False when the test was refused (every reason is logged).
    virtual bool SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                           const ActionLog& actionLog) = 0;
    virtual int GetValue(const std::string& keyName, int defaultValue) const = 0;
    virtual bool HasValue(const std::string& keyName) const = 0;
    virtual bool IsActive(const std::string& keyName) const = 0;
    // Null for a key that was never registered.
    virtual const ABTestConfig* GetConfig(const std::string& keyName) const = 0;
};

}  // namespace services
