/*
 * Checks A/B tests as they are registered, draws a group for the player by weight and answers
 * later queries from two places: the configurations registered in this run and the group numbers
 * kept in the data store. Registration has to come first, since GetValue falls back to the
 * caller's default for a key it has not seen. A stored group outlives the run, so a returning
 * player keeps it and only a player without one is drawn.
 */
#include "services/abtest/analytic_ab_test_module.h"

#include <cstdlib>
#include <set>

#include "engine/core/log.h"

namespace services {

namespace {

const std::string kPrefix = "AB ";

}  // namespace

std::vector<std::string> ValidateABTest(const ABTestConfig& config,
                                        const std::function<bool(const std::string&)>& registered) {
    // Faults are gathered instead of returning at the first one, so the log names everything wrong
    // with a test at once.
    std::vector<std::string> faults;
    const std::string& key = config.KeyName;
    const auto fault = [&faults](const std::string& message) { faults.push_back(kPrefix + message); };
    if (key.find_first_not_of(" \t\r\n") == std::string::npos) fault("Key name is empty");
    if (registered && registered(key)) fault("Duplicate key name");

    std::set<std::string> seen;
    // Flags give one message per kind of fault: names A, A, A yield a single duplicate message.
    // Blank names stay out of the set, so two of them do not also count as a duplicate.
    bool blank = false, repeated = false;
    for (const std::string& group : config.ListEventsAB) {
        if (group.find_first_not_of(" \t\r\n") == std::string::npos)
            blank = true;
        else if (!seen.insert(group).second)
            repeated = true;
    }
    if (blank) fault("event name is empty:" + key);
    if (repeated) fault("Duplicate event name:" + key);
    if (config.ListEventsAB.size() != config.ListRandomRatio.size())
        fault("Event array and ratio array are not same size:" + key);

    // Summed as long long because large int weights could overflow an int. Negative weights stay
    // out, so -5 and 5 give 5 and raise only the negative fault; empty lists give 0, which refuses
    // a test without groups.
    long long sum = 0;
    bool negative = false;
    for (const int ratio : config.ListRandomRatio) {
        if (ratio < 0)
            negative = true;
        else
            sum += ratio;
    }
    if (sum == 0) fault("Sum ratio = 0:" + key);
    // A negative weight would make the draw skip groups it should weigh.
    if (negative) fault("Negative ratio:" + key);

    // Indices outside the groups have no name to report or to show.
    const int groups = static_cast<int>(config.ListEventsAB.size());
    if (config.IsForceValue && (config.ForceValue < 0 || config.ForceValue >= groups))
        fault("Force value out of range:" + key);
    if (config.DefaultValue < 0 || (groups > 0 && config.DefaultValue >= groups))
        fault("Default value out of range:" + key);
    return faults;
}

int GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength, engine::Random& random) {
    if (ratio.empty()) return random.Range(0, itemLength);
    // Weights 0, 50, 50 give a sum of 100: r = 50 picks index 1, r = 70 picks index 2. Zero
    // weights are skipped because r can be 0, which a running total of 0 would already reach.
    float sum = 0;
    for (const int weight : ratio) sum += static_cast<float>(weight);
    const float r = random.Range(0.0f, sum);
    float total = 0;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        if (ratio[i] <= 0) continue;
        total += static_cast<float>(ratio[i]);
        if (total >= r) return static_cast<int>(i);
    }
    return random.Range(0, itemLength);
}

AnalyticABTestModule::AnalyticABTestModule(game::core::IDataService& data, engine::Random& random, bool isStopOnInvalid)
    : m_Data(data), m_Random(random), m_IsStopOnInvalid(isStopOnInvalid) {}

