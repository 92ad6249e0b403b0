/*
 * Samples the noise along a finely stepped line and checks its range, spread, smoothness and
 * repeatability.
 */
#include "engine/util/noise.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(PerlinNoise, StaysInTheUnitRangeVariesAndIsSmooth) {
    // The bounds start reversed so that the first sample replaces both.
    float lo = 1, hi = 0, maxStep = 0;
    float previous = engine::PerlinNoise(0.05f, 0.3f);
    for (int i = 1; i < 4000; ++i) {
        const float x = 0.05f + static_cast<float>(i) * 0.01f;
        // y wobbles between 0.3 and 0.306 while x advances by 0.01, so neighbouring samples are
        // close and a jump of 0.05 would mean a break.
        const float v = engine::PerlinNoise(x, 0.3f + static_cast<float>(i % 7) * 0.001f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        maxStep = std::max(maxStep, std::fabs(v - previous));
        previous = v;
    }
    EXPECT_LT(lo, 0.35f);
    EXPECT_GT(hi, 0.65f);
    EXPECT_LT(maxStep, 0.05f);
    EXPECT_EQ(engine::PerlinNoise(1.5f, 2.25f), engine::PerlinNoise(1.5f, 2.25f));
}

}  // namespace
