/*
 * Tests a water strip whose surface points move as coupled springs above a fixed floor. A splash
 * sets the velocities of the points within its radius and restarts a timer; while the timer runs,
 * each frame moves the heights, updates the velocities and copies the strip to the node's mesh, if
 * there is one. When the time is up the surface stops where it is, and only a reset flattens it.
 * Velocities outlive a reset, so the order of splash, step and reset matters.
 */
#include "view/water/dynamic_water_2d.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "tests/engine/scene_fixture.h"

namespace {

using engine::Vec2;
using view::Bound;
using view::DynamicWater2D;

// Surface at y = 10 over a floor at 0, points one unit apart from x = 0.
constexpr float kTop = 10;

struct DynamicWaterTest : ::testing::Test, engine::testing::SceneFixture {
    // The right bound is quality - 1, which puts point i at x = i. Splash centres and radii in the
    // tests can then be read directly as point indexes.
    DynamicWater2D& Make(int quality, float splashAmount = 25, float radius = 1.5f) {
        engine::Node& node = scene.Root().AddChild("water");
        const Bound bound{.top = kTop, .right = static_cast<float>(quality - 1), .bottom = 0, .left = 0};
        return node.AddComponent<DynamicWater2D>(bound, quality, splashAmount, radius);
    }

    static std::vector<float> Heights(const DynamicWater2D& water) {
        std::vector<float> out;
        for (Vec2 p : water.SurfacePoints()) out.push_back(p.y);
        return out;
    }

    // Compares exactly, without a tolerance: a surface at rest has to hold the very value of the
    // top bound, not one that has nearly settled there.
    static bool IsFlat(const DynamicWater2D& water) {
        for (Vec2 p : water.SurfacePoints())
            if (p.y != kTop) return false;
        return true;
    }
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    // The sizes must match before the loop, which indexes both lists by the expected length.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " [" << i << "]";
}

TEST_F(DynamicWaterTest, CreationLaysOutTheStripAtRestAndFillsTheNodesMesh) {
    engine::Node& node = scene.Root().AddChild("water");
    auto& mesh = node.AddComponent<engine::Mesh>();
    auto& water = node.AddComponent<DynamicWater2D>(Bound{.top = 4, .right = 6, .bottom = -1, .left = 0}, 3, 1.0f,
                                                    1.0f);

    // Surface points come first, left to right, then the floor points in the same order. With n
    // points across, the floor point under surface point i is therefore i + n.
    const std::vector<Vec2> rest = {{0, 4}, {3, 4}, {6, 4}, {0, -1}, {3, -1}, {6, -1}};
    EXPECT_EQ(water.vertices, rest);
    // Only surface points have a velocity, so there are 3 for 6 vertices.
    EXPECT_EQ(water.velocities, std::vector<float>(3, 0.0f));
    EXPECT_EQ(water.SurfacePoints().size(), 3u);
    EXPECT_FALSE(water.IsRippling());
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // Mesh y points the other way, so the strip's (3, 4) becomes (3, -4).
    EXPECT_EQ(mesh.vertices[1].position, (Vec2{3, -4}));
    // Each pair of neighbouring columns gives two triangles. The first pair joins floor 3 and 4
    // with surface 0 and 1 as (3, 0, 4) and (0, 1, 4).
    EXPECT_EQ(mesh.indices, (std::vector<int>{3, 0, 4, 0, 1, 4, 4, 1, 5, 1, 2, 5}));

    // The mesh follows the surface every frame.
    water.Splash(3);
    Step();
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.y, -water.vertices[1].y);
    EXPECT_LT(water.vertices[1].y, 4);
}

TEST_F(DynamicWaterTest, MaterialAddsAMeshWhenTheNodeHasNone) {
    engine::Node& node = scene.Root().AddChild("water");
    const view::WaterMaterial material{.color = engine::Color::Rgb(0x3080ff), .sprite = "water.svg"};
    node.AddComponent<DynamicWater2D>(Bound{.top = 1, .right = 1}, 2, 1.0f, 1.0f, material);
    const auto* mesh = node.GetComponent<engine::Mesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->color, material.color);
    EXPECT_EQ(mesh->sprite, "water.svg");
    EXPECT_EQ(mesh->vertices.size(), 4u);

    // Without a material the strip is kept as data only.
    engine::Node& bare = scene.Root().AddChild("bare");
    bare.AddComponent<DynamicWater2D>(Bound{.top = 1, .right = 1}, 2, 1.0f, 1.0f);
    EXPECT_EQ(bare.GetComponent<engine::Mesh>(), nullptr);
}

