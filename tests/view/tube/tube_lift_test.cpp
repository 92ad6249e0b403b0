/*
 * Checks that lifting a tube and putting it back exclude each other: while one runs, further calls
 * are dropped and their end actions do not run. Animated moves need frames to be stepped before
 * their results are read.
 */
#include <gtest/gtest.h>

#include "tests/view/tube/tube_fixture.h"

namespace view::testing {
namespace {

using TubeLift = TubeFixture;

TEST_F(TubeLift, ALiftAndAReturnShareOneLock) {
    Tube& other = Make({2});
    Tube& tube = Make({1}, 4, {-200, 240});
    // The tube made second is already the last sibling, so the other is moved in front of it;
    // otherwise the order check below would prove nothing.
    other.GetNode().SetAsLastSibling();
    int lifted = 0, returned = 0;
    tube.AnimChooseTube([&] { ++lifted; });
    EXPECT_TRUE(tube.IsLockTubeWhenReturn());
    EXPECT_EQ(tube.GetNode().SiblingIndex(), static_cast<int>(field->ChildCount()) - 1) << "drawn over the others";
    Frames(3);
    tube.AnimChooseTube([&] { ++lifted; });
    tube.ReturnTube(false, [&] { ++returned; });
    tube.ReturnTube(true, [&] { ++returned; });
    Seconds(0.5);
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(returned, 0);
    EXPECT_FALSE(tube.IsLockTubeWhenReturn());
    // y grows downwards, so a lift subtracts its height.
    EXPECT_FLOAT_EQ(tube.GetNode().transform.anchoredPosition.y, 240 - Tube::kLiftHeight);
    EXPECT_FLOAT_EQ(tube.GetNode().transform.anchoredPosition.x, -200);

    tube.ReturnTube(false, [&] { ++returned; });
    tube.AnimChooseTube([&] { ++lifted; });  // ignored while it goes back
    Seconds(0.5);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(tube.GetNode().transform.anchoredPosition, (engine::Vec2{-200, 240}));
    EXPECT_EQ(tube.GetNode().transform.pivot, Tube::DEFAULT_PIVOT);
}

TEST_F(TubeLift, AnImmediateReturnPutsANeverLiftedTubeWhereItWasPlaced) {
    Tube& tube = Make({1}, 4, {121.6f, -440});
    bool done = false;
    // No frame is stepped, so the end action has to run inside the call.
    tube.ReturnTube(true, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(tube.GetNode().transform.anchoredPosition, (engine::Vec2{121.6f, -440}));
}

}  // namespace
}  // namespace view::testing
