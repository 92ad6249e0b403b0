// Frames equal to the one on screen are found and not drawn again.
#include "engine/render/frame_recorder.h"

#include <gtest/gtest.h>

#include "fake_backend.h"

namespace {

using engine::FrameRecorder;
using engine::Vertex;

// Makes the same calls each time, with only the triangle's position and texture left open. Two
// calls with equal arguments therefore record equal frames.
void DrawFrame(FrameRecorder& frame, float x, const engine::Texture* texture) {
    frame.Begin();
    frame.Clear(engine::Color::Rgb(0));
    frame.SetClip(engine::Rect{0, 0, 100, 100});
    const Vertex v[3] = {{{x, 0}, {1, 1, 1, 1}, {0, 0}},
                         {{x + 10, 0}, {1, 1, 1, 1}, {1, 0}},
                         {{x, 10}, {1, 1, 1, 1}, {0, 1}}};
    // With no indices the three vertices form one triangle in the fake backend.
    frame.DrawTriangles(texture, v, {});
    frame.SetClip(std::nullopt);
}

TEST(FrameRecorder, OnlyAFrameThatDiffersFromTheShownOneIsReplayed) {
    engine::testing::FakeBackend screen;
    FrameRecorder frame(screen);
    // Four pixels of four bytes each need the 16 bytes given here.
    auto texture = screen.CreateTexture({2, 2, std::vector<std::uint8_t>(16, 255)});

    DrawFrame(frame, 5, texture.get());
    ASSERT_TRUE(frame.Changed()) << "nothing was shown yet";
    frame.Replay();
    ASSERT_EQ(screen.triangles.size(), 1u);
    EXPECT_EQ(screen.triangles[0].a.position.x, 5);
    EXPECT_EQ(screen.triangles[0].texture, texture.get());

    DrawFrame(frame, 5, texture.get());
    // The frame is not replayed after this, so the one with x = 5 remains the frame that the next
    // is compared with.
    EXPECT_FALSE(frame.Changed()) << "the same frame again";

    DrawFrame(frame, 6, texture.get());
    EXPECT_TRUE(frame.Changed()) << "a vertex moved";
    frame.Replay();
    // The replayed Clear emptied the fake's list, so index 0 is the new triangle and not the one
    // at x = 5.
    EXPECT_EQ(screen.triangles[0].a.position.x, 6);

    // A new texture (a text drawn again) may sit where the old one was.
    auto redrawn = screen.CreateTexture({2, 2, std::vector<std::uint8_t>(16, 0)});
    // The first texture is still held by this test, so the two pointers are sure to differ
    // although size and vertices are the same.
    DrawFrame(frame, 6, redrawn.get());
    EXPECT_TRUE(frame.Changed()) << "another texture";
    frame.Replay();

    DrawFrame(frame, 6, redrawn.get());
    EXPECT_FALSE(frame.Changed());
    // The recorded frame equals the shown one, so only Invalidate can turn the answer to true.
    frame.Invalidate();
    EXPECT_TRUE(frame.Changed()) << "the window lost what it showed";

    screen.width = 540;
    // This frame was recorded while the output was 1080 wide and the next is recorded at 540. The
    // draw calls are equal, so the size must be part of the comparison.
    frame.Replay();
    DrawFrame(frame, 6, redrawn.get());
    EXPECT_TRUE(frame.Changed()) << "the output changed size";
}

}  // namespace
