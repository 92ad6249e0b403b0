#pragma once

#include <filesystem>

namespace engine {

// The player's data directory: $XDG_DATA_HOME/fizzwell, or
// ~/.local/share/fizzwell when XDG_DATA_HOME is unset or not absolute.
std::filesystem::path DefaultDataDir();

}  // namespace engine
