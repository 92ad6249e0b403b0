#pragma once

#include <string>
#include <vector>

#include "engine/util/json.h"

namespace services {

// One dated A/B test: its store key, its groups with their weights, and how
// players are put into it. The shipped list is assets/config/ab_tests.json.
struct ABTestConfig {
    // The store key of the group index and the analytics event of the
    // assignment.
    std::string KeyName;
    // Players are put into this test.
    bool IsActive = false;
    // Only on the first run after install.
    bool IsOnlyNewInstall = false;
    // Read from the stored version code; the stored group is kept either way.
    bool IsOverride = false;
    // Group names, one per group, as reported to analytics: KeyName + "_v" + n.
    std::vector<std::string> ListEventsAB;
    // The weight of each group.
    std::vector<int> ListRandomRatio;
    // The group read when the store has none.
    int DefaultValue = 0;
    // Every player is put into, and read as, ForceValue.
    bool IsForceValue = false;
    int ForceValue = 0;

    // Every weight 1; groups 2 to n renamed KeyName + "_v" + (the number after
    // "_v" in the first name, plus 1, plus 2...). A first name without such a
    // number counts as "_v0".
    void SetDefaultRatioAndAB();
};

// The number after the last "v" of a group name ("ab_x_v3" gives 3); 0 when
// there is none.
int GroupVersion(const std::string& groupName);

// Reads the list of tests. Throws puzzle::io::ConfigError naming the source
// and the field for a wrong type or a missing field, and for the first fault
// of a test the service would refuse (blank or repeated names, weights,
// force and default values out of range).
std::vector<ABTestConfig> ABTestConfigsFromJson(const engine::Json& document, const std::string& source);
std::vector<ABTestConfig> LoadABTestConfigs(const std::string& assetsDir);
std::string ABTestConfigFile(const std::string& assetsDir);

}  // namespace services
