#include "engine/render/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/resources.h"
#include "engine/render/rich_text.h"
#include "engine/scene/node.h"

namespace engine {

void Text::Draw(DrawContext& context) const {
    if (text.empty() || color.a <= 0) return;
    Resources& res = context.GetResources();
    const float scale = std::max(1e-3f, context.PixelScale());
    // Runs carry their own opacity; the label's alpha fades them all.
    const Color opaque = color.WithAlpha(1);
    const auto lines = richText ? ParseRichText(text, fontSize, opaque)
                                : std::vector<TextLine>{{TextRun{text, fontSize, opaque, {}}}};
    auto pixelSize = [&](float size) { return std::max(4, static_cast<int>(std::lround(size * scale))); };

    struct Placed {
        const TextRun* run;
        float width;
        float height;
    };
    std::vector<std::vector<Placed>> placed;
    std::vector<float> widths, heights;
    float total = 0;
    for (const auto& line : lines) {
        auto& row = placed.emplace_back();
        float w = 0, h = fontSize;
        for (const auto& run : line) {
            float rw, rh;
            if (!run.sprite.empty()) {
                rw = rh = run.size;
            } else {
                const Vec2 px = res.MeasureText(run.text, pixelSize(run.size));
                rw = px.x / scale;
                rh = px.y / scale;
            }
            row.push_back({&run, rw, rh});
            w += rw;
            h = std::max(h, rh);
        }
        widths.push_back(w);
        heights.push_back(h * lineSpacing);
        total += h * lineSpacing;
    }

    const Rect rect = GetNode().LocalRect();
    float y = valign == VAlign::Top ? rect.y
            : valign == VAlign::Bottom ? rect.y + rect.h - total
                                       : rect.y + (rect.h - total) / 2;
    for (std::size_t l = 0; l < placed.size(); ++l) {
        float x = align == HAlign::Left ? rect.x
                : align == HAlign::Right ? rect.x + rect.w - widths[l]
                                         : rect.x + (rect.w - widths[l]) / 2;
        const float centreY = y + heights[l] / 2;
        for (const auto& p : placed[l]) {
            const Color tint = p.run->color.WithAlpha(p.run->color.a * color.a);
            if (!p.run->sprite.empty()) {
                const int px = pixelSize(p.width);
                auto sprite = res.Sprite(res.SpritePathForName(p.run->sprite), px, px);
                if (sprite)
                    context.DrawQuad({x, centreY - p.height / 2, p.width, p.height}, Color{1, 1, 1, color.a},
                                     sprite.get());
            } else if (auto texture = res.TextRun(p.run->text, pixelSize(p.run->size))) {
                const float w = static_cast<float>(texture->Width()) / scale;
                const float h = static_cast<float>(texture->Height()) / scale;
                context.DrawQuad({x, centreY - h / 2, w, h}, tint, texture.get());
            }
            x += p.width;
        }
        y += heights[l];
    }
}

}  // namespace engine
