/*
 * Checks the shipped sound files themselves: the game configuration names a sound set, the set
 * names a clip per field, and the clips are opened from the assets directory. Walking
 * `SoundData::Fields()` brings a newly listed field under the checks without a change here. Format
 * and length are judged from the header alone, while the level test loads the samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "puzzle/io/json_fields.h"
#include "view/sound/sound_data.h"
#include "view/sound/wav_file.h"

namespace {

const std::filesystem::path kAssets = FIZZWELL_ASSETS_DIR;

// The sound set the shipped game configuration names.
view::SoundData ShippedSounds() {
    const auto config = puzzle::io::ReadJsonFile((kAssets / "config" / "game_config.json").string());
    return view::LoadSoundData((kAssets / "config").string(), config.at("soundData").get<std::string>());
}

// Turns a level in decibels relative to full scale into a 16-bit sample value: 20 dB is a factor
// of ten, so -20 gives 32767 / 10, rounded to 3277, and -40 gives 328.
int FullScaleFraction(double dbfs) { return static_cast<int>(std::lround(32767 * std::pow(10.0, dbfs / 20))); }

TEST(ShippedSounds, EveryClipIsADistinctSmallMonoWav) {
    const view::SoundData sounds = ShippedSounds();
    std::set<std::string> paths;
    for (const auto& [name, member] : view::SoundData::Fields()) {
        SCOPED_TRACE(std::string(name));
        const std::string& clip = sounds.*member;
        EXPECT_TRUE(paths.insert(clip).second) << clip << " serves two uses";
        const std::filesystem::path file = kAssets / clip;
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        // At 44100 Hz, 16-bit mono takes 88200 bytes a second, so this limit is reached at about
        // 2.97 s, just before the 3 s limit below; at 22050 Hz the length limit comes first.
        EXPECT_LT(std::filesystem::file_size(file), 256u * 1024u);
        const view::WavFile wav = view::ReadWav(file, false);
        ASSERT_TRUE(wav.ok) << wav.error;
        EXPECT_EQ(wav.info.channels, 1);
        EXPECT_EQ(wav.info.bitsPerSample, 16);
        EXPECT_TRUE(wav.info.sampleRate == 22050 || wav.info.sampleRate == 44100) << wav.info.sampleRate;
        EXPECT_GE(wav.info.Seconds(), 0.02);
        EXPECT_LE(wav.info.Seconds(), 3.0);
    }
}

TEST(ShippedSounds, PoursLastLongEnoughForAPourOfSeveralLayers) {
    const view::SoundData sounds = ShippedSounds();
    for (const std::string* clip : {&sounds.pourWater, &sounds.pourWaterV2}) {
        const view::WavFile wav = view::ReadWav(kAssets / *clip, false);
        ASSERT_TRUE(wav.ok) << wav.error;
        EXPECT_GE(wav.info.Seconds(), 2.0) << *clip;
    }
}

// Clean edges: a clip starts and ends at silence (no click when it starts,
// ends, or loops) and stays clear of full scale without being inaudible.
TEST(ShippedSounds, LevelsStayBelowFullScaleAndEdgesAreSilent) {
    const view::SoundData sounds = ShippedSounds();
    const int ceiling = FullScaleFraction(-1);
    const int floor = FullScaleFraction(-20);
    const int edge = FullScaleFraction(-40);
    const int step = FullScaleFraction(-34);
    for (const auto& [name, member] : view::SoundData::Fields()) {
        SCOPED_TRACE(std::string(name));
        const view::WavFile wav = view::ReadWav(kAssets / (sounds.*member), true);
        ASSERT_TRUE(wav.ok) << wav.error;
        ASSERT_GE(wav.samples.size(), 8u);
        int peak = 0;
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        for (std::int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, ceiling);
        EXPECT_GE(peak, floor);

        const auto& s = wav.samples;
        const std::size_t n = s.size();
        EXPECT_LE(std::abs(s.front()), edge);
        EXPECT_LE(std::abs(s.back()), edge);
        // Three steps between the first four samples and three between the last four; the size
        // check above keeps index n - 4 valid and the two groups apart.
        for (std::size_t i = 0; i + 1 < 4; ++i) {
            EXPECT_LE(std::abs(s[i + 1] - s[i]), step) << "at the start, sample " << i;
            EXPECT_LE(std::abs(s[n - 1 - i] - s[n - 2 - i]), step) << "at the end, sample " << n - 1 - i;
        }
    }
}

}  // namespace
