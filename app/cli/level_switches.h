#pragma once

#include <string>
#include <vector>

#include "puzzle/level_choice.h"

namespace fizzwell::cli {

// Applies NAME=VALUE settings to the level switches. Booleans take
// true/false/1/0/on/off, difficultyVersion an integer; anything else is a
// UsageError naming the setting.
void ApplySwitches(puzzle::LevelSwitches& switches, const std::vector<std::string>& settings);

}  // namespace fizzwell::cli
