#include "puzzle/level_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "puzzle/solver/auto_solve.h"
#include "puzzle/tube_liquids.h"
#include "tests/support/capturing_log.h"

namespace puzzle {
namespace {

std::vector<std::vector<int>> Liquids(const LevelData& level) {
    std::vector<std::vector<int>> result;
    for (const TubeData& tube : level.tubes) {
        result.push_back(tube.liquids);
    }
    return result;
}

TEST(LevelGenerator, KnownDeals) {
    const LevelData small = LevelGenerator::SimpleGenerateLevel(0, 3, 4);
    EXPECT_EQ(small.numberTube, 5);
    EXPECT_EQ(Liquids(small), (std::vector<std::vector<int>>{{2, 1, 0, 1}, {0, 2, 0, 0}, {1, 1, 2, 2}}));

    const LevelData fixedCurve = LevelGenerator::SimpleGenerateValidLevel(5, 5, 4);
    EXPECT_EQ(fixedCurve.numberTube, 7);
    EXPECT_EQ(Liquids(fixedCurve),
              (std::vector<std::vector<int>>{{4, 4, 4, 2}, {4, 3, 2, 0}, {0, 2, 0, 3}, {3, 0, 3, 1}, {2, 1, 1, 1}}));
}

TEST(LevelGenerator, EveryColourFillsExactlyOneTube) {
    for (int seed : {0, 1, -17, 4242}) {
        for (int capacity : {4, 5}) {
            const LevelData level = LevelGenerator::SimpleGenerateLevel(seed, 9, capacity);
            std::map<int, int> counts;
            for (const TubeData& tube : level.tubes) {
                ASSERT_EQ(static_cast<int>(tube.liquids.size()), capacity);
                for (int color : tube.liquids) {
                    ++counts[color];
                }
            }
            ASSERT_EQ(counts.size(), 9u);
            for (const auto& [color, count] : counts) {
                EXPECT_EQ(count, capacity) << "colour " << color;
            }
        }
    }
}

TEST(LevelGenerator, SeedsOfEitherSignDealTheSameLevel) {
    EXPECT_EQ(LevelGenerator::SimpleGenerateLevel(37, 7, 4), LevelGenerator::SimpleGenerateLevel(-37, 7, 4));
}

TEST(LevelGenerator, RejectedSeedIsRetriedAndLogged) {
    fizzwell::testing::CapturingLog log;
    const LevelData level = LevelGenerator::SimpleGenerateValidLevel(120, 12, 4);
    EXPECT_FALSE(LevelGenerator::TestLevelValid(LevelGenerator::SimpleGenerateLevel(120, 12, 4)));
    EXPECT_EQ(level, LevelGenerator::SimpleGenerateLevel(120 - 9999, 12, 4));
    EXPECT_EQ(log.lines, std::vector<std::string>{"Invalid Level Data 120, Regenerating Count: 0"});
}

// Two bottom colours shared by exactly two tubes each that are also the top
// of exactly two tubes: the one pattern the test rejects.
LevelData RejectedPattern() {
    // Bottoms: colours 0,1,2,3 twice (8 tubes), 4,5,6,7 once (4 tubes).
    // Tops: colours 0 and 1 twice, the others once or never.
    const std::vector<std::vector<int>> tubes = {
        {0, 0}, {0, 0}, {1, 1}, {1, 1}, {8, 2}, {9, 2}, {10, 3}, {11, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7},
    };
    LevelData level;
    level.numberTube = 14;
    for (const auto& liquids : tubes) {
        level.tubes.push_back({liquids});
    }
    return level;
}

TEST(LevelGenerator, ValidityTestRejectsOnlyItsPattern) {
    LevelData level = RejectedPattern();
    EXPECT_FALSE(LevelGenerator::TestLevelValid(level));
    // A third colour that is twice both bottom and top lifts the rejection.
    level.tubes[4].liquids = {2, 2};
    level.tubes[5].liquids = {2, 2};
    EXPECT_TRUE(LevelGenerator::TestLevelValid(level));
    // Fewer than twelve tubes can never form the pattern.
    level = RejectedPattern();
    level.tubes.pop_back();
    EXPECT_TRUE(LevelGenerator::TestLevelValid(level));
}

// The maker cannot scramble seed 8401 within its budget and would hand back
// the sorted start, a level won before the first pour; the next seed down
// is made instead.
TEST(LevelGenerator, SolverMadeLevelRetriesAnotherSeedWhenTheMakerGivesUp) {
    fizzwell::testing::CapturingLog log;
    const LevelData level = LevelGenerator::GenerateValidLevel(8401, 11, 5);
    EXPECT_FALSE(IsLevelWon(level, 5));
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "Level maker gave up on seed 8401 after 30001 tries"),
              log.lines.end());
    // The next seed down makes it.
    Solve::AutoSolve maker;
    EXPECT_EQ(level, maker.MakeLevelDataWithin(5, 11, 13, 8401 - 9999, LevelGenerator::kMakeLevelMaxTries));
    EXPECT_TRUE(maker.LastMakeSucceeded());
}

TEST(LevelGenerator, SmallLevelsPassOnTheirFirstSeed) {
    fizzwell::testing::CapturingLog log;
    for (int seed = -50; seed < 50; ++seed) {
        EXPECT_EQ(LevelGenerator::SimpleGenerateValidLevel(seed, 11, 4),
                  LevelGenerator::SimpleGenerateLevel(seed, 11, 4));
    }
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace puzzle
