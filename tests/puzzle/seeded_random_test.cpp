/*
 * Pins what SeededRandom returns for fixed seeds, how it treats the sign of a seed, and what it
 * does with empty, reversed and very wide ranges. Each sample moves the generator on, so the
 * number of samples a call uses matters as much as its value: one more or one fewer shifts
 * everything drawn afterwards.
 */
#include "puzzle/seeded_random.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace puzzle {
namespace {

// Builds a new generator on each call, so the values are always the first ones of the seed.
std::vector<int> Draw(int seed, int max, int count) {
    SeededRandom random(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.NextInt(max));
    }
    return values;
}

TEST(SeededRandom, KnownSequences) {
    EXPECT_EQ(Draw(0, 100, 10), (std::vector<int>{72, 81, 76, 55, 20, 55, 90, 44, 97, 27}));
    EXPECT_EQ(Draw(42, 100, 5), (std::vector<int>{66, 14, 12, 52, 16}));
}

TEST(SeededRandom, SignOfTheSeedDoesNotMatter) {
    for (int seed : {1, 7, 9999, 123456789}) {
        EXPECT_EQ(Draw(seed, 1000, 20), Draw(-seed, 1000, 20)) << seed;
    }
    // The smallest int has no positive counterpart in int, so it cannot go through the negation
    // above; it must act as the largest int does.
    EXPECT_EQ(Draw(std::numeric_limits<int>::min(), 1000, 20), Draw(std::numeric_limits<int>::max(), 1000, 20));
}

TEST(SeededRandom, DegenerateRanges) {
    SeededRandom random(3);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(random.NextInt(1), 0);
        EXPECT_EQ(random.NextInt(0), 0);
        // The upper bound is normally excluded, but an empty range returns its lower bound and
        // does not throw.
        EXPECT_EQ(random.NextInt(5, 5), 5);
    }
}

TEST(SeededRandom, BadBoundsThrowWithTheirMessages) {
    SeededRandom random(3);
    try {
        random.NextInt(-1);
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL() << "NextInt(-1) must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "'maxValue' must be greater than zero.");
    }
    try {
        random.NextInt(4, 3);
        FAIL() << "NextInt(4, 3) must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "'minValue' cannot be greater than maxValue.");
    }
}

// A range wider than 2^31 - 1 draws two samples per value; the values must
// still cover both halves of the range and stay inside it.
TEST(SeededRandom, WideRangeUsesBothHalves) {
    SeededRandom wide(11);
    SeededRandom narrow(11);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The range is 4,000,000,000 wide, above the 2,147,483,647 that a single sample can span.
        const int value = wide.NextInt(-2000000000, 2000000000);
        ASSERT_GE(value, -2000000000);
        ASSERT_LT(value, 2000000000);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
    // Two samples per draw: after 200 wide draws the narrow generator is 400 samples in.
    for (int i = 0; i < 400; ++i) {
        narrow.InternalSample();
    }
    // Equal next samples show that both generators stand at the same point of the sequence.
    EXPECT_EQ(wide.InternalSample(), narrow.InternalSample());
}

TEST(SeededRandom, DoublesStayInUnitInterval) {
    SeededRandom random(99);
    for (int i = 0; i < 1000; ++i) {
        const double value = random.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

}  // namespace
}  // namespace puzzle
