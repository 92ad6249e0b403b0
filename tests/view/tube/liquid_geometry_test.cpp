/*
 * Checks the shape of the liquid in a tilted tube. The tube's inner outline is cut along a line
 * that is level on screen, and the result is compared with the mesh a layer builds, once that is
 * cut by its clip polygon. Further tests feed a made-up wave to a layer to see its top edge move,
 * and cut a plain box to find where a level meets the walls. Tilt, level and texture have to be
 * set before the liquids are refreshed, as the mesh is read after that.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/polygon_clip.h"
#include "tests/view/tube/tube_fixture.h"
#include "view/tube/liquid_geometry.h"

namespace view::testing {
namespace {

// Inside (or on the edge of) a clockwise convex polygon.
bool Inside(const std::vector<engine::Vec2>& shape, engine::Vec2 p) {
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const engine::Vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
        // The cross product is the edge's length times p's distance from it, negative on the outer
        // side, so 1e-2 on an edge of 92 forgives about 0.0001 units.
        if (engine::Cross(b - a, p - a) < -1e-2f) return false;
    }
    return true;
}

float Area(const std::vector<engine::Vec2>& polygon) { return std::fabs(engine::SignedArea2(polygon)) / 2; }

using LiquidGeometry = TubeFixture;

// Tilted any way, the liquid fills the tube's inside below a line
// that is level on screen.
TEST_F(LiquidGeometry, ATiltedLayerStaysInsideAndLevelOnScreen) {
    Tube& tube = Make({1, 2});
    const std::vector<engine::Vec2>& shape = tube.InnerShape();
    // The top of the second of four layers, each 100 high: 212.5 - 2 * 100 = 12.5. It is the level
    // of slot 1, whose mesh is checked below.
    const engine::Vec2 level{0, 12.5f};
    for (const float tilt : {-75.0f, -30.0f, 0.0f, 20.0f, 60.0f, 110.0f}) {
        SCOPED_TRACE(tilt);
        tube.GetNode().transform.rotation = tilt;
        const engine::Affine toWorld = tube.liquidParent->WorldMatrix();
        const LevelFrame frame = ScreenLevelFrame(toWorld);
        const std::vector<engine::Vec2> liquid = LiquidBelowLevel(shape, level, frame);
        ASSERT_GE(liquid.size(), 3u);
        const float levelY = toWorld.Apply(level).y;
        int onLevel = 0;
        for (const engine::Vec2 p : liquid) {
            EXPECT_TRUE(Inside(shape, p)) << p.x << "," << p.y;
            const float y = toWorld.Apply(p).y;
            // y grows downwards, so liquid under the surface has the larger y.
            EXPECT_GE(y, levelY - 1e-2f);
            onLevel += std::fabs(y - levelY) < 1e-2f;
        }
        EXPECT_EQ(onLevel, 2) << "the surface is one straight level edge";

        // The layer's mesh, once cut by its clip polygon, covers the same
        // liquid (a flat surface adds nothing).
        LiquidLayer& layer = *tube.Layer(1);
        layer.SetLevelPoint(level);
        layer.texture = WaterTexture::None;
        tube.RefreshLiquids();
        const engine::Mesh& mesh = *layer.GetMesh();
        std::vector<engine::Vertex> cut;
        std::vector<int> cutIndices;
        engine::ClipTriangles(mesh.vertices, mesh.indices, mesh.clipPolygon, cut, cutIndices);
        float meshArea = 0;
        for (std::size_t i = 0; i + 2 < cutIndices.size(); i += 3) {
            // Mesh positions are relative to the level point; adding it back puts them in the same
            // space as the inner shape.
            const engine::Vec2 a = cut[static_cast<std::size_t>(cutIndices[i])].position + level;
            const engine::Vec2 b = cut[static_cast<std::size_t>(cutIndices[i + 1])].position + level;
            const engine::Vec2 c = cut[static_cast<std::size_t>(cutIndices[i + 2])].position + level;
            meshArea += Area({a, b, c});
            for (const engine::Vec2 p : {a, b, c}) {
                EXPECT_TRUE(Inside(shape, p));
                EXPECT_GE(toWorld.Apply(p).y, levelY - 1e-2f);
            }
        }
        EXPECT_NEAR(meshArea, Area(liquid), Area(liquid) * 1e-3f);
    }
}

// The surface rides on the level: up where the simulator is high, read the
// other way round for a pour over the left lip.
TEST_F(LiquidGeometry, TheSurfaceBendsTheTopEdge) {
    Tube& tube = Make({1});
    // The wave's x runs from 0 at the left wall to 1 at the right, so it gives 0 and 0.5 there.
    tube.waterIdle = [](float x) { return x * 0.5f; };  // low on the left, high on the right
    tube.surfaceRise = 40;
    LiquidLayer& layer = *tube.Layer(0);
    layer.texture = WaterTexture::Idle;
    // Refreshes first so that a change to the layer shows, then takes the height of the nearest
    // surface vertex, looking at even indices only.
    const auto topAt = [&](float x) {
        tube.RefreshLiquids();
        const engine::Mesh& mesh = *layer.GetMesh();
        float best = 1e9f, y = 0;
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 2)
            if (std::fabs(mesh.vertices[i].position.x - x) < best) {
                best = std::fabs(mesh.vertices[i].position.x - x);
                y = mesh.vertices[i].position.y;
            }
        return y;
    };
    EXPECT_NEAR(topAt(-46), 0, 1e-3);
    EXPECT_NEAR(topAt(46), -20, 1e-3) << "up on screen by half a unit of 40";
    layer.mirrored = true;
    EXPECT_NEAR(topAt(-46), -20, 1e-3);
    EXPECT_NEAR(topAt(46), 0, 1e-3);
}

TEST(LevelChord, FindsTheCrossingOfAnyLevel) {
    const std::vector<engine::Vec2> box{{-46, -200}, {46, -200}, {46, 200}, {-46, 200}};
    const auto flat = LevelChord(box, {10, 0}, LevelFrame{});
    ASSERT_TRUE(flat);
    // The ends are measured from the level point: walls at -46 and 46 seen from x = 10 are -56 and
    // 36.
    EXPECT_NEAR(flat->first, -56, 1e-3);
    EXPECT_NEAR(flat->second, 36, 1e-3);
    const float s = std::sqrt(0.5f);
    const auto diagonal = LevelChord(box, {0, 0}, LevelFrame{{s, s}, {-s, s}});
    ASSERT_TRUE(diagonal);
    // At 45 degrees the line runs from wall to wall of the 92 wide box, 92 * 1.414 = 130.1 long,
    // without reaching the top or bottom.
    EXPECT_NEAR(diagonal->second - diagonal->first, 2 * 46 * std::sqrt(2.0f), 1e-2);
    // Above the top edge at -200 the level crosses nothing, and below the bottom at 200 no room is
    // left under it for liquid.
    EXPECT_FALSE(LevelChord(box, {0, -300}, LevelFrame{}));
    EXPECT_TRUE(LiquidBelowLevel(box, {0, 250}, LevelFrame{}).empty());
}

}  // namespace
}  // namespace view::testing
