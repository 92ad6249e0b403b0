#include "puzzle/par_count.h"

#include <gtest/gtest.h>

#include "puzzle/level_generator.h"
#include "puzzle/solver/optimal_solve.h"

namespace puzzle {
namespace {

TEST(ParCount, MergesOnlyConsecutivePoursWithTheSameSourceAndTarget) {
    struct Case {
        const char* name;
        std::vector<Pour> log;
        int moves;
    };
    const Case cases[] = {
        {"no pours", {}, 0},
        {"whole runs, one a move", {{0, 1, 2}, {2, 0, 1}, {1, 2, 3}}, 3},
        {"one run layer by layer", {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}}, 1},
        {"a run split over two targets", {{0, 1, 1}, {0, 2, 1}}, 2},
        {"there and back and there again", {{0, 1, 1}, {1, 0, 1}, {0, 1, 1}}, 3},
        {"the same pair again after another pour", {{0, 1, 1}, {2, 3, 1}, {0, 1, 1}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountParMoves(c.log), c.moves);
    }
}

// The optimal line played one layer per tap pair, as the water-ball mode
// does, counts exactly par; played whole runs at a time it counts par too.
TEST(ParCount, AnOptimalLinePlayedLayerByLayerCountsPar) {
    const PourOptions waterBall{true, true};
    for (const int colors : {3, 5, 7}) {
        SCOPED_TRACE(colors);
        const LevelData level = LevelGenerator::SimpleGenerateValidLevel(40 + colors, colors, 4);
        const Solve::OptimalResult optimal = Solve::FindOptimalSolution(Solve::SolverState::FromLevel(level, 4));
        ASSERT_EQ(optimal.status, Solve::OptimalStatus::Solved);
        Board layers = Board::FromLevel(level, 4);
        Board runs = layers;
        for (const Solve::Move& move : optimal.moves) {
            for (int layer = 0; layer < move.countBallMove; ++layer) {
                const auto pour = layers.PourFor(move.x, move.y, waterBall);
                ASSERT_TRUE(pour && pour->layers == 1);
                ASSERT_TRUE(layers.Apply(*pour));
            }
            ASSERT_TRUE(runs.Apply({move.x, move.y, move.countBallMove}));
        }
        EXPECT_TRUE(layers.IsWon());
        EXPECT_GT(layers.Moves(), optimal.par) << "the log holds one pour per layer";
        EXPECT_EQ(CountParMoves(layers.Log()), optimal.par);
        EXPECT_EQ(CountParMoves(runs.Log()), optimal.par);
    }
}

// Tubes top layer first; capacity 3 unless the case says otherwise.
TEST(LayerMoves, EveryLayerAboveAKeptBottomRunMovesAtLeastOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> tubes;
        int capacity;
        int atLeast;
    };
    const Case cases[] = {
        {"sorted", {{0, 0, 0}, {1, 1, 1}, {}}, 3, 0},
        // One 1 onto the 1s, then the lone 0 onto the 0s: two moves, as bound.
        {"a colour at the bottom of two tubes keeps the longer run", {{1, 0, 0}, {0}, {1, 1}}, 3, 2},
        {"swapped tops, one move more than bound", {{0, 1}, {1, 0}, {}}, 2, 2},
        {"nothing at the bottom of a colour: all of it moves", {{0, 1, 1}, {0, 1}, {0}, {}}, 3, 3},
        // Six layers of colour 0 fill two tubes: two of its bottom runs stay.
        // The 1s go to the empty tube, the last 0s onto the others: five.
        {"a colour filling two tubes keeps two runs", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {}}, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level;
        for (const auto& liquids : c.tubes) {
            level.tubes.push_back({liquids});
        }
        level.numberTube = static_cast<int>(level.tubes.size());
        EXPECT_EQ(LayerMovesLowerBound(level, c.capacity), c.atLeast);
    }
}

// A real sorting, the optimal line played a layer at a time, never takes
// fewer single-layer pours than the bound.
TEST(LayerMoves, NoSolutionBeatsTheBound) {
    for (const auto& [colors, capacity] : {std::pair{5, 4}, {9, 4}, {7, 5}, {12, 5}}) {
        SCOPED_TRACE(std::to_string(colors) + " colours, capacity " + std::to_string(capacity));
        const LevelData level = LevelGenerator::SimpleGenerateValidLevel(70 + colors, colors, capacity);
        const Solve::OptimalResult optimal = Solve::FindOptimalSolution(Solve::SolverState::FromLevel(level, capacity));
        ASSERT_EQ(optimal.status, Solve::OptimalStatus::Solved);
        int layers = 0;
        for (const Solve::Move& move : optimal.moves) {
            layers += move.countBallMove;
        }
        const int bound = LayerMovesLowerBound(level, capacity);
        EXPECT_LE(bound, layers);
        EXPECT_GT(bound, colors) << "a dealt level moves most of its layers";
    }
}

}  // namespace
}  // namespace puzzle
