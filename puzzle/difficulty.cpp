/*
 * Scores single levels and judges how scores develop along a curve, by neighbouring blocks or by
 * an early and a late span. Levels without a score are left out of a mean instead of counting as
 * zero, and a mean over none of them stays empty. Both checks skip empty means, so missing scores
 * alone never count as a fall or a climb.
 */
#include "puzzle/difficulty.h"

#include <algorithm>
#include <cmath>

namespace puzzle {

namespace {

constexpr double kSearchWeight = 5;  // points per tenfold increase of a search count

// Adding 1 maps a count of 0 to 0 points; negative counts are treated as 0.
double LogCount(std::int64_t count) { return std::log10(1.0 + static_cast<double>(std::max<std::int64_t>(count, 0))); }

}  // namespace

// Par 12 with 999 tries and 99 dead ends gives 12 + 15 + 10 = 37.
double DifficultyScore(const DifficultyInputs& inputs) {
    return std::max(inputs.par, 0) + kSearchWeight * LogCount(inputs.explored) +
           kSearchWeight * LogCount(inputs.deadEnds);
}

std::vector<std::optional<double>> BlockMeans(const ScoreCurve& curve, int blockSize) {
    std::vector<std::optional<double>> means;
    // A size of 0 would keep the loop below from advancing.
    if (blockSize < 1) {
        return means;
    }
    const auto size = static_cast<std::size_t>(blockSize);
    for (std::size_t start = 0; start < curve.size(); start += size) {
        double sum = 0;
        int count = 0;
        for (std::size_t i = start; i < std::min(curve.size(), start + size); ++i) {
            if (const auto& score = curve[i]) {
                sum += *score;
                ++count;
            }
        }
        means.push_back(count > 0 ? std::optional<double>(sum / count) : std::nullopt);
    }
    return means;
}

RiseCheck CheckRising(const std::vector<std::optional<double>>& blockMeans, double tolerance) {
    RiseCheck check;
    std::optional<double> previous;
    for (std::size_t block = 0; block < blockMeans.size(); ++block) {
        const std::optional<double>& mean = blockMeans[block];
        if (!mean) {
            continue;
        }
        // The first scored block has no predecessor, and a mean of 0 cannot be divided by.
        if (previous && *previous > 0) {
            // From 20 to 17 the drop is 0.15, too far for a tolerance of 0.1; a rise gives a
            // negative drop.
            const double drop = (*previous - *mean) / *previous;
            check.worstDrop = std::max(check.worstDrop, drop);
            if (drop > tolerance && check.rising) {
                check.rising = false;
                check.firstDrop = static_cast<int>(block);
            }
        }
        // The next block is compared with this one even after a fall, not with the highest mean so
        // far.
        previous = mean;
    }
    return check;
}

std::optional<double> MeanScore(const ScoreCurve& curve, LevelSpan span) {
    const auto size = static_cast<std::int64_t>(curve.size());
    // Turns 1-based level numbers into indices clamped to the curve: levels 1 to 10 of a 4-level
    // curve read indices 0 to 3.
    const std::int64_t first = std::max<std::int64_t>(span.first, 1) - 1;
    const std::int64_t last = std::min<std::int64_t>(span.last, size) - 1;
    double sum = 0;
    int count = 0;
    for (std::int64_t i = first; i <= last; ++i) {
        if (const auto& score = curve[static_cast<std::size_t>(i)]) {
            sum += *score;
            ++count;
        }
    }
    return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

ClimbCheck CheckClimb(const ScoreCurve& curve, LevelSpan early, LevelSpan late, double minRise) {
    ClimbCheck check;
    check.earlyMean = MeanScore(curve, early);
    check.lateMean = MeanScore(curve, late);
    if (check.earlyMean && check.lateMean && *check.earlyMean > 0) {
        // Means of 20 and 26 give a rise of 0.3, which passes a minRise of 0.3 or less up to
        // rounding.
        check.rise = (*check.lateMean - *check.earlyMean) / *check.earlyMean;
        check.climbing = check.rise >= minRise;
    }
    return check;
}

}  // namespace puzzle
