/*
 * Checks polygon clipping, scene rendering and rich text parsing against results worked out by
 * hand. The clipping tests call the geometry functions directly and compare areas. The rendering
 * tests build a small node tree, draw it once into a fake backend that records triangles, and then
 * look at their total area, positions and clip rectangles. Triangle indices in those checks rely
 * on draw order: a parent's image comes before those of its children, and a plain image gives two
 * triangles.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/masks.h"
#include "engine/render/mesh.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/resources.h"
#include "engine/render/rich_text.h"
#include "engine/render/scene_renderer.h"
#include "fake_backend.h"
#include "scene_fixture.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vertex;
using engine::testing::FakeBackend;
using engine::testing::SceneFixture;

// Halves the doubled area and drops its sign, so the result is the same for either winding.
float Area(const std::vector<Vec2>& p) { return std::fabs(engine::SignedArea2(p)) / 2; }

// Each subject is cut by the same square listed in both directions, and both cuts must leave the
// same area.
TEST(PolygonClip, CutsShapesToAConvexPolygonOfEitherWinding) {
    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Vec2> reversed(square.rbegin(), square.rend());
    struct Case {
        const char* name;
        std::vector<Vec2> subject;
        float area;
    };
    // The square spans 0 to 10 on both axes. The half overlap keeps x from 5 to 10 over the full
    // height, which is 50; the covering triangle is still 90 wide at y = 10, so the whole square
    // of 100 remains. Sharing only the edge x = 10 must count as no area.
    const Case cases[] = {
        {"inside", {{2, 2}, {4, 2}, {4, 4}}, 2},
        {"overlapping half", {{5, -5}, {15, -5}, {15, 15}, {5, 15}}, 50},
        {"covering", {{-100, -100}, {100, -100}, {0, 100}}, 100},
        {"outside", {{20, 20}, {30, 20}, {25, 30}}, 0},
        {"touching an edge only", {{10, 0}, {20, 0}, {15, 10}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Area(engine::ClipPolygon(std::span<const Vec2>(c.subject), square)), c.area, 1e-3);
        EXPECT_NEAR(Area(engine::ClipPolygon(std::span<const Vec2>(c.subject), reversed)), c.area, 1e-3);
    }
}

TEST(PolygonClip, InterpolatesColourAndUvAlongTheCut) {
    // Red and u both rise from 0 to 1 as x goes from 0 to 10, so every point must satisfy value =
    // x / 10, including the new ones at x = 5.
    const std::vector<Vertex> quad{{{0, 0}, {0, 0, 0, 1}, {0, 0}},
                                   {{10, 0}, {1, 1, 1, 1}, {1, 0}},
                                   {{10, 10}, {1, 1, 1, 1}, {1, 1}},
                                   {{0, 10}, {0, 0, 0, 1}, {0, 1}}};
    // Reaches one unit past the quad above and below, so only the edge at x = 5 really cuts it.
    // Two old corners and two new ones remain.
    const std::vector<Vec2> leftHalf{{0, -1}, {5, -1}, {5, 11}, {0, 11}};
    const auto cut = engine::ClipPolygon(std::span<const Vertex>(quad), leftHalf);
    ASSERT_EQ(cut.size(), 4u);
    for (const auto& v : cut) {
        EXPECT_LE(v.position.x, 5.0001f);
        EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-5);
        EXPECT_NEAR(v.color.r, v.position.x / 10, 1e-5);
    }
}

TEST(PolygonClip, ClipTrianglesSkipsBadIndicesAndKeepsArea) {
    const std::vector<Vertex> v{{{0, 0}, {}, {}}, {{20, 0}, {}, {}}, {{20, 20}, {}, {}}, {{0, 20}, {}, {}}};
    // The first two triangles make up the 20 by 20 square. The third uses index 7 although there
    // are only four vertices, so it must be dropped without being read.
    const std::vector<int> indices{0, 1, 2, 0, 2, 3, 0, 7, 2};
    const std::vector<Vec2> clip{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    std::vector<Vertex> out;
    std::vector<int> outIndices;
    engine::ClipTriangles(v, indices, clip, out, outIndices);
    // Half the cross product of two sides is a triangle's area. The sum must equal the 10 by 10
    // clip square, so gaps or overlaps between the pieces would show.
    float area = 0;
    for (std::size_t i = 0; i + 2 < outIndices.size(); i += 3)
        area += std::fabs(engine::Cross(out[outIndices[i + 1]].position - out[outIndices[i]].position,
                                        out[outIndices[i + 2]].position - out[outIndices[i]].position)) /
                2;
    EXPECT_NEAR(area, 100, 1e-3);
}

// The backend is declared before the resources because they are constructed with a reference to
// it; members are built in this order and destroyed in reverse.
struct RenderFixture : ::testing::Test, SceneFixture {
    FakeBackend backend;
    engine::Resources resources{backend, FIZZWELL_ASSETS_DIR};
    engine::SceneRenderer renderer;

    // With anchors and pivot at zero, pos is the offset of the box's top-left corner from that of
    // its parent, which keeps the expected numbers below simple.
    Node& Box(Node& parent, const char* name, Vec2 pos, Vec2 size) {
        Node& n = parent.AddChild(name);
        n.transform.anchorMin = n.transform.anchorMax = {0, 0};
        n.transform.pivot = {0, 0};
        n.transform.anchoredPosition = pos;
        n.transform.sizeDelta = size;
        return n;
    }
    void Draw() {
        // Drops the triangles of an earlier call, so the checks see a single frame even when a
        // test draws in a loop.
        backend.triangles.clear();
        renderer.Render(scene, backend, resources);
    }
};

// The smaller of 540 / 1080 = 0.5 and 1200 / 1920 = 0.625 wins, so the canvas becomes 540 by 960.
// The 240 rows left over are split evenly, which puts the top edge at 120.
TEST_F(RenderFixture, TheCanvasIsLetterboxedIntoTheOutput) {
    backend.width = 540;
    backend.height = 1200;  // taller than 9:16: bars above and below
    Box(scene.Root(), "full", {0, 0}, {1080, 1920}).AddComponent<engine::Image>(Color{});
    Draw();
    ASSERT_EQ(backend.triangles.size(), 2u);
    EXPECT_NEAR(backend.Area(), 540 * 960, 1);
    EXPECT_NEAR(backend.triangles[0].a.position.y, 120, 1e-3);
}

TEST_F(RenderFixture, FillAmountsShowTheRightShareForEveryMethod) {
    Node& n = Box(scene.Root(), "ring", {100, 100}, {200, 100});
    auto& image = n.AddComponent<engine::Image>(Color{});
    for (auto method : {engine::FillMethod::Horizontal, engine::FillMethod::Vertical, engine::FillMethod::Radial360}) {
        for (float fill : {1.0f, 0.9f, 0.5f, 0.25f, 0.0f}) {
            image.fillMethod = method;
            image.fillAmount = fill;
            Draw();
            // In a box of 200 by 100, equal angles do not cover equal areas, so partial radial
            // fills other than the quarter are only required to draw something. Fills of 0 and 1
            // go through the exact check in the other branch.
            if (method == engine::FillMethod::Radial360 && fill > 0 && fill < 1) {
                // A fan from the centre: a quarter turn from twelve o'clock
                // covers the top-right quarter exactly.
                if (fill == 0.25f) {
                    EXPECT_NEAR(backend.Area(), 5000, 1);
                }
                EXPECT_GT(backend.Area(), 0) << fill;
            } else {
                EXPECT_NEAR(backend.Area(), 20000 * fill, 1) << static_cast<int>(method) << " " << fill;
            }
        }
    }
}

TEST_F(RenderFixture, AConvexMaskCutsItsDescendantsButNotItself) {
    Node& tube = Box(scene.Root(), "tube", {0, 0}, {100, 100});
    tube.AddComponent<engine::Image>(Color{});
    tube.AddComponent<engine::ConvexMask>().polygon = {{0, 0}, {100, 0}, {0, 100}};  // a right triangle
    // Spans -50 to 350 on both axes, so it covers the mask completely and is cut down to the
    // triangle.
    Node& liquid = Box(tube, "liquid", {-50, -50}, {400, 400});
    auto& mesh = liquid.AddComponent<engine::Mesh>();
    mesh.AddQuad({0, 0}, {400, 400}, Color{});
    Draw();
    // The tube's own image stays whole at 10000, and the liquid adds the triangle's 100 * 100 / 2
    // = 5000.
    EXPECT_NEAR(backend.Area(), 100 * 100 + 5000, 1);
}

TEST_F(RenderFixture, ASecondCameraPlacesAndScalesItsSubtree) {
    Node& field = scene.Root().AddChild("field");
    field.transform.Stretch();
    auto& camera = field.AddComponent<engine::Camera>();
    camera.center = {540, 960};
    camera.zoom = 0.5f;
    camera.viewport = {0, 0, 1080, 960};  // the top half of the screen
    // The box is centred on (540, 960), the point the camera looks at, so it must land in the
    // middle of the viewport at (540, 480). Half of its scaled size of 100 back from there gives
    // the corner (490, 430).
    Node& box = Box(field, "box", {440, 860}, {200, 200});
    box.AddComponent<engine::Image>(Color{}).raycastTarget = true;
    Draw();
    ASSERT_EQ(backend.triangles.size(), 2u);
    // 200 units at half zoom, centred in the top half.
    EXPECT_NEAR(backend.Area(), 100 * 100, 1);
    EXPECT_NEAR(backend.triangles[0].a.position.x, 490, 1e-3);
    EXPECT_NEAR(backend.triangles[0].a.position.y, 430, 1e-3);
    ASSERT_TRUE(backend.triangles[0].clip);
    EXPECT_NEAR(backend.triangles[0].clip->h, 960, 1e-3);
}

// The outer clip covers 100 to 400 on both axes and the inner one 300 to 600, so the content keeps
// only their overlap, 300 to 400.
TEST_F(RenderFixture, RectClipsNestAndOnlyAffectDescendants) {
    Node& outer = Box(scene.Root(), "outer", {100, 100}, {300, 300});
    outer.AddComponent<engine::RectClip>();
    outer.AddComponent<engine::Image>(Color{});
    Node& inner = Box(outer, "inner", {200, 200}, {300, 300});
    inner.AddComponent<engine::RectClip>();
    inner.AddComponent<engine::Image>(Color{});
    Box(inner, "content", {0, 0}, {50, 50}).AddComponent<engine::Image>(Color{});
    Draw();
    ASSERT_EQ(backend.triangles.size(), 6u);
    // The outer image is not cut by its own clip: it has either no clip or one as wide as the
    // canvas.
    EXPECT_FALSE(backend.triangles[0].clip && backend.triangles[0].clip->w < 1080);
    // Triangle 2 starts the inner image, which is limited by the outer clip but not by its own.
    EXPECT_EQ(backend.triangles[2].clip, (engine::Rect{100, 100, 300, 300}));
    EXPECT_EQ(backend.triangles[4].clip, (engine::Rect{300, 300, 100, 100}));
}

// A sprite becomes a run of its own with empty text, and the closing colour tag returns to white.
// The unknown <b> and the lone < stay in the text as written.
TEST(RichText, SplitsLinesAndStylesAndKeepsUnknownTagsAsText) {
    const Color white{}, red = Color::Rgb(0xff0000);
    const auto lines = engine::ParseRichText(
        "Buy <size=30>now</size>\n<color=#ff0000>for <sprite name=coin>5</color> <b>x<y", 20, white);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (engine::TextLine{{"Buy ", 20, white, {}}, {"now", 30, white, {}}}));
    EXPECT_EQ(lines[1],
              (engine::TextLine{
                  {"for ", 20, red, {}}, {"", 20, red, "coin"}, {"5", 20, red, {}}, {" <b>x<y", 20, white, {}}}));
    // Two more digits after the colour set the alpha: 0x80 is 128 of 255. A closing tag with
    // nothing left to close and a negative size are kept as text.
    const auto alpha = engine::ParseRichText("<color=#00ff0080>a</color></color><size=-3>b", 10, white);
    ASSERT_EQ(alpha[0].size(), 2u);
    EXPECT_NEAR(alpha[0][0].color.a, 128.0f / 255, 1e-4);
    EXPECT_EQ(alpha[0][1].text, "</color><size=-3>b");
}

}  // namespace
