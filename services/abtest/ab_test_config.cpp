/*
 * Reads the list of A/B tests from JSON into ABTestConfig values and works out the version numbers
 * in group names. LoadABTestConfigs builds the file path, reads the document and passes both to
 * ABTestConfigsFromJson, which first reads the fields of the whole list and then checks the tests
 * in order. Any fault ends the load with an error that carries the source name, so no partial list
 * is returned.
 */
#include "services/abtest/ab_test_config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "puzzle/io/json_fields.h"
#include "services/abtest/analytic_ab_test_module.h"

namespace services {

using engine::Json;
using puzzle::io::JsonFields;

namespace {

// The digits right after `at`, or -1.
int NumberAt(const std::string& text, std::size_t at) {
    // Stops after nine digits, so the largest result is 999999999 and std::stoi cannot overflow an
    // int.
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) && end - at < 9) ++end;
    if (end == at) return -1;
    return std::stoi(text.substr(at, end - at));
}

}  // namespace

void ABTestConfig::SetDefaultRatioAndAB() {
    // Done before the check for an empty list, so that a test without groups ends up without
    // weights too.
    ListRandomRatio.assign(ListEventsAB.size(), 1);
    if (ListEventsAB.empty()) return;
    const std::string& first = ListEventsAB.front();
    const std::size_t marker = first.find("_v");
    const int base = marker == std::string::npos ? -1 : NumberAt(first, marker + 2);
    // The first name is left as it is and only sets the start. With KeyName "ab_x" and a first
    // name "ab_x_v3", the second and third groups become "ab_x_v4" and "ab_x_v5".
    const int start = base < 0 ? 0 : base;
    for (std::size_t i = 1; i < ListEventsAB.size(); ++i)
        ListEventsAB[i] = KeyName + "_v" + std::to_string(start + static_cast<int>(i));
}

int GroupVersion(const std::string& groupName) {
    // Searches from the end, so a "v" earlier in the name does not matter. A result of 0 can mean
    // either "v0" or no number.
    const std::size_t at = groupName.rfind('v');
    if (at == std::string::npos) return 0;
    const int number = NumberAt(groupName, at + 1);
    return number < 0 ? 0 : number;
}

std::vector<ABTestConfig> ABTestConfigsFromJson(const Json& document, const std::string& source) {
    const JsonFields f(source);
    f.Object(document, "");
    std::vector<ABTestConfig> configs;
    if (!f.Present(document, "abTestConfigs", "")) return configs;  // no tests run
    const Json& list = f.Array(document, "abTestConfigs", "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = JsonFields::Index("abTestConfigs", i);
        const Json& entry = f.Object(list[i], path);
        ABTestConfig config;
        config.KeyName = f.String(entry, "KeyName", path);
        f.Read(entry, "IsActive", path, config.IsActive);
        f.Read(entry, "IsOnlyNewInstall", path, config.IsOnlyNewInstall);
        f.Read(entry, "IsOverride", path, config.IsOverride);
        const Json& groups = f.Array(entry, "ListEventsAB", path);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (!groups[g].is_string())
                f.Fail(JsonFields::Index(JsonFields::Join(path, "ListEventsAB"), g), "must be a string");
            config.ListEventsAB.push_back(groups[g].get<std::string>());
        }
        // Missing ratios: every group equally likely.
        if (f.Present(entry, "ListRandomRatio", path)) {
            const Json& ratios = f.Array(entry, "ListRandomRatio", path);
            for (std::size_t r = 0; r < ratios.size(); ++r)
                config.ListRandomRatio.push_back(
                    f.IntValue(ratios[r], JsonFields::Index(JsonFields::Join(path, "ListRandomRatio"), r)));
        } else {
            config.ListRandomRatio.assign(config.ListEventsAB.size(), 1);
        }
        // The full int range is allowed at this point; whether the value fits the test's groups is
        // left to ValidateABTest below.
        f.Read(entry, "DefaultValue", path, config.DefaultValue, std::numeric_limits<int>::min(),
               std::numeric_limits<int>::max());
        f.Read(entry, "IsForceValue", path, config.IsForceValue);
        f.Read(entry, "ForceValue", path, config.ForceValue, std::numeric_limits<int>::min(),
               std::numeric_limits<int>::max());
        configs.push_back(std::move(config));
    }
    // The tests' own rules too: a device build stops on a refused test at
    // start-up, so a broken list is said here, where the file is named.
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        // The callback tells whether an earlier test in the list already uses a key. A test's own
        // key is added only after its check, so it does not clash with itself, and of two equal
        // keys the later entry is the one refused.
        const auto faults = ValidateABTest(configs[i], [&keys](const std::string& key) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        });
        if (!faults.empty()) f.Fail(JsonFields::Index("abTestConfigs", i), faults.front());
        keys.push_back(configs[i].KeyName);
    }
    // The file's order is kept and matters: ApplyABGroups numbers the tests by position from 1 and
    // takes the last as the newest.
    return configs;
}

std::string ABTestConfigFile(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir) / "config" / "ab_tests.json").string();
}

std::vector<ABTestConfig> LoadABTestConfigs(const std::string& assetsDir) {
    const std::string file = ABTestConfigFile(assetsDir);
    // The path doubles as the source name, so errors point to the file.
    return ABTestConfigsFromJson(puzzle::io::ReadJsonFile(file), file);
}

}  // namespace services
