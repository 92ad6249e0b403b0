// The colour symbols' shapes and how they are drawn.
#include "view/tube/color_symbol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/render/polygon_clip.h"
#include "tests/view/tube/symbol_raster.h"
#include "view/skins/color_data.h"

namespace {

using engine::Vec2;
using view::SymbolShape;

// Runs over both palettes, since each is a separate list that could outgrow the shapes on its own.
// A set drops repeats, so its size equals the palette's only when no two ids share a shape.
TEST(ColorSymbolShapes, EveryPaletteColourHasItsOwnShape) {
    const view::ColorData data = view::LoadColorData(std::string(FIZZWELL_ASSETS_DIR) + "/config/color_data.json");
    for (const auto* palette : {&data.colors, &data.colorsNightV1}) {
        // Stops here when a palette is too long, because some shape would then have to serve two
        // ids and the set below could not reach the palette's size.
        ASSERT_LE(palette->size(), static_cast<std::size_t>(view::kSymbolShapeCount))
            << "more colours than shapes: two colours would share one";
        std::set<SymbolShape> shapes;
        for (int id = 0; id < static_cast<int>(palette->size()); ++id) shapes.insert(view::SymbolShapeFor(id));
        EXPECT_EQ(shapes.size(), palette->size());
    }
    // Ids past the shapes wrap as the palettes do.
    EXPECT_EQ(view::SymbolShapeFor(view::kSymbolShapeCount + 2), view::SymbolShapeFor(2));
    // A negative id wraps too: -1 gives the last shape. The plain C++ remainder would stay
    // negative here, so the lookup has to bring it back into range.
    EXPECT_EQ(view::SymbolShapeFor(-1), view::SymbolShapeFor(view::kSymbolShapeCount - 1));
}

TEST(ColorSymbolShapes, AreConvexPiecesInsideTheUnitSquareThatLookClearlyDifferent) {
    for (int i = 0; i < view::kSymbolShapeCount; ++i) {
        const auto shape = static_cast<SymbolShape>(i);
        SCOPED_TRACE(view::SymbolShapeName(shape));
        const auto& pieces = view::SymbolPieces(shape);
        ASSERT_FALSE(pieces.empty());
        for (const auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u);
            // Drawn as fans: a concave piece would spill over its edges.
            bool clockwise = false, counter = false;
            for (std::size_t k = 0; k < piece.size(); ++k) {
                // Three corners in a row give the two edges that meet at b. The remainders close
                // the loop, so in a square k = 3 takes corners 3, 0 and 1.
                const Vec2 a = piece[k], b = piece[(k + 1) % piece.size()], c = piece[(k + 2) % piece.size()];
                const float turn = engine::Cross(b - a, c - b);
                // A convex outline turns the same way at each corner, so seeing both signs means a
                // dent. Turns within 1e-6 of zero count as straight and set neither flag.
                clockwise |= turn > 1e-6f;
                counter |= turn < -1e-6f;
                EXPECT_LE(std::fabs(a.x), 1.0f);
                EXPECT_LE(std::fabs(a.y), 1.0f);
            }
            EXPECT_FALSE(clockwise && counter) << "a concave piece";
        }
        // Starting at i + 1 compares each pair once and keeps a shape from being compared with
        // itself, which would give a likeness of 1.
        for (int j = i + 1; j < view::kSymbolShapeCount; ++j) {
            const auto other = static_cast<SymbolShape>(j);
            const double likeness = fizzwell::testing::SymbolLikeness(shape, other);
            EXPECT_LT(likeness, fizzwell::testing::kDistinctSymbolLikeness)
                << "looks like " << view::SymbolShapeName(other);
        }
    }
}

