/*
 * Tests the arithmetic that scores a level's difficulty and judges how scores develop over many
 * levels. DifficultyScore turns solver counts into one number. BlockMeans averages a curve of such
 * numbers in blocks, CheckRising looks for drops between block means, and CheckClimb compares an
 * early span of levels with a late one. Levels without a score are empty optionals, which are
 * skipped and not counted as zero.
 */
#include "puzzle/difficulty.h"

#include <gtest/gtest.h>

namespace puzzle {
namespace {

TEST(DifficultyScore, GrowsWithParAndByTheLogOfTheSearch) {
    struct Case {
        const char* name;
        DifficultyInputs inputs;
        double score;
    };
    // The inputs are par, tries and dead ends. The expected scores fit par + 5 * log10(1 + tries)
    // + 5 * log10(1 + dead ends): 30, 99 and 9 give 30 + 10 + 5 = 45. Adding one inside the
    // logarithm makes a zero count contribute nothing.
    const Case cases[] = {
        {"sorted level", {0, 0, 0}, 0},
        {"par alone", {30, 0, 0}, 30},
        // Each tenfold increase of a search count is worth five pours.
        {"nine tries", {30, 9, 0}, 35},
        {"99 tries", {30, 99, 0}, 40},
        {"99 tries, 9 dead ends", {30, 99, 9}, 45},
        {"negative counts count as none", {-3, -5, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DifficultyScore(c.inputs), c.score, 1e-9);
    }
}

TEST(DifficultyCurve, BlockMeansSkipLevelsWithoutAScore) {
    const ScoreCurve curve = {10, std::nullopt, 20, std::nullopt, std::nullopt, 7};
    // The blocks are (10, none), (20, none) and (none, 7). The sum is divided by the scores
    // present, so the first mean is 10 and not 5.
    const auto means = BlockMeans(curve, 2);
    ASSERT_EQ(means.size(), 3u);
    EXPECT_DOUBLE_EQ(means[0].value(), 10);
    EXPECT_DOUBLE_EQ(means[1].value(), 20);
    EXPECT_DOUBLE_EQ(means[2].value(), 7);  // the last block, with one score
    // A block with no score at all has no mean, so it cannot be mistaken for a very easy one.
    EXPECT_FALSE(BlockMeans({std::nullopt, std::nullopt, 4}, 2)[0].has_value());
    EXPECT_EQ(BlockMeans({1, 2, 3}, 5).size(), 1u);  // a short curve is one block
    EXPECT_TRUE(BlockMeans(curve, 0).empty());
}

TEST(DifficultyCurve, RisingAllowsFlatStretchesAndSmallDips) {
    struct Case {
        const char* name;
        std::vector<std::optional<double>> means;
        bool rising;
        // Index of the block that is too low, not of the one before it: in 50, 60, 54 it is 2.
        std::optional<int> firstDrop;
    };
    const Case cases[] = {
        {"rising", {10, 20, 30}, true, std::nullopt},
        {"flat", {50, 50, 50}, true, std::nullopt},
        {"dip within 5%", {50, 48, 49}, true, std::nullopt},
        {"drop of 10%", {50, 60, 54, 70}, false, 2},
        // A block without scores does not hide a drop across it.
        {"drop across a gap", {50, std::nullopt, 40}, false, 2},
        {"nothing measured", {std::nullopt, std::nullopt}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RiseCheck check = CheckRising(c.means, 0.05);
        EXPECT_EQ(check.rising, c.rising);
        EXPECT_EQ(check.firstDrop, c.firstDrop);
    }
    // The drops are 5/50 = 0.1 and 3/60 = 0.05. The larger is reported even though both lie within
    // the tolerance of 0.2.
    EXPECT_NEAR(CheckRising({50, 45, 60, 57}, 0.2).worstDrop, 0.1, 1e-9);
}

// Levels 1-10: the early span is levels 2-4, the late one levels 8-10.
TEST(DifficultyCurve, ClimbingNeedsTheLateLevelsClearlyHarder) {
    struct Case {
        const char* name;
        ScoreCurve curve;
        double minRise;
        bool climbing;
        double rise;
    };
    const std::optional<double> none;
    // The rise is relative to the early mean: 60 against 50 is 0.2, and 50 against 60 is -1/6.
    // With gaps the early mean is (40 + 60) / 2 = 50 and the late one 66, which gives 0.32. A span
    // without scores gives a rise of 0 and does not count as climbing, even when the required rise
    // is 0.
    const Case cases[] = {
        {"a fifth harder", {0, 50, 50, 50, 0, 0, 0, 60, 60, 60}, 0.1, true, 0.2},
        {"flat: never falls, never climbs", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}, 0.1, false, 0},
        {"harder, not by enough", {0, 50, 50, 50, 0, 0, 0, 52, 52, 52}, 0.1, false, 0.04},
        {"easier", {0, 60, 60, 60, 0, 0, 0, 50, 50, 50}, 0, false, -1.0 / 6},
        // Levels outside the spans and levels without a score do not count.
        {"gaps skipped", {99, 40, none, 60, 1, 1, 1, none, 66, none}, 0.1, true, 0.32},
        {"late span unmeasured", {0, 50, 50, 50, 0, 0, 0, none, none, none}, 0, false, 0},
        {"late span past the curve's end", {0, 50, 50, 50, 0, 0, 0}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spans are level numbers from one with both ends included, so {2, 4} reads curve entries
        // 1 to 3.
        const ClimbCheck check = CheckClimb(c.curve, {2, 4}, {8, 10}, c.minRise);
        EXPECT_EQ(check.climbing, c.climbing);
        EXPECT_NEAR(check.rise, c.rise, 1e-9);
    }
    const ClimbCheck measured = CheckClimb({0, 40, 60, 0, 0, 70}, {2, 3}, {6, 6}, 0.1);
    EXPECT_DOUBLE_EQ(measured.earlyMean.value(), 50);
    EXPECT_DOUBLE_EQ(measured.lateMean.value(), 70);
    // Levels 3 to 9 lie past the end of a two-level curve, so there is no mean and no read out of
    // range.
    EXPECT_FALSE(MeanScore({1, 2}, {3, 9}).has_value());
}

}  // namespace
}  // namespace puzzle
