#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace view {

// What a PCM WAV file holds, read from its RIFF chunks.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t frames = 0;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// A parse that fails leaves ok false and says why in error.
struct WavFile {
    bool ok = false;
    std::string error;
    WavInfo info;
    // Interleaved samples; filled only for 16-bit PCM when asked for.
    std::vector<std::int16_t> samples;
};

// Plain or extensible PCM; unknown chunks are skipped. A truncated data
// chunk counts the frames actually present. Never reads out of bytes.
WavFile ParseWav(std::string_view bytes, bool withSamples);
WavFile ReadWav(const std::filesystem::path& file, bool withSamples);

}  // namespace view
