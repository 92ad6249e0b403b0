#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/graphic.h"
#include "engine/render/render_backend.h"
#include "view/tube/liquid_geometry.h"

namespace engine {
class Node;
}

namespace view {

// A shape for every colour id, so that two liquids that look alike to a
// player (a colour-vision deficiency, a dim screen) still tell apart. Shapes,
// not letters: they read at a glance whatever the player's language.
enum class SymbolShape {
    Circle,
    Triangle,
    Square,
    Diamond,
    Star,
    Cross,
    Heart,
    Ring,
    Plus,
    Crescent,
    Hourglass,
    Dots,
    Chevron,
    Bar,
    Pause,
    Arrow,
};
inline constexpr int kSymbolShapeCount = 16;

// Ids beyond the shapes wrap, as they do in the palettes.
SymbolShape SymbolShapeFor(int colorId);
const char* SymbolShapeName(SymbolShape shape);

// The shape as convex pieces in unit coordinates: x right, y down, inside
// [-1, 1]. Together they cover the shape; they may overlap.
const std::vector<std::vector<engine::Vec2>>& SymbolPieces(SymbolShape shape);

// The symbol's triangles, `size` across, centred on `centre` and upright in
// `frame` (local coordinates): a dark outline under a light fill, so it
// reads on every liquid colour.
void BuildSymbol(SymbolShape shape, engine::Vec2 centre, float size, const LevelFrame& frame,
                 std::vector<engine::Vertex>& vertices, std::vector<int>& indices);

// The symbol of one liquid (a layer, a stream, the water ball), drawn at its
// node's origin. It is built when drawn, from the matrix it is drawn with,
// so it stays upright on screen however the node turns.
class ColorSymbol : public engine::ComponentOf<ColorSymbol, engine::Graphic> {
public:
    static constexpr engine::Color kFill{1, 1, 1, 0.95f};
    static constexpr engine::Color kOutline{0.05f, 0.06f, 0.1f, 0.85f};

    ColorSymbol() { color = {1, 1, 1, 1}; }

    int colorId = -1;  // none: nothing is drawn
    float size = 40;   // across, in the node's units
    // Where the liquid is, in the node's coordinates; empty for no cut.
    std::vector<engine::Vec2> clipPolygon;

    // The triangles as drawn through `toPixels`, cut to the clip polygon.
    void Build(const engine::Affine& toPixels, std::vector<engine::Vertex>& vertices, std::vector<int>& indices) const;
    void Draw(engine::DrawContext& context) const override;

private:
    mutable std::vector<engine::Vertex> m_Vertices, m_Clipped;
    mutable std::vector<int> m_Indices, m_ClippedIndices;
};

// The child "Symbol" of `parent` holding a symbol of this size, hidden.
ColorSymbol& AddColorSymbol(engine::Node& parent, float size);

}  // namespace view