// The pixel positions of what the symbol draws through `toPixels`, taken
// relative to where its origin lands.
std::vector<Vec2> DrawnOffsets(const view::ColorSymbol& symbol, const engine::Affine& toPixels) {
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    symbol.Build(toPixels, vertices, indices);
    std::vector<Vec2> out;
    // Build gives positions in the symbol's own space, so each one goes through toPixels here.
    // Subtracting the mapped origin cancels the translation and leaves rotation and scale.
    for (const engine::Vertex& v : vertices) out.push_back(toPixels.Apply(v.position) - toPixels.Apply({0, 0}));
    return out;
}

TEST(ColorSymbolDrawing, StaysUprightOnScreenHoweverItsNodeTurns) {
    view::ColorSymbol symbol;
    symbol.size = 50;
    for (int id : {1, 4, 15}) {  // the triangle, the star, the arrow: none looks the same turned
        symbol.colorId = id;
        SCOPED_TRACE(view::SymbolShapeName(view::SymbolShapeFor(id)));
        // The reference is scaled by 2 like the turned cases below but not rotated, so the tilt is
        // what could make the offsets differ.
        const auto upright = DrawnOffsets(symbol, engine::Affine::Scale({2, 2}));
        ASSERT_FALSE(upright.empty());
        for (float tilt : {-75.0f, 30.0f, 120.0f}) {
            const engine::Affine turned = engine::Affine::Translate({300, 200}) * engine::Affine::RotateDegrees(tilt) *
                                          engine::Affine::Scale({2, 2});
            const auto drawn = DrawnOffsets(symbol, turned);
            // Must stop on a mismatch, since the loop indexes both lists with k. Vertices are
            // paired by their place in the list, so Build has to emit them in the same order at
            // each tilt.
            ASSERT_EQ(drawn.size(), upright.size());
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                EXPECT_NEAR(drawn[k].x, upright[k].x, 1e-2f) << "tilt " << tilt;
                EXPECT_NEAR(drawn[k].y, upright[k].y, 1e-2f) << "tilt " << tilt;
            }
        }
    }
}

TEST(ColorSymbolDrawing, ADarkOutlineUnderALightFillCutToTheLiquid) {
    view::ColorSymbol symbol;
    symbol.size = 50;
    symbol.colorId = 2;  // the square
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    symbol.Build({}, vertices, indices);
    ASSERT_FALSE(indices.empty());
    // Every outline triangle comes before every fill triangle: the fill is drawn over it.
    bool fillSeen = false;
    // Indices come in threes, and the first vertex's colour stands for the whole triangle.
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const bool fill = vertices[static_cast<std::size_t>(indices[t])].color == view::ColorSymbol::kFill;
        EXPECT_FALSE(fillSeen && !fill) << "outline over the fill at triangle " << t / 3;
        fillSeen |= fill;
    }
    EXPECT_TRUE(fillSeen);
    // The largest distance from the origin along either axis. With a size of 50 the symbol may
    // reach 25, plus 0.01 for rounding; the lower bound of 17.5 rejects one drawn far too small.
    float reach = 0;
    for (const engine::Vertex& v : vertices)
        reach = std::max({reach, std::fabs(v.position.x), std::fabs(v.position.y)});
    EXPECT_LE(reach, 25.01f) << "size is the most it spans, outline included";
    EXPECT_GT(reach, 0.7f * 25);

    // A thin band of liquid across the middle: nothing is drawn outside it.
    symbol.clipPolygon = {{-100, -8}, {100, -8}, {100, 8}, {-100, 8}};
    // The vectors still hold the first drawing, so Build must replace their contents, not append.
    // The call with colour -1 below depends on the same rule: it has to leave the indices empty
    // after this one filled them.
    symbol.Build({}, vertices, indices);
    ASSERT_FALSE(indices.empty());
    for (const engine::Vertex& v : vertices) EXPECT_LE(std::fabs(v.position.y), 8.001f);

    symbol.colorId = -1;
    symbol.Build({}, vertices, indices);
    EXPECT_TRUE(indices.empty()) << "no colour, no symbol";
}

}  // namespace
