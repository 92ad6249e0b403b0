// The pour's pitch curve, checked on what it renders from a pure tone.
#include "view/sound/pour_pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

using view::PourPitchForFill;
using view::PourPitchGlide;
using view::RenderPitchedPour;

constexpr int kSourceRate = 22050;
constexpr int kOutputRate = 44100;
constexpr double kTone = 440;
constexpr double kAmplitude = 12000;

std::vector<std::int16_t> Tone(double seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kSourceRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(kAmplitude * std::sin(2 * std::numbers::pi * kTone * static_cast<double>(i) / kSourceRate)));
    return samples;
}

// The dominant frequency of samples [from, to): half the sign changes per second.
double Frequency(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(to - from) / kOutputRate);
}

TEST(PourPitch, TheRateStartsAtOneAndRisesWithTheFill) {
    EXPECT_FLOAT_EQ(PourPitchForFill(0), 1.0f);
    float previous = 0;
    for (const float fill : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        EXPECT_GT(PourPitchForFill(fill), previous) << fill;
        previous = PourPitchForFill(fill);
    }
    EXPECT_FLOAT_EQ(PourPitchForFill(1), 1 / (1 - view::kPourPitchDepth));
    // Past the ends, and nonsense, stay within the tube.
    EXPECT_FLOAT_EQ(PourPitchForFill(-3), 1.0f);
    EXPECT_FLOAT_EQ(PourPitchForFill(7), PourPitchForFill(1));
    EXPECT_FLOAT_EQ(PourPitchForFill(std::nanf("")), 1.0f);
}

TEST(PourPitch, AFillingTubeSoundsHigherAndHigherWithoutAJumpAndFromSilenceToSilence) {
    const PourPitchGlide glide{0.0f, 1.0f, 2.0};
    const std::vector<std::int16_t> out = RenderPitchedPour(Tone(4), kSourceRate, glide, kOutputRate);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(2.0 * kOutputRate));

    // Eight windows, each higher than the one before, from the empty tube's
    // note to the full one's.
    constexpr std::size_t kWindows = 8;
    const std::size_t width = out.size() / kWindows;
    double previous = 0;
    for (std::size_t w = 0; w < kWindows; ++w) {
        const double f = Frequency(out, w * width, (w + 1) * width);
        EXPECT_GT(f, previous) << "window " << w;
        previous = f;
    }
    EXPECT_NEAR(Frequency(out, 0, width), kTone * PourPitchForFill(0.5f / kWindows), 15);
    EXPECT_NEAR(previous, kTone * PourPitchForFill(1 - 0.5f / kWindows), 15);

    // Silent ends, reached gradually.
    EXPECT_EQ(out.front(), 0);
    EXPECT_EQ(out.back(), 0);
    const auto fade = static_cast<std::size_t>(view::kPourFadeSeconds * kOutputRate);
    for (std::size_t i = 0; i < fade / 2; ++i) {
        EXPECT_LT(std::abs(out[i]), kAmplitude / 2) << "sample " << i;
        EXPECT_LT(std::abs(out[out.size() - 1 - i]), kAmplitude / 2) << "sample " << i << " from the end";
    }

    // No step between neighbours beyond what the highest note's steepest
    // slope makes: a phase that restarted would jump by up to twice the
    // amplitude.
    const double steepest = kAmplitude * 2 * std::numbers::pi * kTone * PourPitchForFill(1) / kOutputRate;
    int worst = 0;
    for (std::size_t i = 1; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - out[i - 1]));
    EXPECT_LE(worst, steepest * 1.1);
}

TEST(PourPitch, AClipShorterThanThePourEndsFadedAtItsOwnEnd) {
    const std::vector<std::int16_t> out = RenderPitchedPour(Tone(0.5), kSourceRate, {0.5f, 0.5f, 3.0}, kOutputRate);
    // Read 1.29 times as fast, half a second of clip lasts about 0.39 s.
    EXPECT_NEAR(static_cast<double>(out.size()) / kOutputRate, 0.5 / PourPitchForFill(0.5f), 0.01);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), 0);
    EXPECT_NEAR(Frequency(out, 0, out.size()), kTone * PourPitchForFill(0.5f), 10) << "a steady fill, a steady note";
}

TEST(PourPitch, NothingToRenderGivesSilence) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> source;
        int sourceRate;
        PourPitchGlide glide;
    };
    for (const Case& c : {Case{"no clip", {}, kSourceRate, {0, 1, 1}}, Case{"one sample", {5}, kSourceRate, {0, 1, 1}},
                          Case{"no rate", Tone(0.1), 0, {0, 1, 1}}, Case{"no time", Tone(0.1), kSourceRate, {0, 1, 0}},
                          Case{"negative time", Tone(0.1), kSourceRate, {0, 1, -2}}})
        EXPECT_TRUE(RenderPitchedPour(c.source, c.sourceRate, c.glide, kOutputRate).empty()) << c.name;
}

}  // namespace
