/*
 * Converts colours between hex text and float channels in [0, 1]; parsing takes six or eight
 * digits, while writing puts out eight in upper case.
 */
#include "engine/util/color_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseColorHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha keeps this 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds, nine give four.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string ToColorHex(const Color& color) {
    // Clamping keeps each channel to two digits; 0.5 becomes 127.5, rounds to 128 and prints as
    // 80.
    const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return text;
}

}  // namespace engine
