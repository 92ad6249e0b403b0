/*
 * Tries an absolute XDG_DATA_HOME, then HOME, then the current directory when HOME is unset or
 * empty; it only builds the path and creates nothing.
 */
#include "engine/prefs/data_dir.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "fizzwell";
    const char* home = std::getenv("HOME");
    std::filesystem::path base = (home && *home) ? std::filesystem::path(home) : std::filesystem::current_path();
    return base / ".local" / "share" / "fizzwell";
}

}  // namespace engine