TEST_F(DynamicWaterTest, SplashPushesThePointsInReachDownSoTheSurfaceDipsFirst) {
    auto& water = Make(5, 25, 1.5f);  // velocity -(25 * 0.04) = -1
    water.Splash(2);
    EXPECT_FLOAT_EQ(water.timer, 3);
    ExpectNear(water.velocities, {0, -1, -1, -1, 0}, "velocities");

    Step();
    for (int i = 1; i <= 3; ++i) EXPECT_LT(water.vertices[static_cast<std::size_t>(i)].y, kTop) << i;
    for (Vec2 p : water.SurfacePoints()) EXPECT_LE(p.y, kTop);
    // HeightAt() is relative to the rest level, so a dip reads as a negative number.
    EXPECT_LT(water.HeightAt(0.5f), 0);

    // Splash() is centred at x = 0.
    auto& other = Make(5, 25, 1.5f);
    other.Splash();
    ExpectNear(other.velocities, {-1, -1, 0, 0, 0}, "Splash()");
}

TEST_F(DynamicWaterTest, SplashUsesTheDistanceToTheSurfaceAtItsCentreNotItsY) {
    auto& water = Make(4);
    // This form takes the velocity as it is, without the 0.04 factor, and a positive one pushes
    // up. Points 0 and 2 are exactly 1 away and stay still.
    water.Splash({1, -500}, 2.0f, 1.0f);  // reaches x = 1 only: the distance is strict
    ExpectNear(water.velocities, {0, 2, 0, 0}, "velocities");
}

TEST_F(DynamicWaterTest, SplashOutOfReachStillRestartsTheRipple) {
    auto& water = Make(4);
    water.Splash(0);
    Step(120);  // 2 of the 3 seconds gone
    water.Splash({100, 0}, -5.0f, 1.0f);
    // Point 3 is 97 away from the centre, so no velocity is set, yet the timer is back at its full
    // length.
    EXPECT_FLOAT_EQ(water.timer, water.timeSplash);

    // Past the first splash's 3 seconds the surface still moves.
    Step(90);
    const auto before = Heights(water);
    Step();
    EXPECT_NE(Heights(water), before);
}

// Two frames worked by hand for three points with the default constants
// (spring 0.02, damping 0.1, spread 0.1), starting from velocity -1 at x = 0.
TEST_F(DynamicWaterTest, TwoStepsMatchTheHandWorkedNumbers) {
    auto& water = Make(3);
    water.Splash({0, 0}, -1.0f, 0.5f);

    Step();
    // Heights move by the velocity before the spring; neighbours see 9 vs 10.
    ExpectNear(Heights(water), {9, 10, 10}, "heights after 1");
    // Point 0 worked through: damping gives an acceleration of 0.1 * 1 = 0.1, so -1 becomes -0.9.
    // It is then 1 lower than its neighbour, and the spread moves 0.1 * 1 between them: -0.9 + 0.1
    // = -0.8 here and 0 - 0.1 = -0.1 at point 1.
    ExpectNear(water.velocities, {-0.8f, -0.1f, 0}, "velocities after 1");

    Step();
    ExpectNear(Heights(water), {8.2f, 9.9f, 10}, "heights after 2");
    // The spring uses the height before the move: 0.02 * (10 - 9) + 0.1 * 0.8 = 0.1, so point 0
    // goes from -0.8 to -0.7. The new heights differ by 9.9 - 8.2 = 1.7, which adds 0.17 and gives
    // -0.53. Point 1 gets -0.1 + 0.01 - 0.17 + 0.01 = -0.25.
    ExpectNear(water.velocities, {-0.53f, -0.25f, -0.01f}, "velocities after 2");
    ExpectNear(water.accelerations, {0.1f, 0.01f, 0}, "accelerations after 2");
    ExpectNear({water.leftDeltas[1], water.leftDeltas[2]}, {0.17f, 0.01f}, "left deltas after 2");
    ExpectNear({water.rightDeltas[0], water.rightDeltas[1]}, {-0.17f, -0.01f}, "right deltas after 2");
    EXPECT_NEAR(water.timer, 3 - 2.0 / 60, 1e-5);
    // The floor never moves.
    for (std::size_t i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(water.vertices[i].y, 0);
}

TEST_F(DynamicWaterTest, TheStepDoesNotScaleWithTheFrameDuration) {
    auto& water = Make(3);
    water.Splash({0, 0}, -1.0f, 0.5f);
    // One frame of half a second moves the surface exactly as far as one of 1/60 second; only the
    // timer counts real length.
    Step(1, 0.5);
    ExpectNear(Heights(water), {9, 10, 10}, "heights");
    EXPECT_NEAR(water.timer, 2.5, 1e-6);
}

TEST_F(DynamicWaterTest, SurfaceFreezesWhenTheTimeRunsOutEvenIfNotFlat) {
    auto& water = Make(5);
    // Has to be set before the splash, which copies it into the timer. Half a second is 30 frames,
    // so 32 steps run past the end.
    water.timeSplash = 0.5f;
    water.Splash(2);
    Step(32);
    EXPECT_FALSE(water.IsRippling());
    const auto frozen = Heights(water);
    EXPECT_GT(std::fabs(frozen[2] - kTop), 1e-3);

    Step(60);
    EXPECT_EQ(Heights(water), frozen);
}

TEST_F(DynamicWaterTest, ResetFlattensAndStopsButKeepsTheVelocitiesForTheNextSplash) {
    engine::Node& node = scene.Root().AddChild("water");
    auto& mesh = node.AddComponent<engine::Mesh>();
    auto& water = node.AddComponent<DynamicWater2D>(Bound{.top = kTop, .right = 4, .bottom = 0, .left = 0}, 5, 25.0f,
                                                    1.5f);
    water.Splash(2);
    Step(10);
    const auto kept = water.velocities;

    water.ResetMesh();
    EXPECT_EQ(water.timer, -1);
    EXPECT_TRUE(IsFlat(water));
    for (std::size_t i = 5; i < 10; ++i) EXPECT_FLOAT_EQ(water.vertices[i].y, 0);
    // Kept velocities do not move the flat surface while the timer is stopped, as the 30 steps
    // below confirm.
    EXPECT_EQ(water.velocities, kept);
    Step(30);
    EXPECT_TRUE(IsFlat(water));
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, -kTop);

    // A splash out of reach restarts the ripple with the kept velocities.
    water.Splash({100, 0}, -9.0f, 1.0f);
    Step();
    std::vector<float> expected;
    // Heights move by the velocity before the spring acts, so one step from flat lands on top plus
    // the kept velocity.
    for (float v : kept) expected.push_back(kTop + v);
    ExpectNear(Heights(water), expected, "heights");
}

