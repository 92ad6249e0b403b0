#pragma once

#include <string>

namespace services {

// What the banner layout needs to know of the main screen.
struct CanvasScaler {
    // Screen pixels per canvas unit (the scaler's vertical scale).
    float scale = 1;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // The safe area's bottom inset, in the units the layout uses.
    float safeAreaBottom = 0;
    std::string deviceModel;
};

// The height of the strip kept free for the banner: the safe-area inset
// plus the banner's own height in canvas units, 1.2 times that on tall
// screens (height over width above 2), except on three phone models whose
// tall screens already leave room.
float BannerStripHeight(const CanvasScaler& scaler, float bannerHeightPixels);

}  // namespace services
