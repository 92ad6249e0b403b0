/*
 * Chooses where the window opens and keeps its last place in a small JSON file. PlaceWindow tries
 * the requested size, then the remembered rectangle, then the preferred size shrunk to fit; the
 * load and save functions supply and store the remembered one.
 */
#include "engine/app/window_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/util/json.h"

namespace engine {

namespace {

// Title bar and borders the window manager adds around the window.
constexpr int kFrameTop = 40, kFrameSide = 8;
constexpr int kMinW = 180, kMinH = 320;

bool Inside(const WindowRect& r, const WindowRect& area) {
    return r.w >= kMinW && r.h >= kMinH && r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
           r.y + r.h <= area.y + area.h;
}

std::filesystem::path WindowFile(const std::filesystem::path& dataDir) { return dataDir / "window.json"; }

}  // namespace

WindowRect PlaceWindow(const WindowRect& usable, int preferredW, int preferredH, bool sizeGiven,
                       const std::optional<WindowRect>& remembered) {
    const auto centred = [&usable](int w, int h) {
        return WindowRect{usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
    };
    if (sizeGiven) return centred(preferredW, preferredH);
    if (remembered && Inside(*remembered, usable)) return *remembered;
    const double roomW = std::max(1, usable.w - 2 * kFrameSide), roomH = std::max(1, usable.h - kFrameTop - kFrameSide);
    // For 540 x 960 on a usable 1366 x 768, roomH is 720 and the scale 0.75, giving 405 x 720.
    // Centring puts y at 24, the title bar pushes it to 40, and the bottom edge at 760 leaves the
    // 8 for the border.
    const double scale = std::min({1.0, roomW / preferredW, roomH / preferredH});
    // The minimum wins over the fit, so on a very small desktop the window may lose its shape or
    // exceed the room.
    const int w = std::max(kMinW, static_cast<int>(std::floor(preferredW * scale)));
    const int h = std::max(kMinH, static_cast<int>(std::floor(preferredH * scale)));
    WindowRect placed = centred(w, h);
    // The frame's title bar sits above the window's top edge.
    placed.y = std::max(placed.y, usable.y + kFrameTop);
    return placed;
}

std::optional<WindowRect> LoadWindowRect(const std::filesystem::path& dataDir) {
    std::error_code ec;
    if (!std::filesystem::exists(WindowFile(dataDir), ec)) return std::nullopt;
    auto loaded = LoadJsonFile(WindowFile(dataDir));
    if (!loaded || !loaded.value->is_object()) return std::nullopt;
    const Json& j = *loaded.value;
    // A missing key or a fraction such as 12.5 drops the whole rectangle; no field is filled with
    // a default.
    for (const char* key : {"x", "y", "w", "h"})
        if (!j.contains(key) || !j[key].is_number_integer()) return std::nullopt;
    return WindowRect{j["x"].get<int>(), j["y"].get<int>(), j["w"].get<int>(), j["h"].get<int>()};
}

std::string SaveWindowRect(const std::filesystem::path& dataDir, const WindowRect& r) {
    return SaveJsonFile(WindowFile(dataDir), Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}});
}

}  // namespace engine
