#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace puzzle {

// What a level's difficulty is measured from.
struct DifficultyInputs {
    int par = 0;                // fewest pours that sort the level (the optimal solver's)
    std::int64_t explored = 0;  // tries of the hint's depth-first search up to its first solution
    std::int64_t deadEnds = 0;  // positions that search backed out of with nothing new below them
};

// The difficulty score of a level:
//
//     score = par + 5 * log10(1 + explored) + 5 * log10(1 + deadEnds)
//
// Par is the length of the shortest way through, in pours: a level that needs
// more pours is longer to play and offers more chances to go wrong. The two
// search counts say how hard that way is to find: the hint's search tries pours
// in a fixed order, much as a player scanning the tubes left to right, so the
// tries it needs and the traps it backs out of grow with the level's branching
// and its misleading pours. They span several orders of magnitude (hundreds to
// millions), so they count by their logarithm: each tenfold increase adds five
// points, worth about five pours. A sorted level with no search scores 0.
double DifficultyScore(const DifficultyInputs& inputs);

// The score of each level number along a curve: index i holds level i + 1,
// empty where the level has no score (unsolvable, or par not measured).
using ScoreCurve = std::vector<std::optional<double>>;

// The mean score of consecutive blocks of `blockSize` levels (the last block
// may be shorter); a block without any score is empty.
std::vector<std::optional<double>> BlockMeans(const ScoreCurve& curve, int blockSize);

// Difficulty rises along a curve when the mean score of each block of levels
// is at least the previous block's mean minus `tolerance` (a fraction of the
// previous mean): levels get harder, or stay as hard, in broad strokes, while
// single levels may still be easier than their neighbours. Blocks without a
// score are skipped. Returns the first block (0-based) that drops further.
struct RiseCheck {
    bool rising = true;
    std::optional<int> firstDrop;  // the block whose mean fell too far
    double worstDrop = 0;          // the largest drop seen, as a fraction of the previous mean
};
RiseCheck CheckRising(const std::vector<std::optional<double>>& blockMeans, double tolerance);

// Level numbers first..last of a curve, both included.
struct LevelSpan {
    int first = 1;
    int last = 1;
};

// The mean score of a span of levels; none when no level in it has a score.
std::optional<double> MeanScore(const ScoreCurve& curve, LevelSpan span);

// A curve that never falls may still be flat. Over a long curve difficulty
// climbs when its late levels are clearly harder than its early ones: the
// late span's mean score is at least (1 + minRise) times the early span's.
// Not climbing when either span has no score.
struct ClimbCheck {
    std::optional<double> earlyMean;
    std::optional<double> lateMean;
    double rise = 0;  // (late - early) / early
    bool climbing = false;
};
ClimbCheck CheckClimb(const ScoreCurve& curve, LevelSpan early, LevelSpan late, double minRise);

}  // namespace puzzle
