/*
 * Drives the tube's colour shuffle frame by frame and checks both its data and what its layers
 * show. The colour list changes inside the call itself, while the shake runs on over later frames,
 * reports through the sound and end callbacks and then returns the tube to idle. The tests cover
 * animation versions 0 to 3, contents with no other colour to bring to the bottom, and contents
 * replaced midway.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/view/tube/tube_fixture.h"

namespace view::testing {
namespace {

using TubeShuffle = TubeFixture;

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(TubeShuffle, EveryShakeEndsWithANewBottomAndTheTubeBackInPlace) {
    for (int version = 0; version <= 3; ++version) {
        SCOPED_TRACE(version);
        Switches().shuffleAnimVer = version;
        Tube& tube = Make({1, 1, 2, 0}, 4, {121.6f, 240});
        std::vector<bool> sound;
        int ends = 0;
        tube.shakeSound = [&](bool on) { sound.push_back(on); };
        tube.onShuffleEnd = [&](Tube&) { ++ends; };
        const engine::Vec2 rest = tube.GetNode().WorldPosition();
        for (int round = 0; round < 8; ++round) {
            const std::vector<int> before = tube.ListColorId();
            tube.stateTube = StateTube::Shuffle;
            ASSERT_TRUE(tube.ShuffleRandomColor(0.5f));
            // No frame has run since the call, so the data is already reordered here: another
            // colour at index 0, with the same colours in total.
            EXPECT_NE(tube.ListColorId().front(), before.front());
            EXPECT_EQ(Sorted(tube.ListColorId()), Sorted(before));
            EXPECT_EQ(tube.ColorLiquidInComing(), tube.TopLiquidColorId());
            Frames(10);
            EXPECT_EQ(tube.stateTube, StateTube::Shuffle);
            Seconds(0.5);
            EXPECT_EQ(tube.stateTube, StateTube::Idle);
            // What shows is the new order.
            const std::vector<int> now = tube.ListColorId();
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_EQ(tube.Layer(slot)->colorId, now[static_cast<std::size_t>(slot)]) << slot;
        }
        EXPECT_EQ(ends, 8);
        // Two calls a round over eight rounds make 16, and the last one must switch the sound off.
        EXPECT_EQ(sound.size(), 16u);
        EXPECT_FALSE(sound.back());
        const engine::RectTransform& t = tube.GetNode().transform;
        EXPECT_EQ(t.rotation, 0);
        EXPECT_EQ(t.pivot, Tube::DEFAULT_PIVOT);
        // Compared after all eight rounds, so that small offsets left by single shakes can add up
        // and show.
        EXPECT_NEAR(tube.GetNode().WorldPosition().x, rest.x, 1e-3);
        EXPECT_NEAR(tube.GetNode().WorldPosition().y, rest.y, 1e-3);
    }
}

TEST_F(TubeShuffle, ATubeOfOneColourIsNotShuffled) {
    for (const std::vector<int>& colors : {std::vector<int>{}, std::vector<int>{3, 3}}) {
        Tube& tube = Make(colors);
        tube.stateTube = StateTube::Shuffle;
        EXPECT_FALSE(tube.ShuffleRandomColor(1.5f));
        EXPECT_EQ(tube.stateTube, StateTube::Idle);
        EXPECT_EQ(tube.GetTubeData().colors, colors);
    }
}

// Setting the tube up (an undo, a new level) during the flicker stops it;
// the flicker must not paint the old order over the new colours.
TEST_F(TubeShuffle, ASetUpDuringTheShuffleWins) {
    Tube& tube = Make({1, 2, 2});
    int ends = 0;
    tube.onShuffleEnd = [&](Tube&) { ++ends; };
    ASSERT_TRUE(tube.ShuffleRandomColor(1.5f));
    Frames(20);
    // The list {4, 5} puts 5 in layer 0 and 4 in layer 1. The end callback fires within this call,
    // not when the 1.5 seconds are over.
    tube.SetUndoData({0, {4, 5}});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(tube.stateTube, StateTube::Idle);
    Seconds(2);
    EXPECT_EQ(tube.Layer(0)->colorId, 5);
    EXPECT_EQ(tube.Layer(1)->colorId, 4);
    EXPECT_EQ(tube.GetNode().transform.rotation, 0);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace view::testing
