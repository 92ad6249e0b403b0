/*
 * Checks the optimal solver against answers worked out without it. Positions are written as
 * strings, turned into a SolverState for the search, and the returned pours are replayed by a
 * separate set of rules. On tiny positions a plain breadth-first search supplies the expected
 * length; larger ones are compared with fixed pars or with the hint's search. Further tests count
 * the positions an exhaustive search keeps and look at how a search ends when a node cap, stop
 * flag or deadline cuts it short. Since the oracle and the replay share the same pour rules, a
 * change to those rules affects both.
 */
#include "puzzle/solver/optimal_solve.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>

#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"

namespace puzzle::Solve {
namespace {

using Position = std::vector<std::string>;  // per tube, bottom first, 'a' + colour

// Letters become colour numbers by their distance from 'a', so "ca" is a tube with colour 2 at the
// bottom and 0 on top. Each tube's index is its place in the list, which lets the solver's moves
// be replayed on the same strings.
SolverState Build(const Position& tubes, int capacity) {
    std::vector<Tube> list;
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        Tube& tube = list.emplace_back(static_cast<int>(t), capacity);
        for (const char c : tubes[t]) {
            tube.balls.push_back(c - 'a');
        }
    }
    return SolverState::FromTubes(list);
}

// The inverse of Build: layer 0 is the bottom and becomes the first character. A tube without
// layers stays an empty string, so tube indices match those of the state.
Position FromState(const SolverState& state) {
    Position tubes(static_cast<std::size_t>(state.TubeCount()));
    for (int t = 0; t < state.TubeCount(); ++t) {
        for (int i = 0; i < state.Count(t); ++i) {
            tubes[static_cast<std::size_t>(t)].push_back(static_cast<char>('a' + state.Layer(t, i)));
        }
    }
    return tubes;
}

// Counts equal layers down from the top: "abb" gives 2 and "aaa" gives 3. The size test comes
// first, so an empty tube gives 0 without reading back().
int TopRun(const std::string& tube) {
    int run = 0;
    while (run < static_cast<int>(tube.size()) &&
           tube[tube.size() - 1 - static_cast<std::size_t>(run)] == tube.back()) {
        ++run;
    }
    return run;
}

// A tube counts as done when it is empty or holds one colour up to capacity. "aaa" at capacity 4
// is therefore not sorted, and a field with nothing but empty tubes is.
bool Sorted(const Position& tubes, int capacity) {
    for (const std::string& tube : tubes) {
        if (!tube.empty() && (static_cast<int>(tube.size()) != capacity || TopRun(tube) != capacity)) {
            return false;
        }
    }
    return true;
}

// Plays a pour by the rules, independently of the solver; false when illegal
// or when the layer count is not the whole top run that fits.
bool Apply(Position& tubes, int capacity, const Move& move) {
    // A negative index turns into a huge unsigned value here, so the range check below rejects it
    // along with indices that are too large.
    const auto from = static_cast<std::size_t>(move.x);
    const auto to = static_cast<std::size_t>(move.y);
    if (from >= tubes.size() || to >= tubes.size() || from == to || tubes[from].empty()) {
        return false;
    }
    std::string& a = tubes[from];
    std::string& b = tubes[to];
    const int room = capacity - static_cast<int>(b.size());
    if (room <= 0 || (!b.empty() && b.back() != a.back())) {
        return false;
    }
    // With "abbb" poured onto "ab" at capacity 4, the run is 3 but the room is 2, so exactly 2
    // layers must move; a move that claims 3, or only 1, is refused.
    const int layers = std::min(TopRun(a), room);
    if (layers != move.countBallMove) {
        return false;
    }
    // The colour is read from the source before the source is shortened. A pour can empty that
    // tube, after which back() would have nothing to read. Nothing is changed before this point,
    // so a refused pour leaves the position as it was.
    b.append(static_cast<std::size_t>(layers), a.back());
    a.resize(a.size() - static_cast<std::size_t>(layers));
    return true;
}

// Breadth-first search over every pour, tubes in place: the oracle for tiny
// positions. -1 when no sequence sorts the position.
int BruteForce(const Position& start, int capacity) {
    std::map<Position, int> seen{{start, 0}};
    std::deque<Position> queue{start};
    while (!queue.empty()) {
        // Copied rather than referenced, because pop_front destroys the queued element.
        const Position position = queue.front();
        queue.pop_front();
        const int depth = seen[position];
        // Positions leave the queue in order of depth, so the first sorted one gives the shortest
        // length. A start that is already sorted returns 0.
        if (Sorted(position, capacity)) {
            return depth;
        }
        for (std::size_t a = 0; a < position.size(); ++a) {
            for (std::size_t b = 0; b < position.size(); ++b) {
                Position next = position;
                if (a == b || position[a].empty()) continue;
                const int room = capacity - static_cast<int>(position[b].size());
                const int layers = std::min(TopRun(position[a]), room);
                if (!Apply(next, capacity, Move(static_cast<int>(a), static_cast<int>(b), false, layers))) continue;
                // The first depth recorded for a position is its smallest, so a later arrival is
                // neither stored nor queued again. This also ends the search when pours can be
                // undone.
                if (seen.emplace(next, depth + 1).second) {
                    queue.push_back(next);
                }
            }
        }
    }
    return -1;
}

// The positions reachable from the start, told apart only up to tube
// order, as the solver keys them.
std::size_t ReachableUpToTubeOrder(const Position& start, int capacity) {
    // Takes its argument by value, so only the key is sorted. The queue keeps tubes in place,
    // while {"ab", "ba"} and {"ba", "ab"} count as one position.
    const auto sorted = [](Position tubes) {
        std::sort(tubes.begin(), tubes.end());
        return tubes;
    };
    std::set<Position> seen{sorted(start)};
    std::deque<Position> queue{start};
    while (!queue.empty()) {
        const Position position = queue.front();
        queue.pop_front();
        for (std::size_t a = 0; a < position.size(); ++a) {
            for (std::size_t b = 0; b < position.size(); ++b) {
                if (a == b || position[a].empty()) continue;
                const int room = capacity - static_cast<int>(position[b].size());
                Position next = position;
                // The pour must run first: it changes next, and the key is built from the result.
                // An illegal pour stops the condition before anything is inserted.
                if (Apply(next, capacity,
                          Move(static_cast<int>(a), static_cast<int>(b), false, std::min(TopRun(position[a]), room))) &&
                    seen.insert(sorted(next)).second) {
                    queue.push_back(next);
                }
            }
        }
    }
    // The start itself is counted, so two full tubes "ab" and "ba" that allow no pour give 1.
    return seen.size();
}

// Ties the claimed par to a real sequence: one move per step, each legal in turn, ending sorted.
// It does not show that the sequence is shortest; callers compare par for that. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void ExpectSortsIn(const Position& start, int capacity, const OptimalResult& result) {
    ASSERT_EQ(result.status, OptimalStatus::Solved);
    ASSERT_EQ(static_cast<int>(result.moves.size()), result.par);
    Position position = start;
    for (const Move& move : result.moves) {
        ASSERT_TRUE(Apply(position, capacity, move)) << "illegal pour " << move.x << "->" << move.y;
    }
    EXPECT_TRUE(Sorted(position, capacity));
}

