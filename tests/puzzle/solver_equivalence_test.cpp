// The fast solver and level maker against the plain reference: the same
// nodes, in the same order, give the same node counts and the same moves.
#include <gtest/gtest.h>

#include "bench/reference/reference_solver.h"
#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"

namespace puzzle::Solve {
namespace {

// The tube size is kept apart from the level, so a level can be searched with tubes it was not
// dealt for: one row deals with 4 and solves with 6.
struct Position {
    const char* name;
    LevelData level;
    int tubeSize;
};

// Builds 21 positions: five picked by hand, then four seeds times four colour counts. The seeds
// are fixed, so a failure can be repeated.
std::vector<Position> Positions() {
    std::vector<Position> positions = {
        {"deal 0 of 3", LevelGenerator::SimpleGenerateLevel(0, 3, 4), 4},
        {"partial, capacity 4", LevelData{5, {{{0, 1, 1}}, {{1, 0, 0}}, {{2, 2, 2}}, {{2, 0}}, {{1}}}}, 4},
        {"unsolvable in tubes of 6", LevelGenerator::SimpleGenerateLevel(5, 5, 4), 6},
        {"maker level 272", AutoSolve().MakeLevelData(4, 5, 7, 272), 4},
        {"five layers", LevelGenerator::SimpleGenerateLevel(31, 6, 5), 5},
    };
    for (int seed : {5, 60, 123, 777}) {
        for (int colors : {5, 7, 9, 12}) {
            positions.push_back({"dealt", LevelGenerator::SimpleGenerateValidLevel(seed, colors, 4), 4});
        }
    }
    return positions;
}

// Runs both solvers under the same stop rule and try limit, then compares what they counted and
// the moves they found. The trace names the position, since the loops that call this give no other
// hint of which one failed.
void ExpectSameSearch(const Position& position, bool firstOnly, int maxTries) {
    SCOPED_TRACE(std::string(position.name) + (firstOnly ? ", first result" : ", full search"));
    fizzwell::reference::ReferenceSolver reference;
    reference.isStopOnFirstResult = firstOnly;
    reference.solveMaxTryCount = maxTries;
    const auto expected = reference.Solve(position.level, position.tubeSize);

    AutoSolve solver;
    solver.isStopOnFirstResult = firstOnly;
    solver.solveMaxTryCount = maxTries;
    // The time limit is set so high that the try limit ends the search first. A stop by time would
    // make the counts depend on the machine's speed.
    solver.solveMaxTimeSeconds = 1e6f;
    solver.SolveLevel(position.level, position.tubeSize);
    // The counts and the best solve are read only after this wait.
    solver.WaitForSolve();

    EXPECT_EQ(solver.TryCount(), expected.tryCount);
    EXPECT_EQ(solver.ResultCount(), expected.resultCount);
    EXPECT_EQ(solver.BestSolve(), expected.bestSolve);
}

TEST(SolverEquivalence, FirstResultSearches) {
    for (const Position& position : Positions()) {
        ExpectSameSearch(position, true, 300000);
    }
}

TEST(SolverEquivalence, FullSearchesUpToANodeLimit) {
    for (const Position& position : Positions()) {
        ExpectSameSearch(position, false, 60000);
    }
}

// Searches of millions of tries, where the visited set grows far past its
// first size.
TEST(SolverEquivalence, LargeFullSearches) {
    for (const int colors : {9, 12}) {
        ExpectSameSearch({"dealt, seed 99", LevelGenerator::SimpleGenerateValidLevel(99, colors, 4), 4}, false,
                         1500000);
    }
}

// A new reference and a new maker serve each case, so no count carries over from the case before.
// The negative seed is a case of its own. Try counts are read after the level is made, because
// they belong to that run.
TEST(SolverEquivalence, LevelMaker) {
    const std::array<int, 4> cases[] = {
        {4, 3, 5, 0}, {4, 5, 7, 272}, {4, 9, 11, 1130}, {5, 11, 13, 4688}, {4, 12, 14, -5}};
    for (const auto& [size, colors, tubes, seed] : cases) {
        SCOPED_TRACE(seed);
        fizzwell::reference::ReferenceMaker reference;
        const LevelData expected = reference.MakeLevelData(size, colors, tubes, seed);
        AutoSolve maker;
        EXPECT_EQ(maker.MakeLevelData(size, colors, tubes, seed), expected);
        EXPECT_EQ(maker.MakeTryCount(), reference.TryCount());
    }
}

}  // namespace
}  // namespace puzzle::Solve
