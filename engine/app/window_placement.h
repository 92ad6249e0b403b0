#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/math.h"

namespace engine {

// A window's place on the desktop, in screen points.
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where the first window opens. A size asked for on the command line is
// kept as it is (centred). Otherwise the player's remembered window is used
// when it still lies inside the usable desktop area, and failing that the
// preferred size is shrunk, keeping its shape, to fit inside the usable
// area with room for the window's frame, and centred there.
WindowRect PlaceWindow(const WindowRect& usable, int preferredW, int preferredH, bool sizeGiven,
                       const std::optional<WindowRect>& remembered);

// The remembered window in a data directory (window.json); nullopt when
// there is none or it does not read as one.
std::optional<WindowRect> LoadWindowRect(const std::filesystem::path& dataDir);
// Returns an error message, empty on success.
std::string SaveWindowRect(const std::filesystem::path& dataDir, const WindowRect& rect);

}  // namespace engine
