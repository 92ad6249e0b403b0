/*
 * Walks the RIFF chunks of a WAV file to find its format, its frame count and, on request, its
 * 16-bit samples. ReadWav loads the whole file and hands it to ParseWav, which finishes at the
 * first data chunk and needs the format chunk before it. Failures come back as a WavFile with the
 * reason in error, and ReadWav puts the path in front of a parse failure.
 */
#include "view/sound/wav_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace view {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, as RIFF stores numbers: the bytes 44 AC 00 00 (hex) give 44100. Each byte passes
// through unsigned char because a negative char would spread its sign over the higher bits. The
// caller makes sure that four bytes are there.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

WavFile Fail(std::string why) {
    WavFile file;
    file.error = std::move(why);
    return file;
}

}  // namespace

WavFile ParseWav(std::string_view bytes, bool withSamples) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Fail("not a RIFF WAVE file");
    WavFile file;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk header takes 8 bytes; with that much left, `bytes.size() - body` cannot wrap below
    // zero.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t declared = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - body);
        if (id == "fmt ") {
            // The fields read below end with bitsPerSample at offsets 14 and 15, so 16 bytes cover
            // them.
            if (size < 16) return Fail("format chunk too short");
            const std::uint16_t format = U16(bytes, body);
            if (format != kFormatPcm && format != kFormatExtensible)
                return Fail("not PCM (format " + std::to_string(format) + ")");
            file.info.channels = U16(bytes, body + 2);
            file.info.sampleRate = static_cast<int>(U32(bytes, body + 4));
            file.info.bitsPerSample = U16(bytes, body + 14);
            // Passing these checks keeps frameBytes above zero for the division in the data chunk.
            if (file.info.channels <= 0 || file.info.sampleRate <= 0 || file.info.bitsPerSample <= 0 ||
                file.info.bitsPerSample % 8 != 0 || file.info.sampleRate > 1'000'000)
                return Fail("implausible format");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail("data before the format chunk");
            const std::size_t frameBytes = static_cast<std::size_t>(file.info.channels) *
                                           static_cast<std::size_t>(file.info.bitsPerSample / 8);
            // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, count as 2 frames.
            file.info.frames = size / frameBytes;
            // Other sample sizes still succeed with their info, but leave samples empty, which the
            // caller has to check.
            if (withSamples && file.info.bitsPerSample == 16) {
                const std::size_t count = file.info.frames * static_cast<std::size_t>(file.info.channels);
                file.samples.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    file.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            }
            file.ok = true;
            return file;
        }
        // A skipped chunk that claims more than is left ends the walk, since no chunk can follow
        // it.
        if (declared > bytes.size() - body) break;
        at = body + declared + (declared & 1);  // chunks are padded to even sizes
    }
    return Fail(haveFormat ? "no data chunk" : "no format chunk");
}

WavFile ReadWav(const std::filesystem::path& file, bool withSamples) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot open " + file.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavFile parsed = ParseWav(bytes, withSamples);
    if (!parsed.ok) parsed.error = file.string() + ": " + parsed.error;
    return parsed;
}

}  // namespace view
