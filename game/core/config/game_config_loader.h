#pragma once

#include <string>

#include "game/core/config/game_config.h"

namespace game::core {

// Reads assets/config/game_config.json and the tables it names (tutorial
// levels, difficulty tables, move table), checking every value; throws
// puzzle::io::ConfigError naming the file and the field.
GameConfig LoadGameConfig(const std::string& assetsDir);
// The same from a document already in memory; `configDir` is where the
// named tables are.
GameConfig ParseGameConfig(const std::string& text, const std::string& source, const std::string& configDir);

MoveCountEntity ParseMoveCount(const std::string& text, const std::string& source);

std::string GameConfigFile(const std::string& assetsDir);

}  // namespace game::core