struct Case {
    const char* name;
    Position tubes;
    int capacity;
    // A value of -2 means that no length is written down and the oracle alone decides.
    int par;  // -1: unsolvable
};

TEST(OptimalSolveTest, KnownPositionsMatchBruteForce) {
    // "swap tops" shows how a par is reached: from "aab", "bba" and an empty tube, pour b into the
    // empty tube, a onto "aa", then the single b onto "bb", which makes 3.
    const Case cases[] = {
        {"already sorted", {"aaaa", "bbbb", ""}, 4, 0},
        {"empty field", {"", ""}, 4, 0},
        {"one pour", {"aaa", "a", "bbbb"}, 4, 1},
        {"swap tops", {"aab", "bba", ""}, 3, 3},
        {"deadlocked, no room", {"ab", "ba"}, 2, -1},
        {"colour not a tube's worth", {"aaa", "b", ""}, 4, -1},
        {"three pours", {"abbb", "ba", "aa"}, 4, 3},
        {"capacity 5", {"aabba", "bbaab", ""}, 5, -2},
        {"capacity 5, two empties", {"abcab", "cabca", "bcabc", "", ""}, 5, -2},
        {"three colours", {"abca", "bcab", "cabc", "", ""}, 4, -2},
        // The bound counts every run of a colour found at no tube's bottom,
        // and as many runs kept as a colour fills tubes.
        {"colours at no bottom", {"cab", "cba", "cab", "", ""}, 3, -2},
        {"one colour, two tubes' worth", {"aab", "aba", "baa", ""}, 3, -2},
        {"two colours, two tubes' worth each", {"ab", "ab", "ba", "ba", ""}, 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int oracle = BruteForce(c.tubes, c.capacity);
        // Checked before the solver runs, so a wrong entry in the table is not mistaken for a
        // solver error.
        if (c.par != -2) {
            ASSERT_EQ(oracle, c.par) << "the table disagrees with the oracle";
        }
        const OptimalResult result = FindOptimalSolution(Build(c.tubes, c.capacity));
        EXPECT_TRUE(result.Proven());
        if (oracle < 0) {
            EXPECT_EQ(result.status, OptimalStatus::Unsolvable);
            EXPECT_TRUE(result.moves.empty());
        } else {
            EXPECT_EQ(result.par, oracle);
            ExpectSortsIn(c.tubes, c.capacity, result);
        }
    }
}

TEST(OptimalSolveTest, DealtLevelsMatchBruteForce) {
    for (const int capacity : {4, 5}) {
        for (int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("capacity " + std::to_string(capacity) + " seed " + std::to_string(seed));
            const LevelData level = LevelGenerator::SimpleGenerateValidLevel(seed, 3, capacity);
            const SolverState state = SolverState::FromLevel(level, capacity);
            const Position start = FromState(state);
            const OptimalResult result = FindOptimalSolution(state);
            EXPECT_EQ(result.par, BruteForce(start, capacity));
            ExpectSortsIn(start, capacity, result);
        }
    }
}

// Shuffled layers over every tube height the search packs differently (up to
// eight layers a word, then two, then eight), with equal tubes and one or two
// empty ones.
TEST(OptimalSolveTest, ShuffledPositionsMatchBruteForce) {
    struct Shape {
        int colors;
        int capacity;
        int empty;
    };
    const Shape shapes[] = {{3, 2, 1}, {3, 3, 1}, {3, 3, 2}, {2, 4, 2}, {3, 4, 1},
                            {2, 5, 2}, {2, 8, 1}, {2, 9, 1}, {2, 17, 1}};
    // One fixed-seed generator serves all shapes in turn, so adding or reordering a shape changes
    // the shuffles of those after it.
    std::mt19937 random(21);
    for (const Shape& shape : shapes) {
        for (int round = 0; round < 8; ++round) {
            std::string layers;
            for (int c = 0; c < shape.colors; ++c) {
                layers.append(static_cast<std::size_t>(shape.capacity), static_cast<char>('a' + c));
            }
            std::shuffle(layers.begin(), layers.end(), random);
            Position tubes;
            const auto height = static_cast<std::size_t>(shape.capacity);
            // The string holds colors times capacity layers, so it cuts evenly into one full tube
            // per colour. Three colours at capacity 2 give 6 layers, cut at 0, 2 and 4.
            for (std::size_t at = 0; at < layers.size(); at += height) {
                tubes.push_back(layers.substr(at, height));
            }
            tubes.resize(tubes.size() + static_cast<std::size_t>(shape.empty));
            std::string shown;
            for (const std::string& tube : tubes) shown += "[" + tube + "]";
            SCOPED_TRACE(shown);
            const OptimalResult result = FindOptimalSolution(Build(tubes, shape.capacity));
            const int oracle = BruteForce(tubes, shape.capacity);
            ASSERT_TRUE(result.Proven());
            EXPECT_EQ(result.status == OptimalStatus::Solved ? result.par : -1, oracle);
            if (oracle >= 0) {
                ExpectSortsIn(tubes, shape.capacity, result);
            }
        }
    }
}

// Without a solution the search visits every reachable position: each must
// be kept exactly once, however its key was reached (a child's hash is made
// from its parent's, so a slip there would keep a position twice, and a
// merge of two positions would keep too few). Tubes of one, two and eight
// words.
TEST(OptimalSolveTest, ExhaustiveSearchKeepsEveryPositionOnce) {
    std::vector<std::pair<Position, int>> starts = {{{"ab", "ba"}, 2}, {{"aabba", "bbaab", ""}, 5}};
    LevelData dealt = LevelGenerator::SimpleGenerateValidLevel(1014, 14, 4);
    // The level lists 14 filled tubes; a total of 16 adds two empty ones. This is the same deal as
    // the 14-colour row marked unsolvable in DealtPositionsKeepTheirPar.
    dealt.numberTube = 16;
    starts.emplace_back(FromState(SolverState::FromLevel(dealt, 4)), 4);
    std::mt19937 random(3);
    for (const int capacity : {3, 9, 17}) {
        for (int round = 0; round < 12; ++round) {
            std::string layers = std::string(static_cast<std::size_t>(capacity), 'a') +
                                 std::string(static_cast<std::size_t>(capacity), 'b') +
                                 std::string(static_cast<std::size_t>(capacity), 'c');
            std::shuffle(layers.begin(), layers.end(), random);
            const auto height = static_cast<std::size_t>(capacity);
            starts.push_back(
                {{layers.substr(0, height), layers.substr(height, height), layers.substr(2 * height), ""}, capacity});
        }
    }
    int exhaustive = 0;
    for (const auto& [tubes, capacity] : starts) {
        const OptimalResult result = FindOptimalSolution(Build(tubes, capacity));
        ASSERT_TRUE(result.Proven());
        // A solved search may end before it has visited everything, so its counts need not equal
        // the reachable total.
        if (result.status != OptimalStatus::Unsolvable) {
            continue;
        }
        std::string shown;
        for (const std::string& tube : tubes) shown += "[" + tube + "]";
        SCOPED_TRACE(shown);
        ++exhaustive;
        const std::size_t reachable = ReachableUpToTubeOrder(tubes, capacity);
        EXPECT_EQ(result.stored, reachable);
        EXPECT_EQ(result.expanded, reachable);
    }
    // Keeps the test from passing with hardly anything compared, should most shuffles turn out
    // solvable.
    EXPECT_GE(exhaustive, 6);
}

// Dealt positions of the size players meet, with the pars another A* solver
// of this puzzle finds (4 layers) or that this one proved before (5 layers).
TEST(OptimalSolveTest, DealtPositionsKeepTheirPar) {
    struct Dealt {
        int colors;
        int empty;
        int capacity;
        int par;  // -1: unsolvable
    };
    const Dealt cases[] = {{12, 2, 4, 41}, {14, 2, 4, -1}, {16, 2, 4, 51}, {13, 2, 5, 51}, {15, 2, 5, 59}};
    for (const Dealt& c : cases) {
        SCOPED_TRACE(std::to_string(c.colors) + " colours, " + std::to_string(c.empty) + " empty, " +
                     std::to_string(c.capacity) + " layers");
        // The seed follows from the colour count, so the 12-colour row uses seed 1012. Changing
        // this formula would deal other levels, and the listed pars would no longer apply.
        LevelData level = LevelGenerator::SimpleGenerateValidLevel(1000 + c.colors, c.colors, c.capacity);
        level.numberTube = c.colors + c.empty;
        const SolverState state = SolverState::FromLevel(level, c.capacity);
        const OptimalResult result = FindOptimalSolution(state);
        ASSERT_TRUE(result.Proven());
        EXPECT_EQ(result.status == OptimalStatus::Solved ? result.par : -1, c.par);
        if (c.par >= 0) {
            ExpectSortsIn(FromState(state), c.capacity, result);
        }
    }
}

// Larger positions than the oracle takes: the hint's search agrees on which
// have a solution, and never finds a shorter one.
TEST(OptimalSolveTest, AgreesWithTheHintSearch) {
    for (int colors = 5; colors <= 8; ++colors) {
        for (const int empty : {1, 2}) {
            SCOPED_TRACE(std::to_string(colors) + " colours, " + std::to_string(empty) + " empty");
            LevelData level = LevelGenerator::SimpleGenerateValidLevel(1000 + colors, colors, 4);
            level.numberTube = colors + empty;
            const OptimalResult result = FindOptimalSolution(SolverState::FromLevel(level, 4));
            ASSERT_TRUE(result.Proven());
            AutoSolve hint;
            // The first solution found need not be the shortest, which is why its step count is
            // only required to be at least par.
            hint.isStopOnFirstResult = true;
            hint.SolveLevel(level, 4);
            hint.WaitForSolve();
            // Without this, a search that ran out of tries could pass for one that found no
            // solution, and the comparison below would mean nothing.
            ASSERT_LT(hint.TryCount(), hint.solveMaxTryCount) << "the hint's search gave up";
            EXPECT_EQ(hint.IsHaveResult(), result.status == OptimalStatus::Solved);
            if (hint.IsHaveResult()) {
                EXPECT_GE(hint.BestSolveSteps(), result.par);
                ExpectSortsIn(FromState(SolverState::FromLevel(level, 4)), 4, result);
            }
        }
    }
}

TEST(OptimalSolveTest, NodeLimitGivesUpWithASoundLowerBound) {
    const SolverState state = SolverState::FromLevel(LevelGenerator::SimpleGenerateValidLevel(7, 7, 4), 4);
    const OptimalResult full = FindOptimalSolution(state);
    // The bound below is compared with this par, so the uncapped search has to succeed first.
    ASSERT_EQ(full.status, OptimalStatus::Solved);
    const OptimalResult capped = FindOptimalSolution(state, OptimalLimits{50});
    EXPECT_EQ(capped.status, OptimalStatus::NodeLimit);
    EXPECT_FALSE(capped.Proven());
    EXPECT_TRUE(capped.moves.empty());
    EXPECT_GT(capped.lowerBound, 0);
    EXPECT_LE(capped.lowerBound, full.par);
    EXPECT_LE(capped.stored, 50u + 64u);  // at most one node's children past the cap
}

TEST(OptimalSolveTest, StopsOnRequestAndRunsOnTheWorker) {
    const SolverState state = SolverState::FromLevel(LevelGenerator::SimpleGenerateValidLevel(3, 6, 4), 4);
    // Set before the search begins, so the outcome does not depend on timing.
    std::atomic<bool> stop{true};
    const OptimalResult stopped = FindOptimalSolution(state, {}, &stop);
    EXPECT_EQ(stopped.status, OptimalStatus::Stopped);
    EXPECT_FALSE(stopped.Proven());
    EXPECT_TRUE(stopped.moves.empty());
    OptimalLimits late;
    // The deadline has already been reached when the search starts, so it must end as Stopped
    // without any flag.
    late.deadline = std::chrono::steady_clock::now();
    EXPECT_EQ(FindOptimalSolution(state, late).status, OptimalStatus::Stopped);

    OptimalSolve worker;
    worker.Start(state);
    // The result is read only after the wait, once the worker has finished.
    worker.Wait();
    EXPECT_FALSE(worker.IsRunning());
    const OptimalResult inline_ = FindOptimalSolution(state);
    EXPECT_EQ(worker.Result().par, inline_.par);
    EXPECT_EQ(worker.Result().status, OptimalStatus::Solved);
}

}  // namespace
}  // namespace puzzle::Solve
