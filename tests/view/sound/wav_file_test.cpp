/*
 * Builds WAV files in memory and checks what the parser makes of them. The helpers nest: numbers
 * and samples become bodies, `Chunk` wraps a body, and `Riff` wraps the chunks, so a test can
 * spoil one part and leave the rest valid. Failures come back as a false `ok` with an error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "view/sound/wav_file.h"

namespace {

// Little-endian: 22050 is 0x5622 and becomes the bytes 22 56 00 00. The brace list keeps zero
// bytes, where a C string would end.
std::string U32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v >> 16 & 0xFF),
            static_cast<char>(v >> 24 & 0xFF)};
}
std::string U16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }

// `declared` is separate from the body's size so that a test can make the header disagree with the
// content. The pad byte after an odd body is not counted: "odd" declares 3 and takes 4.
std::string Chunk(const std::string& id, const std::string& body, std::uint32_t declared) {
    std::string out = id + U32(declared) + body;
    if (body.size() % 2) out += '\0';
    return out;
}
std::string Chunk(const std::string& id, const std::string& body) {
    return Chunk(id, body, static_cast<std::uint32_t>(body.size()));
}

std::string Format(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    // Bytes per frame: two channels of 16 bits give 4, and the byte rate at 22050 Hz is then
    // 88200.
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    return U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}

std::string Samples(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (std::int16_t s : samples) out += U16(static_cast<std::uint16_t>(s));
    return out;
}

std::string Riff(const std::string& chunks) {
    // The size field covers "WAVE" as well as the chunks, hence the 4.
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(WavFile, ReadsFormatAndSamplesPastOtherChunks) {
    const std::vector<std::int16_t> samples{0, 1200, -32768, 32767, -5, 7};
    // An odd-sized chunk before the format and one between format and data.
    const std::string bytes = Riff(Chunk("LIST", "odd") + Chunk("fmt ", Format(1, 2, 22050, 16)) +
                                   Chunk("fact", U32(3)) + Chunk("data", Samples(samples)));
    const view::WavFile wav = view::ParseWav(bytes, true);
    ASSERT_TRUE(wav.ok) << wav.error;
    EXPECT_EQ(wav.info.channels, 2);
    EXPECT_EQ(wav.info.sampleRate, 22050);
    EXPECT_EQ(wav.info.bitsPerSample, 16);
    // Six samples in two channels make three frames.
    EXPECT_EQ(wav.info.frames, 3u);
    EXPECT_EQ(wav.samples, samples);
    EXPECT_DOUBLE_EQ(wav.info.Seconds(), 3.0 / 22050);

    const view::WavFile header = view::ParseWav(bytes, false);
    EXPECT_TRUE(header.samples.empty());
    EXPECT_EQ(header.info.frames, 3u);
}

TEST(WavFile, ATruncatedDataChunkCountsWhatIsThere) {
    // 4000 bytes are declared but 6 are there, which makes three mono frames.
    const std::string bytes = Riff(Chunk("fmt ", Format(1, 1, 44100, 16)) + Chunk("data", Samples({1, 2, 3}), 4000));
    const view::WavFile wav = view::ParseWav(bytes, true);
    ASSERT_TRUE(wav.ok) << wav.error;
    EXPECT_EQ(wav.info.frames, 3u);
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{1, 2, 3}));
}

TEST(WavFile, RefusesWhatIsNoPcmWave) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const std::string fmt = Chunk("fmt ", Format(1, 1, 22050, 16));
    const std::string data = Chunk("data", Samples({1, 2}));
    const std::string whole = Riff(fmt + data);
    // In "a chunk running past the end" the body starts at offset 44, and adding 0xFFFFFFF0 in 32
    // bits would wrap round to 28, back inside the file. "An odd chunk ending the file" lacks its
    // pad byte, so its rounded-up end lies one past the data. "A cut chunk header" keeps the
    // 12-byte RIFF header, the 24-byte format chunk and 5 of the 8 bytes that open the data chunk.
    const std::vector<Case> cases = {
        {"nothing", "", "not a RIFF WAVE"},
        {"another container", "RIFX" + whole.substr(4), "not a RIFF WAVE"},
        {"not audio", "RIFF" + U32(4) + "AVI ", "not a RIFF WAVE"},
        {"the header alone", Riff(""), "no format chunk"},
        {"data first", Riff(data + fmt), "data before the format chunk"},
        {"no data", Riff(fmt), "no data chunk"},
        {"a short format", Riff(Chunk("fmt ", U16(1) + U16(1)) + data), "format chunk too short"},
        {"floating point", Riff(Chunk("fmt ", Format(3, 1, 22050, 32)) + data), "not PCM"},
        {"no channels", Riff(Chunk("fmt ", Format(1, 0, 22050, 16)) + data), "implausible format"},
        {"no rate", Riff(Chunk("fmt ", Format(1, 1, 0, 16)) + data), "implausible format"},
        {"odd bit depth", Riff(Chunk("fmt ", Format(1, 1, 22050, 12)) + data), "implausible format"},
        {"a chunk running past the end", Riff(fmt + Chunk("LIST", "ab", 0xFFFFFFF0u) + data), "no data chunk"},
        {"an odd chunk ending the file", Riff(fmt) + "LIST" + U32(1) + "x", "no data chunk"},
        {"a cut chunk header", whole.substr(0, 12 + 8 + 16 + 5), "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const view::WavFile wav = view::ParseWav(c.bytes, true);
        EXPECT_FALSE(wav.ok);
        EXPECT_NE(wav.error.find(c.error), std::string::npos) << wav.error;
    }
}

TEST(WavFile, AMissingFileNamesItself) {
    const view::WavFile wav = view::ReadWav("/nonexistent/sounds/click.wav", false);
    EXPECT_FALSE(wav.ok);
    EXPECT_NE(wav.error.find("/nonexistent/sounds/click.wav"), std::string::npos) << wav.error;
}

}  // namespace
