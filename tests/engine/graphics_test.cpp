/*
 * Tests sprites, text and particles by rendering a small scene into FakeBackend and measuring the
 * triangles it kept. Resources makes its textures through the same backend, so their sizes can be
 * checked as well. Changing the backend's width and height changes the scale at which the scene is
 * drawn. The tree dump is tested on bare nodes without any rendering.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/render/particle_emitter.h"
#include "engine/render/resources.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/tree_dump.h"
#include "fake_backend.h"
#include "scene_fixture.h"

namespace {

using engine::Color;
using engine::Node;
using engine::testing::FakeBackend;
using engine::testing::SceneFixture;

struct GraphicsFixture : ::testing::Test, SceneFixture {
    FakeBackend backend;
    // Built from backend, which therefore has to stay declared above it.
    engine::Resources resources{backend, FIZZWELL_ASSETS_DIR};
    engine::SceneRenderer renderer;
};

TEST_F(GraphicsFixture, SvgSpritesAreRasterisedAtTheDrawnSizeInSteps) {
    auto small = resources.Sprite("engine/sprites/coin.svg", 50, 50);
    auto large = resources.Sprite("engine/sprites/coin.svg", 300, 300);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->Width(), 52);                                          // rounded up to a step of 4
    EXPECT_EQ(large->Width(), 320);                                         // and of 32 past 256
    // Both 49 and 51 round up to 52, so the very same texture must come back. Without steps, a
    // sprite that slowly grows would be rasterised anew for each pixel of size.
    EXPECT_EQ(resources.Sprite("engine/sprites/coin.svg", 49, 51), small);  // the same step is cached
    // A missing file gives a null pointer, so callers must check before using the sprite.
    EXPECT_EQ(resources.Sprite("engine/sprites/nothing.svg", 10, 10), nullptr);
    EXPECT_EQ(resources.SpritePathForName("coin"), "engine/sprites/coin.svg");
}

TEST_F(GraphicsFixture, TextIsRasterisedAtThePixelSizeItShowsAt) {
    ASSERT_FALSE(resources.FontFile().empty()) << "a font package is missing";
    backend.width = 540;
    backend.height = 960;  // half the reference canvas
    Node& label = scene.Root().AddChild("label");
    // Centre-anchored by default: in the middle of the canvas.
    label.transform.sizeDelta = {800, 200};
    label.AddComponent<engine::Text>("Coins <sprite name=coin> <size=96>42</size>", 48, Color{});
    renderer.Render(scene, backend, resources);
    // Runs of text and the coin sprite, each a texture of its own.
    std::set<const engine::Texture*> textures;
    // Start values far outside the screen, so the first triangle replaces both.
    float left = 1e9f, right = -1e9f;
    for (const auto& t : backend.triangles) {
        textures.insert(t.texture);
        left = std::min(left, t.a.position.x);
        right = std::max(right, t.b.position.x);
    }
    EXPECT_GE(textures.size(), 3u);
    EXPECT_EQ(textures.count(nullptr), 0u);
    // Centred in its rectangle (270 px wide on screen once scaled by 0.5).
    EXPECT_NEAR((left + right) / 2, 270, 3);
    // The big run was rendered at 96 * 0.5 pixels: taller than the small one.
    float tallest = 0;
    for (const auto& t : textures) tallest = std::max(tallest, static_cast<float>(t->Height()));
    // The large run is 96 * 0.5 = 48 pixels and the small one 24. The range leaves room for the
    // font's line height, yet a texture of the small size falls below it.
    EXPECT_GE(tallest, 44);
    EXPECT_LE(tallest, 70);
}

TEST_F(GraphicsFixture, WrappedTextBreaksBetweenWordsToFitItsWidth) {
    ASSERT_FALSE(resources.FontFile().empty()) << "a font package is missing";
    Node& label = scene.Root().AddChild("label");
    label.transform.sizeDelta = {400, 600};
    auto& text = label.AddComponent<engine::Text>("the quick brown fox jumps over the lazy dog again", 48, Color{});
    // Renders the scene again and returns the number of text rows and the widest reach. The list
    // is cleared first so that triangles of the previous call are not counted.
    auto rows = [&] {
        backend.triangles.clear();
        renderer.Render(scene, backend, resources);
        std::set<int> tops;
        float widest = 0;
        for (const auto& t : backend.triangles) {
            // Heights are grouped in steps of ten pixels so that small differences within a row do
            // not count as rows: 198 and 203 both become 20.
            tops.insert(static_cast<int>(std::lround(t.a.position.y / 10)));
            // Taking off the label's centre and adding half its width of 400 gives the distance
            // from its left edge.
            widest = std::max(widest, t.c.position.x - label.WorldPosition().x + 200);
        }
        return std::make_pair(tops.size(), widest);
    };
    EXPECT_EQ(rows().first, 1u);
    text.wrap = true;
    const auto [count, widest] = rows();
    EXPECT_GE(count, 3u);
    EXPECT_LE(widest, 400 + 16);  // glyph overhang and an invisible trailing space
}

TEST_F(GraphicsFixture, ParticlesSpawnAtTheirRateLiveTheirLifeAndStayUnderTheCap) {
    Node& n = scene.Root().AddChild("sparks");
    auto& e = n.AddComponent<engine::ParticleEmitter>();
    e.rate = 30;
    // Equal limits give each particle the same life, so the count is exact: 30 a second for 0.5 s
    // makes 15.
    e.lifeMin = e.lifeMax = 0.5f;
    Step(30);  // half a second
    EXPECT_NEAR(static_cast<double>(e.Particles().size()), 15, 1);
    e.emitting = false;
    // Half a second is 30 steps; one more takes even the youngest particle past its life.
    Step(31);
    EXPECT_TRUE(e.Particles().empty());
    e.maxParticles = 10;
    e.Burst(50);
    EXPECT_EQ(e.Particles().size(), 10u);
    renderer.Render(scene, backend, resources);
    // Each particle is a quad of two triangles, so 10 particles make 20.
    EXPECT_EQ(backend.triangles.size(), 20u);
}

TEST(TreeDump, ListsNamesAndActiveFlagsInOrder) {
    Node root("Root");
    // AddChild returns the new node, so A1 becomes a child of A and not of the root.
    root.AddChild("A").AddChild("A1");
    root.AddChild("B").SetActive(false);
    // Parsing the expected text makes its spacing irrelevant, while the order within the children
    // arrays still counts.
    EXPECT_EQ(engine::DumpTree(root), engine::Json::parse(R"({"name":"Root","active":true,"children":[
                {"name":"A","active":true,"children":[{"name":"A1","active":true,"children":[]}]},
                {"name":"B","active":false,"children":[]}]})"));
}

}  // namespace
