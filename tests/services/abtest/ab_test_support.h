#pragma once

#include <string>
#include <vector>

#include "game/core/data/json_service.h"
#include "game/core/data/player_prefs_module.h"
#include "services/abtest/ab_test_config.h"
#include "tests/game/data/store_test_support.h"

namespace fizzwell::testing {

// A test with `groups` groups named key + "_v0", "_v1"..., all weighing 1.
inline services::ABTestConfig MakeTest(const std::string& key, int groups, bool isActive = true) {
    services::ABTestConfig config;
    config.KeyName = key;
    config.IsActive = isActive;
    for (int g = 0; g < groups; ++g) {
        config.ListEventsAB.push_back(key + "_v" + std::to_string(g));
        config.ListRandomRatio.push_back(1);
    }
    return config;
}

// The plain store over a fresh preference file.
struct PlainStore {
    StoreFile file;
    game::core::JsonService json;
    game::core::PlayerPrefsModule data{json, file.Store()};
};

}  // namespace fizzwell::testing
