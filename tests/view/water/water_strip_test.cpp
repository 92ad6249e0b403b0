/*
 * Follows water geometry from layout to drawing. Build must give a surface row, a floor row and
 * the triangles between them, WriteStripToMesh must carry these into a mesh, and SurfaceHeightAt
 * must read offsets from a surface row. Small hand-worked shapes keep each expected number easy to
 * check.
 */
#include "view/water/water_strip.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace {

using engine::Vec2;
using view::Bound;
using view::WaterStrip;

TEST(WaterStrip, SurfaceRowThenFloorRowWithTwoTrianglesPerColumn) {
    const WaterStrip strip = WaterStrip::Build(Bound{.top = 10, .right = 4, .bottom = -2, .left = -2}, 3);
    // Three points leave two columns, so the step in x is (4 - -2) / 2 = 3.
    const std::vector<Vec2> expected = {{-2, 10}, {1, 10}, {4, 10}, {-2, -2}, {1, -2}, {4, -2}};
    EXPECT_EQ(strip.vertices, expected);
    EXPECT_EQ(strip.indices, (std::vector<int>{3, 0, 4, 0, 1, 4, 4, 1, 5, 1, 2, 5}));
}

TEST(WaterStrip, FewerThanTwoPointsGiveAnEmptyStrip) {
    for (int count : {1, 0, -3}) {
        const WaterStrip strip = WaterStrip::Build(Bound{.top = 1, .right = 1}, count);
        EXPECT_TRUE(strip.vertices.empty()) << count;
        EXPECT_TRUE(strip.indices.empty()) << count;
    }
}

TEST(WaterStrip, HeightAtInterpolatesBetweenSurfacePoints) {
    // Offsets from top = 5: 0, -2, 1, 1 across four points.
    const std::vector<Vec2> surface = {{0, 5}, {1, 3}, {2, 6}, {3, 6}};
    struct Case {
        float x;
        float height;
    };
    // Here x is a fraction of the surface's width: 0.5 falls midway between offsets -2 and 1,
    // giving -0.5. Beyond either end the end point's offset holds, and NaN reads as 0.
    const Case cases[] = {
        {0, 0}, {1.0f / 3, -2}, {1.0f / 6, -1}, {0.5f, -0.5f}, {2.0f / 3, 1}, {1, 1}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(view::SurfaceHeightAt(surface, 5, c.x), c.height, 1e-5) << c.x;
    // One point makes no segment, so the answer is 0 and not 9 - 5 = 4.
    EXPECT_EQ(view::SurfaceHeightAt(std::vector<Vec2>{{0, 9}}, 5, 0.5f), 0);
    EXPECT_EQ(view::SurfaceHeightAt({}, 5, 0.5f), 0);
}

TEST(WaterStrip, MeshGetsTheStripMirroredIntoScreenSpace) {
    const WaterStrip strip = WaterStrip::Build(Bound{.top = 10, .right = 2, .bottom = 0, .left = 0}, 2);
    engine::Mesh mesh;
    mesh.vertices.resize(9);  // left over from before: replaced, not appended to
    view::WriteStripToMesh(strip.vertices, strip.indices, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Only y changes sign.
    const Vec2 positions[] = {{0, -10}, {2, -10}, {0, 0}, {2, 0}};
    const Vec2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[i].position, positions[i]) << i;
        EXPECT_EQ(mesh.vertices[i].uv, uvs[i]) << i;
    }
    EXPECT_EQ(mesh.indices, strip.indices);
}

}  // namespace
