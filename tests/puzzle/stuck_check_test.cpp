/*
 * Checks when a position counts as stuck. Small positions written by hand, with 4 layers to a
 * tube, are given to CheckStuck together with a set of positions already seen, and each expected
 * verdict follows from which pours lead somewhere new. Further tests cover the search bound, the
 * cancel flag and what makes two positions the same. The last test walks every position that small
 * levels can reach and holds the check against the solver: a level the solver can solve must never
 * be called stuck.
 */
#include "puzzle/stuck_check.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "puzzle/board.h"
#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"

namespace puzzle {
namespace {

using Tubes = std::vector<std::vector<int>>;  // top first

constexpr PlayerPours kPourAll{{true, false}, false};
// The second flag wins over the first: with both set, one layer moves a pour, however long the run
// on top is.
constexpr PlayerPours kOneLayer{{true, true}, false};
// The last flag stops a completed tube from giving. A full tube of 0s then cannot pour onto {0,
// 1}, though colour and room would allow it.
constexpr PlayerPours kSealed{{true, false}, true};

SeenPositions Seen(const std::vector<Tubes>& positions) {
    SeenPositions seen;
    for (const Tubes& tubes : positions) seen.Add(tubes);
    return seen;
}

// Turns a verdict into words for failure messages. The switch has no default, so a compiler that
// checks enum switches can point out a new verdict; the last return covers values outside the
// enum.
const char* Name(StuckVerdict verdict) {
    switch (verdict) {
        case StuckVerdict::WayForward: return "way forward";
        case StuckVerdict::NoPour: return "no pour";
        case StuckVerdict::OnlyLoops: return "only loops";
        case StuckVerdict::Undecided: return "undecided";
    }
    return "?";
}

// Two tubes that hand one layer back and forth: a full tube's top goes onto
// the other, which only has room for one and can only give it back.
const Tubes kLoopStart{{0, 0, 1, 2}, {0, 1, 2}, {2, 1, 2, 1}};
// Reached from kLoopStart by one pour: two 0s lie on top, but the second tube has room for one, so
// one moves. The way back is the same pour mirrored. The third tube is full and shows a 2, so it
// takes no part.
const Tubes kLoopOther{{0, 1, 2}, {0, 0, 1, 2}, {2, 1, 2, 1}};
// Four 0s over two tubes: pouring all moves two at a time between the two
// ends, one layer a pour passes through the even split.
const Tubes kRunStart{{0, 0, 0, 1}, {0, 1}};
// With pour-all, the run of three 0s meets room for two, so two layers move and the tubes trade
// places.
const Tubes kRunAllMoved{{0, 1}, {0, 0, 0, 1}};
// After a single layer has moved, both tubes hold two 0s over a 1. Pouring all from either end
// jumps over this position, which is why the verdict can differ between the modes.
const Tubes kRunOneMoved{{0, 0, 1}, {0, 0, 1}};

TEST(StuckCheck, TellsDeadEndsAndLoopsFromPositionsWithAWayForward) {
    struct Case {
        const char* name;
        Tubes position;
        std::vector<Tubes> seen;  // besides the position itself
        PlayerPours pours;
        StuckVerdict expected;
    };
    const Case cases[] = {
        {"two full mixed tubes", {{0, 1, 0, 1}, {1, 0, 1, 0}}, {}, kPourAll, StuckVerdict::NoPour},
        {"room left, but under another colour", {{0, 1, 1, 1}, {1, 0, 0}}, {}, kPourAll, StuckVerdict::NoPour},
        {"no pour in water-ball mode either", {{0, 1, 1, 1}, {1, 0, 0}}, {}, kOneLayer, StuckVerdict::NoPour},
        {"a won position is not stuck", {{0, 0, 0, 0}, {}, {1, 1, 1, 1}}, {}, kPourAll, StuckVerdict::WayForward},
        {"an empty tube takes anything", {{0, 1, 0, 1}, {1, 0, 1, 0}, {}}, {}, kPourAll, StuckVerdict::WayForward},
        {"the loop's other end not seen yet", kLoopStart, {}, kPourAll, StuckVerdict::WayForward},
        {"the loop's other end seen", kLoopStart, {kLoopOther}, kPourAll, StuckVerdict::OnlyLoops},
        {"the same loop in water-ball mode", kLoopStart, {kLoopOther}, kOneLayer, StuckVerdict::OnlyLoops},
        {"seen positions that are not on the loop",
         kLoopStart,
         {kRunStart, kRunAllMoved},
         kPourAll,
         StuckVerdict::WayForward},
        {"pouring all: both ends seen", kRunStart, {kRunAllMoved}, kPourAll, StuckVerdict::OnlyLoops},
        {"one layer a pour reaches a position pouring all never does",
         kRunStart,
         {kRunAllMoved},
         kOneLayer,
         StuckVerdict::WayForward},
        {"one layer a pour: all three seen",
         kRunStart,
         {kRunAllMoved, kRunOneMoved},
         kOneLayer,
         StuckVerdict::OnlyLoops},
        {"a completed tube pours onto its colour",
         {{0, 0, 0, 0}, {0, 1}, {1, 2, 1, 2}},
         {},
         kPourAll,
         StuckVerdict::WayForward},
        {"a sealed completed tube does not", {{0, 0, 0, 0}, {0, 1}, {1, 2, 1, 2}}, {}, kSealed, StuckVerdict::NoPour},
        {"a tube not yet full is not sealed", {{0, 0, 0}, {0, 1}, {1, 2, 1, 2}}, {}, kSealed, StuckVerdict::WayForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start is not put into the seen set here, yet CheckStuck counts it as seen: with only
        // kRunAllMoved given, the pour back to kRunStart still makes a loop.
        const StuckVerdict verdict = CheckStuck(c.position, 4, Seen(c.seen), c.pours);
        EXPECT_EQ(verdict, c.expected) << Name(verdict) << " instead of " << Name(c.expected);
    }
}

// The loop has two positions, its start and its other end. With a bound of 1 the search cannot
// finish and must not claim a loop; with 2 it can.
TEST(StuckCheck, SaysNothingWhenItsBoundIsHitOrItIsCancelled) {
    const SeenPositions seen = Seen({kLoopOther});
    ASSERT_EQ(CheckStuck(kLoopStart, 4, seen, kPourAll, {1, nullptr}), StuckVerdict::Undecided)
        << "two positions to expand, one allowed";
    EXPECT_EQ(CheckStuck(kLoopStart, 4, seen, kPourAll, {2, nullptr}), StuckVerdict::OnlyLoops);
    // Set before the call. The bound of 100 is far more than the loop needs, so only the flag can
    // lead to Undecided.
    const std::atomic<bool> cancelled{true};
    EXPECT_EQ(CheckStuck(kLoopStart, 4, seen, kPourAll, {100, &cancelled}), StuckVerdict::Undecided);
}

TEST(StuckCheck, APositionIsKnownByItsTubesInTheirPlaces) {
    // Add returns true only for a position not held yet. It takes plain tubes or a Board, and both
    // forms must give the same identity.
    SeenPositions seen;
    EXPECT_TRUE(seen.Add(Tubes{{0, 1}, {}}));
    EXPECT_FALSE(seen.Add(Board({{0, 1}, {}}, 4))) << "the same tubes again";
    EXPECT_TRUE(seen.Add(Tubes{{}, {0, 1}})) << "the same tubes swapped is another position";
    EXPECT_TRUE(seen.Add(Tubes{{0}, {1}})) << "layers do not run over into the next tube";
    EXPECT_TRUE(seen.Add(Tubes{{1, 0}, {}}));
    EXPECT_TRUE(seen.Add(Tubes{{10}, {}})) << "colour 10 is not colours 1 and 0";
    EXPECT_TRUE(seen.Add(Tubes{{1}, {0}}));
    // Seven positions were added and one was a repeat, which leaves six.
    EXPECT_EQ(seen.Size(), 6u);
}

// Every position the pours reach from `start`, won ones included (at most
// `limit`; empty when there are more).
std::vector<Tubes> Reachable(const Tubes& start, int capacity, const PourOptions& options, std::size_t limit) {
    // The start is in the set from the beginning, so an empty result can only mean that the limit
    // was passed.
    std::set<Tubes> found{start};
    std::deque<Tubes> queue{start};
    while (!queue.empty()) {
        // The board is built before pop_front, because the front element is gone after it.
        const Board board(queue.front(), capacity);
        queue.pop_front();
        for (int from = 0; from < board.TubeCount(); ++from)
            for (int to = 0; to < board.TubeCount(); ++to)
                if (const auto pour = board.PourFor(from, to, options)) {
                    Board next = board;
                    next.Apply(*pour);
                    // A position is queued only when it is new to the set. Pours can lead back to
                    // earlier positions, and without this test the walk would go round such loops
                    // without end.
                    if (found.insert(next.Tubes()).second) queue.push_back(next.Tubes());
                    if (found.size() > limit) return {};
                }
    }
    return {found.begin(), found.end()};
}

// Levels the hint's solver solves are never called stuck, even when every
// position they can reach, the won ones among them, counts as seen: only
// the win in reach keeps the check from a false alarm.
TEST(StuckCheck, NeverCallsAPositionTheSolverSolvesStuck) {
    // Solver-made levels and dealt ones, three colours in five tubes.
    std::vector<std::pair<std::string, LevelData>> levels;
    for (int seed = 1; seed <= 8; ++seed) {
        Solve::AutoSolve maker;
        const LevelData level = maker.MakeLevelDataWithin(4, 3, 5, seed, 20000);
        // Making a level within the bound can fail, so only a success joins the list. The dealt
        // level joins in either case and is filtered by the solver below.
        if (maker.LastMakeSucceeded()) levels.emplace_back("made, seed " + std::to_string(seed), level);
        levels.emplace_back("dealt, seed " + std::to_string(seed),
                            LevelGenerator::SimpleGenerateValidLevel(seed, 3, 4));
    }
    int checked = 0;
    for (const auto& [name, level] : levels) {
        Solve::AutoSolve solver;
        solver.isStopOnFirstResult = true;
        solver.SolveLevel(level, 4);
        solver.WaitForSolve();
        // The promise covers only levels with a solution found, so the others are left out rather
        // than counted as failures.
        if (!solver.IsHaveResult()) continue;
        const Board board = Board::FromLevel(level, 4);
        for (const PlayerPours& pours : {kPourAll, kOneLayer}) {
            SCOPED_TRACE(name + (pours.pour.isWaterBall ? ", one layer" : ", pour all"));
            // The walk uses the same pours as the check below. Positions from another pour mode
            // could leave some unseen, and those would count as a way forward by themselves.
            const std::vector<Tubes> everything = Reachable(board.Tubes(), 4, pours.pour, 100000);
            ASSERT_FALSE(everything.empty()) << "a small level reaches few positions";
            // With every reachable position seen, nothing new is left to find. The next check has
            // nothing seen, so both extremes must give the same verdict.
            EXPECT_EQ(CheckStuck(board.Tubes(), 4, Seen(everything), pours), StuckVerdict::WayForward);
            EXPECT_EQ(CheckStuck(board.Tubes(), 4, SeenPositions{}, pours), StuckVerdict::WayForward);
            ++checked;
        }
    }
    // Each solved level counts twice, once for each pour mode. Sixteen levels at most give 32
    // checks, so 20 asks for at least ten solved levels.
    EXPECT_GE(checked, 20) << "too few solvable levels to check";
}

}  // namespace
}  // namespace puzzle
