#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/core/data/data_service.h"
#include "services/abtest/ab_test_service.h"

namespace services {

// What is wrong with a test, one message per fault, each as it is logged
// ("AB Key name is empty", "AB Sum ratio = 0:ab_x", ...). Empty when the
// test may be registered. `registered` answers whether a key is taken.
std::vector<std::string> ValidateABTest(const ABTestConfig& config,
                                        const std::function<bool(const std::string&)>& registered);

// The weighted draw: with weights, r is uniform in [0, sum] and the first
// positive weight whose running total reaches r wins; without weights, or
// when none qualifies, a uniform index in [0, itemLength).
int GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength, engine::Random& random);

// The A/B test service over the plain store: under KeyName the assigned
// group index, under "Ver" + KeyName the version code at assignment.
class AnalyticABTestModule final : public IAnalyticABTestService {
public:
    static constexpr const char* kVersionPrefix = "Ver";

    // `isStopOnInvalid`: a refused test stops the app (device builds), so a
    // broken configuration never reaches players unnoticed.
    AnalyticABTestModule(game::core::IDataService& data, engine::Random& random, bool isStopOnInvalid = false);

    bool SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall, const ActionLog& actionLog) override;
    int GetValue(const std::string& keyName, int defaultValue) const override;
    bool HasValue(const std::string& keyName) const override;
    bool IsActive(const std::string& keyName) const override;
    const ABTestConfig* GetConfig(const std::string& keyName) const override;

    // Stores a group by hand (the developer menu); false for an unknown key
    // or an index outside the test's groups.
    bool SetValue(const std::string& keyName, int group);

private:
    game::core::IDataService& m_Data;
    engine::Random& m_Random;
    bool m_IsStopOnInvalid;
    std::map<std::string, ABTestConfig> m_Configs;
};

}  // namespace services
