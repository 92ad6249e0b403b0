/*
 * Checks BannerStripHeight on a table of screens: the 1.2 factor applies when the height is more
 * than twice the width, unless the model is a listed one.
 */
#include "services/ads/banner_height.h"

#include <gtest/gtest.h>

namespace {

TEST(BannerStripHeight, IsOnePointTwoTimesInsetAndBannerOnTallScreensButThreeModels) {
    struct Case {
        const char* name;
        int width, height;
        const char* model;
        float expected;
    };
    // A 50-pixel banner at scale 0.5 is 100 canvas units; the inset adds 20.
    const Case cases[] = {
        {"1080 x 2400, an ordinary phone", 1080, 2400, "Pixel 7", 1.2f * (20 + 100)},
        {"1080 x 2400, a listed model", 1080, 2400, "iPhone10,3", 20 + 100},
        {"1080 x 2400, another listed model", 1080, 2400, "iPhone11,2", 20 + 100},
        {"exactly twice as high", 1000, 2000, "Pixel 7", 20 + 100},
        {"1080 x 1920", 1080, 1920, "Pixel 7", 20 + 100},
    };
    // 2400 / 1080 is about 2.22, so the ordinary phone gets 1.2 x 120 = 144. 2000 / 1000 is
    // exactly 2 and stays at 120.
    for (const Case& c : cases) {
        services::CanvasScaler scaler{0.5f, c.width, c.height, 20, c.model};
        EXPECT_FLOAT_EQ(services::BannerStripHeight(scaler, 50), c.expected) << c.name;
    }
}

}  // namespace
