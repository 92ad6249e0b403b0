/*
 * Feeds made-up environments to the country lookup and checks that the first locale variable set
 * decides alone, and that anything but a two-letter territory gives an empty code.
 */
#include "engine/core/locale.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DeviceCountryCodeTest, ReadsTheTerritoryOfTheFirstLocaleSet) {
    using Env = std::map<std::string, std::string>;
    const std::vector<std::pair<Env, std::string>> cases = {
        {{{"LANG", "de_CH.UTF-8"}}, "CH"},
        {{{"LANG", "en_us"}}, "US"},
        {{{"LC_ALL", "nb_NO@euro"}, {"LANG", "de_DE.UTF-8"}}, "NO"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, ""},  // the first set one decides
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "FR"},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "en_1X"}}, ""},
        {{{"LANG", "en_USA"}}, ""},
        {{}, ""},
    };
    for (const auto& [env, code] : cases) {
        // Answers like getenv, with null for an unset name, so the real environment plays no part.
        // The pointer stays valid because env outlives the call.
        const auto get = [&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::DeviceCountryCode(get), code);
    }
}

}  // namespace
