// Where a solve runs: in slices that pause and resume, to its end on a
// thread other than the main one, or partly in the main thread's call.
#include <gtest/gtest.h>

#include <thread>

#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"
#include "puzzle/solver/depth_first_search.h"

namespace puzzle::Solve {
namespace {

struct Outcome {
    int tries;
    int results;
    int deadEnds;
    std::vector<Move> best;
    bool operator==(const Outcome&) const = default;
};

Outcome Search(const LevelData& level, bool firstOnly, int maxTries, int slice) {
    DepthFirstSearch search;
    DepthFirstSearch::Limits limits;
    limits.stopOnFirstResult = firstOnly;
    limits.maxTries = maxTries;
    limits.maxSeconds = 1e6;
    std::vector<Move> best;
    search.Start(SolverState::FromLevel(level, 4), limits, [&best](const std::vector<Move>& path) { best = path; });
    int slices = 0;
    while (!search.Run(slice)) {
        ++slices;
    }
    if (search.TryCount() > 2LL * slice && slice != INT_MAX) {
        EXPECT_GT(slices, 0) << "the search paused";
    }
    return {search.TryCount(), search.ResultCount(), search.DeadEndCount(), best};
}

// A search cut into slices of any size visits what one run visits.
TEST(SolveSlices, PausingAndResumingChangesNothing) {
    for (const bool firstOnly : {true, false}) {
        const LevelData level = LevelGenerator::SimpleGenerateValidLevel(60, 9, 4);
        const Outcome whole = Search(level, firstOnly, 200000, INT_MAX);
        ASSERT_GT(whole.results, 0);
        for (const int slice : {1, 13, 5000}) {
            SCOPED_TRACE(slice);
            EXPECT_EQ(Search(level, firstOnly, 200000, slice), whole);
        }
    }
}

// The main thread is recorded per process; each test puts it back.
class SolveThreads : public ::testing::Test {
protected:
    void SetUp() override { AutoSolve::SetMainThread(); }
    void TearDown() override { AutoSolve::SetMainThread(std::thread::id{}); }
};

// Four-layer colours in six-layer tubes can never be sorted: the search
// goes deep and long until its node limit.
LevelData Endless() { return LevelGenerator::SimpleGenerateLevel(999, 12, 4); }

TEST_F(SolveThreads, OffTheMainThreadASolveEndsBeforeTheCallReturns) {
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    std::thread other([&solver] {
        EXPECT_TRUE(AutoSolve::IsOffMainThread());
        solver.SolveLevel(LevelGenerator::SimpleGenerateValidLevel(60, 9, 4), 4);
        EXPECT_FALSE(solver.IsRunning());
        EXPECT_TRUE(solver.IsHaveResult());
        // A deep search on a thread's default stack: the path is not kept
        // in recursion, so it cannot run out of stack.
        solver.isStopOnFirstResult = false;
        solver.solveMaxTryCount = 3000000;
        solver.SolveLevel(Endless(), 6);
        EXPECT_FALSE(solver.IsRunning());
        EXPECT_GT(solver.TryCount(), 3000000);
    });
    other.join();
}

TEST_F(SolveThreads, OnTheMainThreadOnlyASliceRunsInTheCall) {
    EXPECT_FALSE(AutoSolve::IsOffMainThread());
    AutoSolve solver;
    solver.mainThreadSliceTries = 100000;
    solver.isStopOnFirstResult = true;
    // Small enough to end within the slice: the answer is there at once.
    solver.SolveLevel(LevelGenerator::SimpleGenerateLevel(0, 3, 4));
    EXPECT_FALSE(solver.IsRunning());
    EXPECT_TRUE(solver.IsHaveResult());
    // Too big for it: the rest runs on the worker, which a stop ends.
    solver.isStopOnFirstResult = false;
    solver.SolveLevel(Endless(), 6);
    EXPECT_TRUE(solver.IsRunning());
    EXPECT_GE(solver.TryCount(), 100000);
    solver.StopSolveLevel();
    EXPECT_FALSE(solver.IsRunning());
}

}  // namespace
}  // namespace puzzle::Solve
