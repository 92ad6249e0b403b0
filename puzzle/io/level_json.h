#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "puzzle/io/json_fields.h"
#include "puzzle/level_data.h"
#include "puzzle/level_design.h"

namespace puzzle::io {

// The JSON form of the puzzle records, in their own field names:
// {"numberTube":7,"tubes":[{"liquids":[4,4,4,2]},...]} with liquids top first.
nlohmann::json ToJson(const LevelData& level);
nlohmann::json ToJson(const LevelDesignConfig& table);

// Limits of a level read from outside: far beyond any level the game deals
// (the solver takes at most 64 tubes), checked before anything is allocated.
inline constexpr int kMaxLevelTubes = 64;
inline constexpr int kMaxTubeLayers = 64;
inline constexpr int kMaxColorId = 1'000'000;
// The most levels a difficulty table or a list of levels may name.
inline constexpr int kMaxLevelNumber = 100'000'000;

// Reads a level, checking that numberTube covers the listed tubes, that
// colour ids are non-negative and that the level keeps to the limits above.
// `path` is where the level sits in its document.
LevelData ReadLevel(const nlohmann::json& value, const JsonFields& fields, const std::string& path = "");

// Reads one difficulty table.
LevelDesignConfig ReadLevelDesign(const nlohmann::json& value, const JsonFields& fields, const std::string& path);

}  // namespace puzzle::io
