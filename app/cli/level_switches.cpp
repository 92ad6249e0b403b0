/*
 * Turns NAME=VALUE strings into writes on a LevelSwitches object. Each setting is split at its
 * first equals sign, then its name picks the integer parser or, through a table of member
 * pointers, the boolean one. Settings apply in order, so a repeated name keeps its last value, and
 * switches not named keep what they held. A bad setting throws at once, with the earlier ones
 * already written.
 */
#include "app/cli/level_switches.h"

#include <charconv>
#include <map>

#include "app/cli/cli_context.h"

namespace fizzwell::cli {

namespace {

// The match is exact and case-sensitive, so "True" or an empty value is an error rather than
// false.
bool ParseBool(const std::string& name, const std::string& value) {
    static const std::map<std::string, bool> words = {{"true", true},   {"1", true},  {"on", true},
                                                      {"false", false}, {"0", false}, {"off", false}};
    const auto found = words.find(value);
    if (found == words.end()) {
        throw UsageError("switch " + name + " takes true or false, got '" + value + "'");
    }
    return found->second;
}

// The whole text must be consumed: "12x" parses 12 but stops before the end and is refused. A
// number too large for int, a leading plus or a leading space is refused as well.
int ParseInt(const std::string& name, const std::string& value) {
    int result = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, result);
    if (value.empty() || error != std::errc() || stop != end) {
        throw UsageError("switch " + name + " takes an integer, got '" + value + "'");
    }
    return result;
}

}  // namespace

void ApplySwitches(puzzle::LevelSwitches& switches, const std::vector<std::string>& settings) {
    const std::map<std::string, bool puzzle::LevelSwitches::*> flags = {
        {"isHaveTutorial", &puzzle::LevelSwitches::isHaveTutorial},
        {"isDifficultyZeph", &puzzle::LevelSwitches::isDifficultyZeph},
        {"isNewLevelGenerator", &puzzle::LevelSwitches::isNewLevelGenerator},
        {"isHavePseudoRandomTube", &puzzle::LevelSwitches::isHavePseudoRandomTube},
        {"isHavePseudoRandomColor", &puzzle::LevelSwitches::isHavePseudoRandomColor},
    };
    for (const std::string& setting : settings) {
        const auto equals = setting.find('=');
        if (equals == std::string::npos) {
            throw UsageError("--switch takes NAME=VALUE, got '" + setting + "'");
        }
        const std::string name = setting.substr(0, equals);
        const std::string value = setting.substr(equals + 1);
        if (name == "difficultyVersion") {
            switches.difficultyVersion = ParseInt(name, value);
        } else if (const auto flag = flags.find(name); flag != flags.end()) {
            // A new boolean switch needs an entry in the table above and its name in the message
            // below.
            switches.*(flag->second) = ParseBool(name, value);
        } else {
            throw UsageError("unknown switch '" + name +
                             "' (known: difficultyVersion, isDifficultyZeph, isHaveTutorial, isNewLevelGenerator, "
                             "isHavePseudoRandomTube, isHavePseudoRandomColor)");
        }
    }
}

}  // namespace fizzwell::cli
