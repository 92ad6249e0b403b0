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

// Reads a level, checking that numberTube covers the listed tubes and that
// colour ids are non-negative. `path` is where the level sits in its document.
LevelData ReadLevel(const nlohmann::json& value, const JsonFields& fields, const std::string& path = "");

// Reads one difficulty table.
LevelDesignConfig ReadLevelDesign(const nlohmann::json& value, const JsonFields& fields, const std::string& path);

}  // namespace puzzle::io
