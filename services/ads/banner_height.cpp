/*
 * Derives the banner strip's height from the screen's shape, scale, bottom inset and device model.
 */
#include "services/ads/banner_height.h"

#include <array>
#include <string_view>

namespace services {

namespace {

constexpr std::array<std::string_view, 3> kModelsWithoutTallFactor{"iPhone10,3", "iPhone10,6", "iPhone11,2"};
constexpr float kTallFactor = 1.2f;
constexpr float kTallAspect = 2.0f;

bool IsListedModel(const std::string& model) {
    for (std::string_view listed : kModelsWithoutTallFactor)
        if (model == listed) return true;
    return false;
}

}  // namespace

float BannerStripHeight(const CanvasScaler& scaler, float bannerHeightPixels) {
    // A zero or negative scale counts as 1, which keeps the division below valid.
    const float scale = scaler.scale > 0 ? scaler.scale : 1;
    const bool tall = scaler.screenWidth > 0 &&
                      static_cast<float>(scaler.screenHeight) / static_cast<float>(scaler.screenWidth) > kTallAspect;
    // At 1080x2400 the ratio is 2.22, so an inset of 34 and 150 pixels at scale 2 give 1.2 * (34 +
    // 75) = 130.8.
    const float factor = tall && !IsListedModel(scaler.deviceModel) ? kTallFactor : 1.0f;
    return factor * (scaler.safeAreaBottom + bannerHeightPixels / scale);
}

}  // namespace services
