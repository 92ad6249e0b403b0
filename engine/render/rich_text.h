#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// One stretch of text (or one inline sprite) in a single style.
struct TextRun {
    std::string text;
    float size = 0;
    Color color;
    std::string sprite;  // set for an inline sprite; text is then empty

    bool operator==(const TextRun&) const = default;
};

using TextLine = std::vector<TextRun>;

// Splits marked-up text into lines of styled runs. Tags: <size=N>…</size>,
// <color=#RRGGBB or #RRGGBBAA>…</color> and <sprite name=NAME> (also
// <sprite=NAME>). Tags nest; anything else that looks like a tag is kept as
// text, so a stray '<' in a player name shows as typed.
std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, Color baseColor);

}  // namespace engine