bool AnalyticABTestModule::SetUpTest(const ABTestConfig& config, int versionCode, bool isNewInstall,
                                     const ActionLog& actionLog) {
    const std::vector<std::string> faults = ValidateABTest(config, [this](const std::string& key) {
        return m_Configs.count(key) > 0;
    });
    const std::string& key = config.KeyName;
    // Runs before the refusal below, when the two lists may still differ in length, hence both
    // bounds. A zero weight only warns, as it is a valid way to close a group.
    for (std::size_t i = 0; i < config.ListRandomRatio.size() && i < config.ListEventsAB.size(); ++i)
        if (config.ListRandomRatio[i] == 0)
            engine::log::Warn("{}ratio = 0: {},{} (warning)", kPrefix, key, config.ListEventsAB[i]);
    if (!faults.empty()) {
        for (const std::string& fault : faults) engine::log::Error("{}", fault);
        if (m_IsStopOnInvalid) std::abort();
        return false;
    }

    // Stored before the early returns, so a test that places nobody still answers GetValue with
    // its own default and blocks its key for later tests.
    m_Configs[key] = config;
    const int groups = static_cast<int>(config.ListEventsAB.size());
    if (!config.IsActive || groups == 0 || (config.IsOnlyNewInstall && !isNewInstall)) return true;
    // An earlier assignment is final here: no new draw, no new version entry and no call to
    // actionLog.
    if (m_Data.HasKey(key)) {
        // IsOverride reads the stored version; the stored group stays.
        if (config.IsOverride && m_Data.HasKey(kVersionPrefix + key))
            engine::log::Info("{}{} assigned in version {}", kPrefix, key, m_Data.GetInt(kVersionPrefix + key, 0));
        return true;
    }

    const int drawn = GetRandomIndexByRatioList(config.ListRandomRatio, groups, m_Random);
    // The draw above is made even for a forced group, so forcing one does not shift the later
    // numbers taken from m_Random.
    const int group = config.IsForceValue ? config.ForceValue : drawn % groups;
    m_Data.SetInt(key, group);
    m_Data.SetInt(kVersionPrefix + key, versionCode);
    const std::string& name = config.ListEventsAB[static_cast<std::size_t>(group)];
    if (actionLog) actionLog(name);
    engine::log::Info("AB Test: {}", key);
    engine::log::Info("AB Value: {}", name);
    return true;
}

int AnalyticABTestModule::GetValue(const std::string& keyName, int defaultValue) const {
    const auto it = m_Configs.find(keyName);
    if (it == m_Configs.end()) return defaultValue;
    const ABTestConfig& config = it->second;
    // A forced group hides the stored one without overwriting it, and does so for inactive tests
    // too.
    if (config.IsForceValue) return config.ForceValue;
    const int stored = m_Data.GetInt(keyName, config.DefaultValue);
    // Must be tested before the modulo, since % keeps the sign in C++: -1 % 3 is -1, which is no
    // index.
    if (stored < 0) {
        // Names no group: the test's default stands in.
        engine::log::Error("{}Stored group is negative:{}", kPrefix, keyName);
        return config.DefaultValue;
    }
    const int groups = static_cast<int>(config.ListEventsAB.size());
    // A stored index beyond the present groups is wrapped into them: 5 with 3 groups gives 2.
    return groups > 0 ? stored % groups : stored;
}

// Asks the store, not the registered tests, so a group kept from an earlier run counts even before
// SetUpTest.
bool AnalyticABTestModule::HasValue(const std::string& keyName) const { return m_Data.HasKey(keyName); }

bool AnalyticABTestModule::IsActive(const std::string& keyName) const {
    const auto it = m_Configs.find(keyName);
    return it != m_Configs.end() && it->second.IsActive;
}

const ABTestConfig* AnalyticABTestModule::GetConfig(const std::string& keyName) const {
    const auto it = m_Configs.find(keyName);
    // The pointer stays good while the module lives, as map entries do not move and none is
    // erased.
    return it == m_Configs.end() ? nullptr : &it->second;
}

// Leaves the version entry alone, and a forced test goes on answering with its ForceValue.
bool AnalyticABTestModule::SetValue(const std::string& keyName, int group) {
    const ABTestConfig* config = GetConfig(keyName);
    if (!config || group < 0 || group >= static_cast<int>(config->ListEventsAB.size())) return false;
    m_Data.SetInt(keyName, group);
    return true;
}

}  // namespace services
