/*
 * Checks the random helpers: seeded and continued shuffles, weighted and index picks, clamping,
 * and draws built from single bytes. Tests that need exact draws register their own source with
 * RandomSources by pointer, so the source must stay alive until nullptr is set again.
 * ShuffleWithSeed restarts the sequence in ListUtils::SeedRandom and Shuffle carries it on, which
 * makes the order of those calls part of the result.
 */
#include "puzzle/random_utils.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <thread>

namespace puzzle {
namespace {

// A scripted uniform source, so that the helpers drawing from the engine's
// generator can be tested at exact draws.
class ScriptedUniform : public IUniformRandom {
public:
    explicit ScriptedUniform(float value) : m_Value(value) {}
    int Range(int min, int) override { return min; }
    // Ignores the bounds, so the scripted value reaches the helper unchanged, even when it equals
    // the top of the range asked for.
    float Range(float, float) override { return m_Value; }
    void SetSeed(int) override {}

private:
    float m_Value;
};

class ScriptedUniformTest : public ::testing::Test {
protected:
    void Use(float value) {
        // Frees the source of an earlier Use in the same test, so the new pointer has to be
        // registered before the next draw.
        m_Source = std::make_unique<ScriptedUniform>(value);
        RandomSources::SetUniform(m_Source.get());
    }
    // Runs before the fixture is destroyed, so the pointer is withdrawn while m_Source still
    // exists.
    void TearDown() override { RandomSources::SetUniform(nullptr); }

private:
    std::unique_ptr<ScriptedUniform> m_Source;
};

TEST(ListUtils, ShuffleWithSeedKnownOrder) {
    std::vector<int> list(8);
    std::iota(list.begin(), list.end(), 0);
    ListUtils::ShuffleWithSeed(list, 1);
    EXPECT_EQ(list, (std::vector<int>{4, 6, 7, 5, 3, 2, 0, 1}));
}

TEST(ListUtils, ShuffleContinuesTheSeededSequence) {
    std::vector<int> a(10);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    ListUtils::ShuffleWithSeed(a, 5);
    ListUtils::Shuffle(a);

    // One generator serves both shuffles of b, so the second starts where the first stopped. If
    // Shuffle restarted from the seed, a and b would differ.
    SeededRandom same(5);
    ShuffleWith(same, b);
    ShuffleWith(same, b);
    EXPECT_EQ(a, b);
}

TEST(ListUtils, TinyListsDrawNothing) {
    std::vector<int> empty;
    std::vector<int> one{7};
    ListUtils::ShuffleWithSeed(empty, 3);
    ListUtils::ShuffleWithSeed(one, 3);
    ListUtils::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    // Nothing was drawn, so the generator is still at the start of seed 3.
    SeededRandom fresh(3);
    EXPECT_EQ(ListUtils::SeedRandom.InternalSample(), fresh.InternalSample());
}

TEST(ListUtils, SeededShufflesOnOtherThreadsDoNotInterfere) {
    std::vector<int> expected(30);
    std::iota(expected.begin(), expected.end(), 0);
    ListUtils::ShuffleWithSeed(expected, 77);
    std::vector<std::thread> threads;
    // Sized before the threads start, so the references they capture stay valid, and each thread
    // writes to its own list.
    std::vector<std::vector<int>> results(4);
    for (auto& result : results) {
        threads.emplace_back([&result] {
            for (int round = 0; round < 200; ++round) {
                // Refilled every round, because a shuffle of an already shuffled list would not
                // give the expected order.
                result.assign(30, 0);
                std::iota(result.begin(), result.end(), 0);
                ListUtils::ShuffleWithSeed(result, 77);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, expected);
    }
}

TEST(RandomPro, InclusiveAndExclusiveRanges) {
    RandomPro random(8);
    std::set<int> inclusive;
    std::set<int> exclusive;
    for (int i = 0; i < 300; ++i) {
        inclusive.insert(random.RangeFromTo(3, 5));
        exclusive.insert(random.Range(3, 5));
    }
    // Set equality checks both ways: a value outside the range fails, and so does one that never
    // came up.
    EXPECT_EQ(inclusive, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(exclusive, (std::set<int>{3, 4}));
}

TEST_F(ScriptedUniformTest, WeightRandomPicksByRunningSum) {
    Use(0.5f);
    // The running sums are 0, 0 and 1, and the draw 0.5 is first below the sum at index 2.
    EXPECT_EQ(RandomUtils::WeightRandom({0, 0, 1}), 2);
    // A draw equal to the whole sum falls through to the first index.
    Use(1.0f);
    EXPECT_EQ(RandomUtils::WeightRandom({0, 0, 1}), 0);
    Use(0.0f);
    EXPECT_EQ(RandomUtils::WeightRandom({0, 0, 0}), 0);
}

TEST(MathHelper, RandomIndexAvoidsUsedOnes) {
    for (int i = 0; i < 100; ++i) {
        // With 0, 1 and 3 used out of five indices, only 2 and 4 are left; when none is left the
        // result is -1.
        const int index = MathHelper::GetRandomIndexByList({0, 1, 3}, 5);
        EXPECT_TRUE(index == 2 || index == 4) << index;
    }
    EXPECT_EQ(MathHelper::GetRandomIndexByList({0, 1, 2}, 3), -1);
}

// 5 is under the minimum 10 and over the maximum 3; the maximum has the last word, so the result
// is 3.
TEST(MathHelper, ClampIntChecksTheMaximumLast) { EXPECT_EQ(MathHelper::ClampInt(5, 10, 3), 3); }

// A byte source that counts up, wrapping: every value comes up in turn.
class CountingBytes : public ICryptoRandom {
public:
    std::uint8_t NextByte() override { return m_Next++; }

private:
    std::uint8_t m_Next = 0;
};

TEST(Utility, UnbiasedBelowStaysInRangeForSmallAndLargeLists) {
    CountingBytes bytes;
    RandomSources::SetCrypto(&bytes);
    // The sizes lie on both sides of what one byte can tell apart (255, 256, 257), and 70,000
    // needs more than two bytes.
    for (std::size_t n : {1u, 2u, 3u, 7u, 200u, 255u, 256u, 257u, 1000u, 70000u}) {
        for (int i = 0; i < 600; ++i) {
            ASSERT_LT(Utility::UnbiasedBelow(n), n) << n;
        }
    }
    std::vector<int> list(300);
    std::iota(list.begin(), list.end(), 0);
    Utility::Shuffle(list);
    // 300 sorted entries from 0 to 299 with no equal neighbours can only be the original numbers,
    // so the shuffle lost and doubled nothing.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 299);
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // The source is a local of this test; left registered, it would be a dangling pointer for
    // later draws.
    RandomSources::SetCrypto(nullptr);
}

}  // namespace
}  // namespace puzzle
