/*
 * Turns a label's string into textured quads in three steps: the string is parsed into lines of
 * runs, the runs are laid out as rows of measured pieces, and the rows are placed in the node's
 * rectangle and drawn. Sizes are rounded to whole pixels for measuring and rasterising, then
 * divided by the pixel scale, so layout stays in local units while glyphs match the screen. Layout
 * can run a second time with a smaller factor, and drawing uses the rows it left last.
 */
#include "engine/render/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/resources.h"
#include "engine/render/rich_text.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// One piece laid out on a row: a word (with its trailing spaces) or an
// inline sprite, in local units.
struct Piece {
    TextRun run;
    float width = 0;
    float height = 0;
    float trailingSpace = 0;  // width that may hang past the edge
};

// During layout the width counts all spaces; afterwards it loses those at the row's end, and the
// height takes in the line spacing.
struct Row {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
};

// Splits a run into words that keep the spaces after them.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    // "a  b c" splits into "a  ", "b " and "c", so the pieces joined together give back the input.
    // Leading spaces become a piece of their own.
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        while (end < text.size() && text[end] == ' ') ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

void Text::Draw(DrawContext& context) const {
    if (text.empty() || color.a <= 0) return;
    Resources& res = context.GetResources();
    // The floor keeps the divisions by scale below finite when the context is scaled to nothing.
    const float scale = std::max(1e-3f, context.PixelScale());
    // Runs carry their own opacity; the label's alpha fades them all.
    const Color opaque = color.WithAlpha(1);
    const auto lines = richText ? ParseRichText(text, fontSize, opaque)
                                : std::vector<TextLine>{{TextRun{text, fontSize, opaque, {}}}};
    auto pixelSize = [&](float size) { return std::max(4, static_cast<int>(std::lround(size * scale))); };
    // Measures in pixels and converts back: at scale 2, a size of 48 is measured at 96 pixels and
    // the result is halved.
    auto measure = [&](const std::string& s, float size) { return res.MeasureText(s, pixelSize(size)) / scale; };

    const Rect rect = GetNode().LocalRect();
    // Laid out at `k` times the sizes; once more, smaller, when a line
    // must shrink to fit.
    float k = 1;
    std::vector<Row> rows;
    const auto layout = [&] {
        rows.clear();
        for (const auto& line : lines) {
            // An empty line still opens a row, so blank lines take up height.
            rows.emplace_back();
            auto place = [&](Piece piece) {
                Row& row = rows.back();
                // Spaces at the end may hang over: a row of 60 plus a word of 45 with 5 of
                // trailing space just fits a width of 100. The first piece is placed even when too
                // wide, so a long word overflows instead of leaving an empty row.
                if (wrap && !row.pieces.empty() && row.width + piece.width - piece.trailingSpace > rect.w)
                    rows.emplace_back();
                Row& target = rows.back();
                target.width += piece.width;
                target.height = std::max(target.height, piece.height);
                target.pieces.push_back(std::move(piece));
            };
            for (const auto& run : line) {
                const float runSize = run.size * k;
                if (!run.sprite.empty()) {
                    place({run, runSize, runSize, 0});
                    continue;
                }
                const auto words = wrap ? Words(run.text) : std::vector<std::string>{run.text};
                for (const auto& word : words) {
                    const Vec2 size = measure(word, runSize);
                    const auto trimmed = word.find_last_not_of(' ');
                    // For a piece of nothing but spaces the bare width is 0, so its whole width
                    // counts as trailing.
                    const float bare = trimmed == std::string::npos ? 0
                                                                    : measure(word.substr(0, trimmed + 1), runSize).x;
                    place({TextRun{word, runSize, run.color, {}}, size.x, size.y, size.x - bare});
                }
            }
        }
        float widest = 0;
        for (auto& row : rows) {
            // A row's trailing spaces do not count for alignment.
            if (!row.pieces.empty()) row.width -= row.pieces.back().trailingSpace;
            // The label's own size is the minimum, so a row of small runs or none keeps normal
            // spacing: 48 at 1.15 gives 55.2.
            row.height = std::max(row.height, fontSize * k) * lineSpacing;
            widest = std::max(widest, row.width);
        }
        return widest;
    };
    const float widest = layout();
    if (shrinkToFit && widest > rect.w && rect.w > 0) {
        // A line of 400 in a rectangle of 200 gives k = 0.49. The rows must then be rebuilt, since
        // pieces hold sizes already multiplied by k.
        k = rect.w / widest * 0.98f;  // glyph rounding at the smaller size
        layout();
    }
    float total = 0;
    for (const auto& row : rows) total += row.height;

    float y = valign == VAlign::Top      ? rect.y
              : valign == VAlign::Bottom ? rect.y + rect.h - total
                                         : rect.y + (rect.h - total) / 2;
    for (const auto& row : rows) {
        float x = align == HAlign::Left    ? rect.x
                  : align == HAlign::Right ? rect.x + rect.w - row.width
                                           : rect.x + (rect.w - row.width) / 2;
        // Pieces are centred on the row's middle, so text and sprites of different sizes share a
        // centre line, not a baseline.
        const float centreY = y + row.height / 2;
        for (const auto& p : row.pieces) {
            if (!p.run.sprite.empty()) {
                const int px = pixelSize(p.width);
                if (auto sprite = res.Sprite(res.SpritePathForName(p.run.sprite), px, px))
                    context.DrawQuad({x, centreY - p.height / 2, p.width, p.height}, Color{1, 1, 1, color.a},
                                     sprite.get());
            } else if (auto texture = res.TextRun(p.run.text, pixelSize(p.run.size))) {
                // The quad takes the texture's own size so that glyphs are not resampled; the step
                // to the next piece uses the measured width, even when nothing could be drawn.
                const float w = static_cast<float>(texture->Width()) / scale;
                const float h = static_cast<float>(texture->Height()) / scale;
                context.DrawQuad({x, centreY - h / 2, w, h}, p.run.color.WithAlpha(p.run.color.a * color.a),
                                 texture.get());
            }
            x += p.width;
        }
        y += row.height;
    }
}

}  // namespace engine
