#include "puzzle/level_prefetch.h"

#include <gtest/gtest.h>

#include <thread>

#include "puzzle/level_generator.h"

namespace puzzle {
namespace {

const SolverLevelRequest kSmall{385, 7, 4};
const SolverLevelRequest kLarge{2061, 11, 4};

// The level made ahead is the level made on the spot, and taking it makes
// nothing on the taking thread; a restart takes the same level again.
TEST(LevelPrefetch, ALevelMadeAheadIsTheLevelMadeOnTheSpot) {
    LevelPrefetch prefetch;
    prefetch.Prefetch(kSmall);
    prefetch.Prefetch(kLarge);
    prefetch.Prefetch(kSmall);  // asked twice, made once
    EXPECT_EQ(prefetch.Take(kSmall), LevelGenerator::GenerateValidLevel(385, 7, 4));
    EXPECT_EQ(prefetch.Take(kLarge), LevelGenerator::GenerateValidLevel(2061, 11, 4));
    EXPECT_EQ(prefetch.Take(kSmall), LevelGenerator::GenerateValidLevel(385, 7, 4));
    EXPECT_EQ(prefetch.MadeHere(), 0);
    EXPECT_EQ(prefetch.MadeAhead(), 2);
}

// A request nobody asked ahead is made where it is taken, and then kept.
TEST(LevelPrefetch, ARequestNotAskedAheadIsMadeWhereItIsTaken) {
    LevelPrefetch prefetch;
    const LevelData level = prefetch.Take(kSmall);
    EXPECT_EQ(level, LevelGenerator::GenerateValidLevel(385, 7, 4));
    EXPECT_EQ(prefetch.MadeHere(), 1);
    EXPECT_TRUE(prefetch.IsMade(kSmall));
    prefetch.Prefetch(kSmall);
    EXPECT_EQ(prefetch.Take(kSmall), level);
    EXPECT_EQ(prefetch.MadeHere(), 1);
    EXPECT_EQ(prefetch.MadeAhead(), 0);
}

// Only the last few levels are kept; an older one is made again when taken.
TEST(LevelPrefetch, KeepsTheLastFewLevels) {
    LevelPrefetch prefetch;
    for (int seed = 0; seed < static_cast<int>(LevelPrefetch::kKept) + 1; ++seed) prefetch.Prefetch({seed, 5, 4});
    prefetch.Take({static_cast<int>(LevelPrefetch::kKept), 5, 4});
    EXPECT_FALSE(prefetch.IsMade({0, 5, 4}));
    EXPECT_TRUE(prefetch.IsMade({1, 5, 4}));
    EXPECT_EQ(prefetch.MadeHere(), 0);
}

// A dropped request leaves the queue unmade; the others are still made.
// The drop must come while the worker is still on the requests queued before
// it (the queue is first in, first out). On a busy machine the worker may
// get there first; that round proves nothing and is played again.
TEST(LevelPrefetch, ADroppedRequestIsNotMade) {
    const SolverLevelRequest dropped{7, 5, 4};
    for (int round = 0; round < 20; ++round) {
        LevelPrefetch prefetch;
        prefetch.Prefetch(kLarge);  // keeps the worker busy while the rest queue
        prefetch.Prefetch(kSmall);
        prefetch.Prefetch(dropped);
        EXPECT_TRUE(prefetch.IsComing(dropped));
        prefetch.Drop(dropped);
        if (!prefetch.IsComing(kLarge) && !prefetch.IsComing(kSmall)) continue;
        EXPECT_FALSE(prefetch.IsComing(dropped));
        prefetch.Take(kSmall);
        EXPECT_FALSE(prefetch.IsMade(dropped));
        EXPECT_EQ(prefetch.MadeAhead(), 2);
        EXPECT_EQ(prefetch.MadeHere(), 0);
        return;
    }
    GTEST_SKIP() << "the worker reached the dropped request before the drop in every round";
}

// Threads taking and asking at once all get the one level of the request.
TEST(LevelPrefetch, TakesFromSeveralThreadsGetTheSameLevel) {
    LevelPrefetch prefetch;
    const LevelData expected = LevelGenerator::GenerateValidLevel(2061, 11, 4);
    std::vector<std::thread> threads;
    std::vector<LevelData> taken(4);
    prefetch.Prefetch(kLarge);
    for (std::size_t i = 0; i < taken.size(); ++i)
        threads.emplace_back([&, i] {
            prefetch.Prefetch(kLarge);
            taken[i] = prefetch.Take(kLarge);
        });
    for (auto& thread : threads) thread.join();
    for (const LevelData& level : taken) EXPECT_EQ(level, expected);
    EXPECT_EQ(prefetch.MadeHere() + prefetch.MadeAhead(), 1);
}

}  // namespace
}  // namespace puzzle
