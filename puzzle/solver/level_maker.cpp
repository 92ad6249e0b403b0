// The level maker: scrambles a sorted position by single-layer reverse
// moves, in an order fixed by the seed, on the calling thread.
#include <bit>
#include <chrono>
#include <numeric>

#include "puzzle/log.h"
#include "puzzle/random_utils.h"
#include "puzzle/solver/auto_solve.h"

namespace puzzle::Solve {

namespace {

// Depth starts at 1 and each call adds one single-layer move, so a scramble is at most 100 moves
// long.
constexpr int kMaxMakeDepth = 100;

// The sum is taken unsigned because signed overflow is undefined: INT_MAX plus 1 wraps to INT_MIN.
int WrappingAdd(int a, int b) { return static_cast<int>(static_cast<unsigned int>(a) + static_cast<unsigned int>(b)); }

// The two overloads let TryMake run on either kind of visited set; both return whether the
// position was new.
bool InsertPosition(StateSet& set, const SolverState& state) { return set.Insert(state.KeyData()); }
bool InsertPosition(PackedStateSet& set, const SolverState& state) {
    return set.Insert(state.PackedKey(), state.KeyHash());
}

}  // namespace

LevelData AutoSolve::MakeLevelData(int tubeSize, int colorNumber, int tubeNumber, int randomSeed) {
    return MakeLevelDataWithin(tubeSize, colorNumber, tubeNumber, randomSeed, solveMaxTryCount);
}

LevelData AutoSolve::MakeLevelDataWithin(int tubeSize, int colorNumber, int tubeNumber, int randomSeed, int maxTries) {
    m_MakeLevel = randomSeed;
    m_MakeMaxTryCount = maxTries;
    // At least one tube must start empty, since full tubes leave no slot for the first move: 5
    // colours with 4 tubes asked for gives 6 tubes.
    tubeNumber = std::max(tubeNumber, colorNumber + 1);
    std::vector<int> colors(static_cast<std::size_t>(colorNumber));
    std::iota(colors.begin(), colors.end(), 0);
    ListUtils::ShuffleWithSeed(colors, randomSeed);

    std::vector<Tube> tubes;
    for (int t = 0; t < tubeNumber; ++t) {
        Tube& tube = tubes.emplace_back(t, tubeSize);
        if (t < colorNumber) {
            tube.balls.assign(static_cast<std::size_t>(tubeSize), colors[static_cast<std::size_t>(t)]);
        }
    }
    SolverState state = SolverState::FromTubes(tubes);
    // The result is not returned here; a caller learns of a failed make through LastMakeSucceeded.
    StartMake(state, randomSeed);
    return state.ToLevel();
}

void AutoSolve::StartMakeLevel(std::vector<Tube>& listTube, int randomSeed) {
    SolverState state = SolverState::FromTubes(listTube);
    m_MakeMaxTryCount = solveMaxTryCount;
    StartMake(state, randomSeed);
    listTube = state.ToTubes();
}

bool AutoSolve::TryMakeLevel(std::vector<Tube>& listTube, StateSet& infoSet, int move, int, int randomSeed) {
    SolverState state = SolverState::FromTubes(listTube);
    m_MakeMaxTryCount = solveMaxTryCount;
    if (m_DictListIndex.size() != static_cast<std::size_t>(state.TubeCount())) {
        m_DictListIndex.assign(static_cast<std::size_t>(state.TubeCount()), {});
    }
    const bool made = TryMake(state, infoSet, move, randomSeed);
    listTube = state.ToTubes();
    return made;
}

bool AutoSolve::StartMake(SolverState& state, int randomSeed) {
    const auto start = std::chrono::steady_clock::now();
    m_MakeTryCount = 0;
    // MakeOrder shuffles only empty entries, so orders kept from an earlier seed would be reused
    // if they were not cleared here.
    m_DictListIndex.assign(static_cast<std::size_t>(state.TubeCount()), {});
    PackedStateSet infoSet;
    infoSet.Reset(state.KeyShape());
    m_LastMakeSucceeded = TryMake(state, infoSet, 1, randomSeed);

    // Empty tubes go to the end; the filled ones keep their order.
    for (int i = 0; i < state.TubeCount(); ++i) {
        if (!state.IsEmpty(i)) {
            continue;
        }
        // Swapping with the nearest filled tube is what keeps the order: A _ _ B C becomes A B _ _
        // C, then A B C _ _.
        for (int j = i + 1; j < state.TubeCount(); ++j) {
            if (!state.IsEmpty(j)) {
                state.SwapTubes(i, j);
                break;
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Log::Info(FormatMessage("End Shuffle Level {0}. Time (s): {1}",
                            {std::to_string(m_MakeLevel + 1), std::to_string(seconds)}));
    return m_LastMakeSucceeded;
}

const std::vector<int>& AutoSolve::MakeOrder(int depth, int tubeCount, int randomSeed) {
    // The order is keyed by seed + (depth mod count); within one make the
    // seed is fixed, so depth mod count names the entry.
    auto& order = m_DictListIndex[static_cast<std::size_t>(depth % tubeCount)];
    if (order.empty()) {
        order.resize(static_cast<std::size_t>(tubeCount));
        std::iota(order.begin(), order.end(), 0);
        // With 7 tubes, depths 1, 8 and 15 share one order, shuffled with seed + 1.
        ListUtils::ShuffleWithSeed(order, WrappingAdd(randomSeed, depth % tubeCount));
    }
    return order;
}

// Backtracks depth first, one move a call. On true the state is left scrambled; on false every
// move made here has been undone, so the caller's loops go on from the position they had.
template <class Visited>
bool AutoSolve::TryMake(SolverState& state, Visited& infoSet, int depth, int randomSeed) {
    if (depth > kMaxMakeDepth) {
        return false;
    }
    // Positions stay in the set after a failed return, so one reached again by another path, even
    // a shorter one, is not searched twice.
    if (!InsertPosition(infoSet, state)) {
        return false;
    }
    // The count never goes down during a make, so once it passes the limit every deeper call fails
    // here. Callers still go through their remaining moves, and one of those can succeed by
    // itself.
    if (m_MakeTryCount > m_MakeMaxTryCount) {
        return false;
    }
    ++m_MakeTryCount;

    const int tubeCount = state.TubeCount();
    // Entries are filled in place and never move, so the reference holds
    // while deeper calls fill others.
    const std::vector<int>& order = MakeOrder(depth, tubeCount, randomSeed);
    for (const int s : order) {
        // The layer taken must leave its own colour on top or empty the tube, so that pouring it
        // back is a legal move.
        if (!state.IsSameColorTop2(s) && state.Count(s) != 1) {
            continue;
        }
        const int c = state.GetTopColor(s);
        for (const int r : order) {
            // A target whose top two layers match takes only that colour, so a pair is not buried
            // under another colour.
            if (r == s || !state.IsHaveSlot(r) || (state.IsSameColorTop2(r) && state.GetTopColor(r) != c)) {
                continue;
            }
            state.Move(s, r, c, 1);
            // Tested before going deeper, so a finished scramble ends with this move in place. The
            // second case applies only to the last move allowed, at depth 100, and accepts a
            // position with exactly two empty tubes.
            if (state.AllShuffled() || (std::popcount(state.EmptyTubes()) == 2 && depth >= kMaxMakeDepth)) {
                return true;
            }
            if (TryMake(state, infoSet, depth + 1, randomSeed)) {
                return true;
            }
            // Taking back the same single layer restores the position, which keeps c valid for the
            // next target.
            state.Move(r, s, c, 1);
        }
    }
    return false;
}

}  // namespace puzzle::Solve