TEST_F(DynamicWaterTest, BodyEnteringSetsTheRadiusToItsWidthAndItsVelocity) {
    auto& water = Make(5, 25, 0.5f);
    std::vector<Vec2> splashes;
    water.onBodySplash = [&](Vec2 at) { splashes.push_back(at); };

    water.OnBodyEnter(2, 1.5f, -50);  // -50 * 0.04 = -2 within 1.5 of x = 2
    ExpectNear(water.velocities, {0, -2, -2, -2, 0}, "velocities");
    EXPECT_FLOAT_EQ(water.radius, 1.5f);
    EXPECT_FLOAT_EQ(water.timer, 3);
    // The callback receives the point on the surface above the body's x.
    EXPECT_EQ(splashes, (std::vector<Vec2>{{2, kTop}}));

    // Later splashes use the body's width.
    water.Splash(0);
    // A splash replaces velocities and does not add to them: point 1 goes from -2 to -1, while
    // points 2 and 3, out of reach of x = 0, keep -2.
    ExpectNear(water.velocities, {-1, -1, -2, -2, 0}, "after Splash(0)");
}

TEST_F(DynamicWaterTest, FewerThanTwoPointsMoveNothing) {
    // A strip needs two columns to form a triangle. Below that, even a negative count, every call
    // must leave the strip and the mesh empty.
    for (int quality : {1, 0, -4}) {
        engine::Node& node = scene.Root().AddChild("water");
        node.AddComponent<engine::Mesh>();
        auto& water = node.AddComponent<DynamicWater2D>(Bound{.top = 1, .right = 2}, quality, 25.0f, 10.0f);
        water.Splash(0);
        water.OnBodyEnter(0, 5, -10);
        Step(3);
        water.ResetMesh();
        EXPECT_TRUE(water.vertices.empty()) << quality;
        EXPECT_TRUE(water.SurfacePoints().empty()) << quality;
        EXPECT_EQ(water.HeightAt(0.5f), 0) << quality;
        EXPECT_TRUE(node.GetComponent<engine::Mesh>()->vertices.empty()) << quality;
    }
}

TEST_F(DynamicWaterTest, AnInstantiatedCopyStartsAtRestWithItsOwnStrip) {
    auto& water = Make(3);
    water.Splash(0);
    Step(5);
    // The source is still rippling here, so the copy must rebuild its strip and not take over the
    // moved points.
    engine::Node& copy = water.GetNode().Instantiate(scene.Root());
    auto* twin = copy.GetComponent<DynamicWater2D>();
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(IsFlat(*twin));
    EXPECT_EQ(twin->velocities, std::vector<float>(3, 0.0f));
}

}  // namespace
