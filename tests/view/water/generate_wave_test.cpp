/*
 * Tests a water surface shaped by Perlin noise rather than by splashes. The component builds its
 * strip in its first frame, drawing a random seed from the scene, and then sets the surface
 * heights from the noise at the clock's real time. Tests therefore have to step once before they
 * read any points. Noise from 0 to 1 is mapped to the band between top minus the wave height and
 * top, while the floor stays put.
 */
#include "view/water/generate_wave.h"

#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/util/noise.h"
#include "tests/engine/scene_fixture.h"

namespace {

using engine::Vec2;
using view::Bound;
using view::GenerateWave;

constexpr float kTop = 3;
// Eight units wide, so the default 9 points stand one unit apart.
const Bound kBound{.top = kTop, .right = 4, .bottom = -5, .left = -4};

struct GenerateWaveTest : ::testing::Test, engine::testing::SceneFixture {
    GenerateWave& Make(float waveHeight, int quality = 9) {
        engine::Node& node = scene.Root().AddChild("wave");
        auto& wave = node.AddComponent<GenerateWave>(kBound, quality);
        // Setting this after the component is added is early enough, because no frame has run yet.
        wave.waveHeight = waveHeight;
        return wave;
    }

    static std::vector<float> Heights(const GenerateWave& wave) {
        std::vector<float> out;
        for (Vec2 p : wave.SurfacePoints()) out.push_back(p.y);
        return out;
    }
};

TEST_F(GenerateWaveTest, SetsUpInItsFirstFrameWithASeedFromTheScene) {
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    engine::log::AddSink(sink);
    const auto before = engine::log::MinSeverity();
    // The set-up message is only captured with the threshold lowered to debug. The old level is
    // restored and the sink removed before the test ends, as the sink writes to a local stream.
    engine::log::SetMinSeverity(engine::Severity::Debug);

    auto& wave = Make(1);
    EXPECT_FALSE(wave.IsSetUp());
    EXPECT_TRUE(wave.SurfacePoints().empty());
    Step();

    engine::log::SetMinSeverity(before);
    engine::log::RemoveSink(sink);
    EXPECT_NE(out.str().find("generate mesh"), std::string::npos);
    EXPECT_TRUE(wave.IsSetUp());
    EXPECT_EQ(wave.SurfacePoints().size(), 9u);
    // A second generator with the same seed repeats the first draw, which shows that the wave took
    // its seed from the scene's effects seed.
    engine::Random same(engine::Scene::EffectsSeed(0));  // the fixture's scene is seeded with 0
    EXPECT_FLOAT_EQ(wave.randomSeed, same.Range(0.0f, 100.0f));
    EXPECT_GE(wave.randomSeed, 0);
    EXPECT_LE(wave.randomSeed, 100);
}

TEST_F(GenerateWaveTest, SurfaceFollowsTheNoiseAtRealTime) {
    auto& wave = Make(0.8f);
    wave.scaleX = 0.3f;
    clock.SetTimeScale(0);  // game time stands still; the wave keeps moving
    Step(7);
    const auto t = static_cast<float>(clock.RealTime());
    for (Vec2 p : wave.SurfacePoints()) {
        const float noise = engine::PerlinNoise(t * 5 + p.x * 0.3f, t * 1 + wave.randomSeed);
        // With a noise value of 0.5 the height is 3 - 0.8 + 0.8 * 0.5 = 2.6.
        EXPECT_NEAR(p.y, kTop - 0.8f + 0.8f * noise, 1e-5) << p.x;
    }
    const auto before = Heights(wave);
    Step();
    EXPECT_NE(Heights(wave), before);
}

TEST_F(GenerateWaveTest, StaysBetweenTopMinusTheHeightAndTop) {
    auto& wave = Make(0.5f);
    // Without this flag a surface that stayed flat at the top would pass all the range checks.
    bool belowTop = false;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        for (Vec2 p : wave.SurfacePoints()) {
            EXPECT_GE(p.y, kTop - 0.5f);
            EXPECT_LE(p.y, kTop);
            belowTop = belowTop || p.y < kTop - 0.01f;
        }
        for (float x : {0.0f, 0.3f, 1.0f}) {
            EXPECT_LE(wave.HeightAt(x), 0);
            EXPECT_GE(wave.HeightAt(x), -0.5f);
        }
    }
    EXPECT_TRUE(belowTop);
}

TEST_F(GenerateWaveTest, HeightZeroIsFlatAtTopAndTheFloorStays) {
    engine::Node& node = scene.Root().AddChild("wave");
    auto& mesh = node.AddComponent<engine::Mesh>();
    auto& wave = node.AddComponent<GenerateWave>(kBound, 5);
    wave.waveHeight = 0;
    Step(20);
    for (Vec2 p : wave.SurfacePoints()) EXPECT_EQ(p.y, kTop);
    EXPECT_EQ(wave.HeightAt(0.4f), 0);
    ASSERT_EQ(mesh.vertices.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(mesh.vertices[i].position.y, -kTop) << i;
    // The floor at -5 appears at +5 in the mesh, whose y is flipped.
    for (std::size_t i = 5; i < 10; ++i) EXPECT_EQ(mesh.vertices[i].position.y, 5) << i;
    // Five columns make 4 quads of two triangles each: 4 * 6 = 24.
    EXPECT_EQ(mesh.indices.size(), 24u);
}

TEST_F(GenerateWaveTest, FewerThanTwoPointsDoNothing) {
    for (int quality : {1, 0, -2}) {
        auto& wave = Make(1, quality);
        Step(2);
        EXPECT_TRUE(wave.SurfacePoints().empty()) << quality;
        EXPECT_EQ(wave.HeightAt(0.5f), 0) << quality;
    }
}

}  // namespace
