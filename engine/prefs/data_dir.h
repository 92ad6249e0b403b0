#pragma once

#include <filesystem>

namespace engine {

// The player's data directory: $XDG_DATA_HOME/fizzwell, or
// ~/.local/share/fizzwell when XDG_DATA_HOME is unset or not absolute.
std::filesystem::path DefaultDataDir();

// The preference database inside a data directory.
inline std::filesystem::path PreferenceFile(const std::filesystem::path& dataDir) { return dataDir / "prefs.db"; }

}  // namespace engine
