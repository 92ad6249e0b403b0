#pragma once

#include <string>

#include "engine/render/graphic.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A text label drawn with SDL_ttf, rasterised at the pixel size it appears
// at. With richText, the markup of ParseRichText applies (sizes, colours,
// inline sprites such as the coin icon: <sprite name=coin>).
class Text : public ComponentOf<Text, Graphic> {
public:
    Text() = default;
    Text(std::string s, float size, Color c) : text(std::move(s)), fontSize(size) { color = c; }

    std::string text;
    float fontSize = 48;  // reference canvas units
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool richText = true;
    // Breaks lines between words to fit the rectangle's width.
    bool wrap = false;
    float lineSpacing = 1.15f;
    // Draws smaller, never larger, when a line is wider than the rectangle.
    bool shrinkToFit = false;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
