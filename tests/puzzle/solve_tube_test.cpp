/*
 * Checks the solver's Tube, a list of colour ids kept bottom first, together with Move and the
 * text key of a position. The queries read the runs at either end of that list, and the add and
 * remove calls change it there. GetInfoString writes one letter per layer, and StateKey writes the
 * same letters for a whole row of tubes.
 */
#include "puzzle/solve_tube.h"

#include <gtest/gtest.h>

#include "tests/support/capturing_log.h"

namespace puzzle::Solve {
namespace {

// Sets the layers directly and not through AddBallAtTop, so nothing is logged while a case is
// built.
Tube Make(std::vector<int> bottomFirst, int size = 4) {
    Tube tube(0, size);
    tube.balls = std::move(bottomFirst);
    return tube;
}

TEST(SolveTube, EmptyTube) {
    const Tube tube = Make({});
    EXPECT_TRUE(tube.IsSolve());
    EXPECT_TRUE(tube.IsSameColor());
    EXPECT_TRUE(tube.IsSameColor(3));
    EXPECT_TRUE(tube.IsShuffle());
    // An empty tube answers 0, which is also a real colour id, so a caller has to ask IsEmpty to
    // tell the two apart. GetSecondColor uses -1 for nothing there.
    EXPECT_EQ(tube.GetTopColor(), 0);
    EXPECT_EQ(tube.GetBotColor(), 0);
    EXPECT_EQ(tube.GetSecondColor(), -1);
    EXPECT_EQ(tube.CountTopBall(), 0);
    EXPECT_EQ(tube.CountBotBall(), 0);
    EXPECT_EQ(tube.GetInfoString(), "");
}

struct TubeCase {
    std::vector<int> balls;
    bool solve;
    // Not the opposite of solve: {0, 0, 0, 1} is neither, and an empty tube is both.
    bool shuffle;
    // Strictly more than half: of four slots, two layers are not enough and three are.
    bool overHalf;
    int topRun;
    int botRun;
    // The layer right under the top one, whether or not its colour differs: 1 for {2, 1, 1}, and
    // -1 for a single layer.
    int second;
    bool top2;
};

TEST(SolveTube, QueriesOnFilledTubes) {
    const TubeCase cases[] = {
        {{0, 0, 0, 0}, true, false, true, 4, 4, 0, true}, {{0, 0, 0, 1}, false, false, true, 1, 3, 0, false},
        {{0, 0, 1, 1}, false, true, true, 2, 2, 1, true}, {{2, 1}, false, false, false, 1, 1, 2, false},
        {{2, 1, 1}, false, false, true, 2, 1, 1, true},   {{5}, false, false, false, 1, 1, -1, false},
    };
    for (const TubeCase& c : cases) {
        const Tube tube = Make(c.balls);
        SCOPED_TRACE(tube.GetInfoString());
        EXPECT_EQ(tube.IsSolve(), c.solve);
        EXPECT_EQ(tube.IsShuffle(), c.shuffle);
        EXPECT_EQ(tube.IsOverHalfSize(), c.overHalf);
        EXPECT_EQ(tube.CountTopBall(), c.topRun);
        EXPECT_EQ(tube.CountBotBall(), c.botRun);
        EXPECT_EQ(tube.GetSecondColor(), c.second);
        EXPECT_EQ(tube.IsSameColorTop2(), c.top2);
        EXPECT_EQ(tube.GetTopColor(), c.balls.back());
        EXPECT_EQ(tube.GetBotColor(), c.balls.front());
        EXPECT_EQ(tube.SlotRemain(), 4 - static_cast<int>(c.balls.size()));
    }
}

TEST(SolveTube, AddAndRemoveAtBothEnds) {
    Tube tube = Make({1, 2});
    tube.AddBallAtTop(3);
    tube.AddBallAtBot(0);
    EXPECT_EQ(tube.balls, (std::vector<int>{0, 1, 2, 3}));
    // Letters follow the colour ids, 0 as a and 3 as d, from the bottom up.
    EXPECT_EQ(tube.GetInfoString(), "abcd");
    tube.RemoveBallAtTop();
    tube.RemoveBallAtBot();
    EXPECT_EQ(tube.balls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(tube.IsContainColor(2));
    EXPECT_FALSE(tube.IsContainColor(0));
}

TEST(SolveTube, MisuseIsLoggedAndHandled) {
    // Has to exist before the misuse below, so that it catches the lines logged there.
    fizzwell::testing::CapturingLog log;
    Tube full = Make({1, 1, 1, 1});
    full.AddBallAtTop(2);  // still added
    EXPECT_EQ(full.Count(), 5);
    Tube empty = Make({});
    empty.RemoveBallAtTop();
    empty.RemoveBallAtBot();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"add ball more than tube size", "remove ball on empty tube",
                                                   "remove ball on empty tube"}));
}

TEST(SolveMove, SameMoveIgnoresTheLayerCount) {
    Move a(2, 5, false, 1);
    const Move b(2, 5, false, 3);
    EXPECT_TRUE(a.IsSameMove(b));
    // Direction counts: pouring 5 into 2 is not the same move as 2 into 5.
    EXPECT_FALSE(a.IsSameMove(Move(5, 2, false, 1)));
    EXPECT_FALSE(a.isMoved);
    a.SetMoved();
    EXPECT_TRUE(a.isMoved);
}

TEST(SolveStateKey, TubesJoinedWithSpaces) {
    // Every tube is followed by a space, the last one too, so the empty tube adds just its space
    // and the key ends in two.
    EXPECT_EQ(StateKey({Make({0, 0, 1}), Make({0, 1}), Make({})}), "aab ab  ");
}

}  // namespace
}  // namespace puzzle::Solve
