#pragma once

#include <string>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/level_design.h"

namespace puzzle::io {

// The most colours a dealt level may have: with its two empty tubes and the
// extra tube a player can add, it fills the 15-tube layout.
inline constexpr int kMaxColors = 12;
inline constexpr int kMinCapacity = 2;
inline constexpr int kMaxCapacity = 6;
inline constexpr int kTutorialCapacity = 4;

// The difficulty tables, one per difficulty version, from a document
// {"listLevelDesignConfig":[{"listLevelConfig":[...]}, ...]}. Every table
// must start at level 1, keep its rows in ascending levelStart and stay within
// the colour and capacity limits.
std::vector<LevelDesignConfig> ParseLevelDesigns(const std::string& text, const std::string& source);
std::vector<LevelDesignConfig> LoadLevelDesigns(const std::string& file);

// The authored tutorial levels from {"data":[level, ...]}: each holds every
// colour exactly four times in at most numberTube tubes of four layers.
LevelList ParseTutorialLevels(const std::string& text, const std::string& source);
LevelList LoadTutorialLevels(const std::string& file);

// The configuration files shipped under the assets folder.
std::string LevelDesignFile(const std::string& assetsDir);
std::string TutorialLevelsFile(const std::string& assetsDir);

}  // namespace puzzle::io
