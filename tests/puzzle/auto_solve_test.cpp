#include "puzzle/solver/auto_solve.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "puzzle/io/puzzle_config.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_generator.h"
#include "puzzle/solver/replay_plan.h"
#include "puzzle/tube_liquids.h"
#include "tests/support/capturing_log.h"

namespace puzzle::Solve {
namespace {

using Moves = std::vector<std::array<int, 3>>;

Moves AsTriples(const std::vector<Move>& moves) {
    Moves triples;
    for (const Move& move : moves) {
        triples.push_back({move.x, move.y, move.countBallMove});
    }
    return triples;
}

std::vector<std::vector<int>> Liquids(const LevelData& level) {
    std::vector<std::vector<int>> result;
    for (const TubeData& tube : level.tubes) {
        result.push_back(tube.liquids);
    }
    return result;
}

// Plays the moves with the play-field rules and reports whether they win.
bool Replays(const LevelData& level, int capacity, const std::vector<Move>& moves) {
    std::vector<TubeLiquids> tubes;
    for (const TubeData& data : level.ShownTubes()) {
        tubes.emplace_back(capacity).SetUp(data.liquids);
    }
    for (const Move& move : moves) {
        TubeLiquids& from = tubes[static_cast<std::size_t>(move.x)];
        TubeLiquids& to = tubes[static_cast<std::size_t>(move.y)];
        if (!CanPour(from, to) || CountLiquidOut(from, to, {}) < move.countBallMove) {
            return false;
        }
        const int color = from.TopColor();
        to.ExpectPour(color, move.countBallMove);
        to.ReceiveLayers(color, move.countBallMove);
        from.ReleaseLayers(move.countBallMove);
    }
    return IsLevelWon(tubes);
}

std::vector<Move> Solve(AutoSolve& solver, const LevelData& level, std::optional<int> capacity = std::nullopt) {
    solver.SolveLevel(level, capacity);
    solver.WaitForSolve();
    return solver.BestSolve();
}

const Moves kSmallSolution = {{0, 3, 1}, {0, 4, 1}, {1, 0, 1}, {1, 3, 1}, {0, 1, 2}, {0, 4, 1}, {2, 4, 2}, {2, 3, 2}};

TEST(AutoSolve, FirstSolutionOfTheSmallDeal) {
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    const LevelData level = LevelGenerator::SimpleGenerateLevel(0, 3, 4);
    EXPECT_EQ(AsTriples(Solve(solver, level)), kSmallSolution);
    EXPECT_EQ(solver.TryCount(), 14);
    EXPECT_EQ(solver.ResultCount(), 1);
    EXPECT_FALSE(solver.IsRunning());
    EXPECT_TRUE(Replays(level, 4, solver.BestSolve()));
}

TEST(AutoSolve, FullSearchKeepsOnlyShorterSolutions) {
    AutoSolve solver;
    const LevelData level = LevelGenerator::SimpleGenerateLevel(0, 3, 4);
    EXPECT_EQ(Solve(solver, level).size(), 8u);
    EXPECT_EQ(solver.BestSolveSteps(), 8);
    EXPECT_EQ(solver.ResultCount(), 1);
}

TEST(AutoSolve, ResultCountGrowsWithEachShorterSolution) {
    AutoSolve solver;
    const LevelData level = LevelGenerator::SimpleGenerateValidLevel(60, 7, 4);
    solver.isStopOnFirstResult = true;
    const std::size_t first = Solve(solver, level).size();
    solver.isStopOnFirstResult = false;
    solver.solveMaxTryCount = 200000;
    const std::vector<Move> best = Solve(solver, level);
    ASSERT_FALSE(best.empty());
    EXPECT_LE(best.size(), first);
    EXPECT_EQ(solver.ResultCount() > 1, best.size() < first);
    EXPECT_TRUE(Replays(level, 4, best));
}

TEST(AutoSolve, SolvedStartHasNoResult) {
    AutoSolve solver;
    const LevelData sorted{4, {{{0, 0, 0, 0}}, {{1, 1, 1, 1}}}};
    EXPECT_TRUE(Solve(solver, sorted).empty());
    EXPECT_FALSE(solver.IsHaveResult());
}

// The hint polls for a result right after starting a solve: the previous
// solve's answer must be gone by then, or the hint replays stale moves.
TEST(AutoSolve, ASecondSolveForgetsTheFirstAnswerBeforeItReturns) {
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    ASSERT_FALSE(Solve(solver, LevelGenerator::SimpleGenerateLevel(0, 3, 4)).empty());
    const LevelData sorted{4, {{{0, 0, 0, 0}}, {{1, 1, 1, 1}}}};
    solver.SolveLevel(sorted);
    EXPECT_FALSE(solver.IsHaveResult());
    EXPECT_TRUE(solver.BestSolve().empty());
    solver.WaitForSolve();
}

// A position where no tube is full: with the tube size taken from the
// listed tubes (3) it cannot be solved; with the play field's capacity it can.
TEST(AutoSolve, CapacityOfThePlayFieldMakesPartialPositionsSolvable) {
    const LevelData position{5, {{{0, 1, 1}}, {{1, 0, 0}}, {{2, 2, 2}}, {{2, 0}}, {{1}}}};
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    EXPECT_TRUE(Solve(solver, position).empty());
    const std::vector<Move> moves = Solve(solver, position, 4);
    EXPECT_FALSE(moves.empty());
    EXPECT_TRUE(Replays(position, 4, moves));
}

// Dead ends: positions the search backs out of with nothing new below them.
TEST(AutoSolve, CountsTheDeadEndsOfTheLastSolve) {
    struct DeadEndCase {
        const char* name;
        LevelData level;
        int capacity;
        int deadEnds;
    };
    const DeadEndCase cases[] = {
        // Both tubes full: no pour at all from the start.
        {"no pour possible", {2, {{{0, 1}}, {{1, 0}}}}, 2, 1},
        // The only pour sorts it.
        {"one pour sorts", {3, {{{0, 0, 0}}, {{0}}, {{1, 1, 1, 1}}}}, 4, 0},
        // Splitting the tube gives two lone layers that cannot go anywhere
        // new: the split is a dead end, the start is not.
        {"colours short of a tube", {2, {{{1, 0}}}}, 2, 1},
    };
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    for (const DeadEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Solve(solver, c.level, c.capacity);
        EXPECT_EQ(solver.DeadEndCount(), c.deadEnds);
    }
    // A larger unsolvable deal: every branch ends in a dead end, and there
    // are never more of them than tries.
    Solve(solver, LevelGenerator::SimpleGenerateLevel(5, 5, 4), 6);
    EXPECT_FALSE(solver.IsHaveResult());
    EXPECT_GT(solver.DeadEndCount(), 0);
    EXPECT_LT(solver.DeadEndCount(), solver.TryCount());
}

TEST(AutoSolve, NodeLimitEndsTheSearch) {
    AutoSolve solver;
    solver.solveMaxTryCount = 50;
    Solve(solver, LevelGenerator::SimpleGenerateValidLevel(300, 11, 4));
    EXPECT_LE(solver.TryCount(), 51 + 13);  // at most one node's sources past the limit
    EXPECT_FALSE(solver.IsRunning());
}

// Colours of four layers in tubes of six can never be sorted, so the search
// runs until it is stopped.
LevelData EndlessPosition() { return LevelGenerator::SimpleGenerateLevel(999, 12, 4); }

TEST(AutoSolve, SecondSolveWhileRunningIsRefused) {
    fizzwell::testing::CapturingLog log;
    AutoSolve solver;
    solver.SolveLevel(EndlessPosition(), 6);
    ASSERT_TRUE(solver.IsRunning());
    solver.SolveLevel(LevelGenerator::SimpleGenerateLevel(0, 3, 4));
    solver.StopSolveLevel();
    EXPECT_FALSE(solver.IsRunning());
    EXPECT_FALSE(solver.IsHaveResult());
    // Read once the worker has ended: it logs its own lines when it stops.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "Cannot Solve when running another Solve");
}

TEST(AutoSolve, StopAndDestroyWhileRunningEndTheWorker) {
    auto solver = std::make_unique<AutoSolve>();
    solver->SolveLevel(EndlessPosition(), 6);
    solver.reset();  // must join, not hang or crash
    SUCCEED();
}

TEST(AutoSolve, BadPositionsAreRejected) {
    AutoSolve solver;
    EXPECT_THROW(solver.SolveLevel(LevelData{3, {{{0, 0, 0, 0, 0}}}}, 4), std::invalid_argument);
    EXPECT_THROW(solver.SolveLevel(LevelData{3, {{{300}}}}, 4), std::invalid_argument);
    // Sizes beyond the solver's limits are refused before any allocation.
    EXPECT_THROW(solver.SolveLevel(LevelData{3, {{{1}}}}, 500000000), std::invalid_argument);
    EXPECT_THROW(solver.SolveLevel(LevelData{65, {}}, 4), std::invalid_argument);
    EXPECT_THROW(solver.SolveLevel(LevelData{3, {}}, -1), std::invalid_argument);
    EXPECT_FALSE(solver.IsRunning());
}

// Nothing to search: no tubes at all, or tubes with nothing in them (the
// position's key is empty then; checked under the sanitizers).
TEST(AutoSolve, ALevelWithoutTubesOrLayersEndsWithoutAResult) {
    for (const LevelData& level : {LevelData{0, {}}, LevelData{3, {}}}) {
        AutoSolve solver;
        EXPECT_TRUE(Solve(solver, level).empty());
        EXPECT_FALSE(solver.IsHaveResult());
        EXPECT_FALSE(solver.IsRunning());
    }
}

TEST(AutoSolve, ShippedTutorialLevelsAreSolvable) {
    const LevelList tutorials = io::LoadTutorialLevels(io::TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    for (const LevelData& level : tutorials.data) {
        AutoSolve solver;
        solver.isStopOnFirstResult = true;
        const std::vector<Move> moves = Solve(solver, level, 4);
        EXPECT_FALSE(moves.empty());
        EXPECT_TRUE(Replays(level, 4, moves));
    }
}

// The first tutorial level guides one pour, from tube 0 to tube 1: it must
// be allowed, and the level must still be won after it.
TEST(AutoSolve, TheFirstTutorialLevelsGuidedPourIsAllowedAndLeavesItWinnable) {
    const LevelList tutorials = io::LoadTutorialLevels(io::TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    ASSERT_FALSE(tutorials.data.empty());
    const LevelData& first = tutorials.data.front();
    std::vector<TubeLiquids> tubes;
    for (const TubeData& data : first.ShownTubes()) tubes.emplace_back(4).SetUp(data.liquids);
    ASSERT_GE(tubes.size(), 2u);
    ASSERT_TRUE(CanPour(tubes[0], tubes[1]));
    const int layers = CountLiquidOut(tubes[0], tubes[1], {});
    const int color = tubes[0].TopColor();
    tubes[1].ExpectPour(color, layers);
    tubes[1].ReceiveLayers(color, layers);
    tubes[0].ReleaseLayers(layers);
    LevelData after{first.numberTube, {}};
    for (const TubeLiquids& tube : tubes) after.tubes.push_back({tube.Liquids()});
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    const std::vector<Move> moves = Solve(solver, after, 4);
    EXPECT_FALSE(moves.empty());
    EXPECT_TRUE(Replays(after, 4, moves));
}

TEST(LevelMaker, KnownLevels) {
    AutoSolve maker;
    const LevelData small = maker.MakeLevelData(4, 3, 5, 0);
    EXPECT_EQ(Liquids(small), (std::vector<std::vector<int>>{{1, 0, 2, 1}, {0, 2, 0, 2}, {1, 1, 0, 2}, {}, {}}));
    EXPECT_EQ(small.numberTube, 5);
    EXPECT_EQ(maker.MakeTryCount(), 18);

    const LevelData listed = maker.MakeLevelData(4, 5, 7, 272);
    EXPECT_EQ(Liquids(listed), (std::vector<std::vector<int>>{
                                   {3, 1, 0, 3}, {2, 3, 1, 2}, {2, 1, 3, 2}, {0, 4, 0, 4}, {1, 4, 0, 4}, {}, {}}));
}

TEST(LevelMaker, MadeLevelsAreSolvable) {
    for (const auto& [seed, colors, capacity] :
         std::vector<std::array<int, 3>>{{271, 9, 4}, {1000, 11, 5}, {7, 6, 5}}) {
        const LevelData level = LevelGenerator::GenerateValidLevel(seed, colors, capacity);
        ASSERT_EQ(level.numberTube, colors + 2);
        AutoSolve solver;
        solver.isStopOnFirstResult = true;
        const std::vector<Move> moves = Solve(solver, level, capacity);
        EXPECT_TRUE(Replays(level, capacity, moves)) << seed;
    }
}

TEST(LevelMaker, TubeNumberCoversTheColoursPlusOne) {
    AutoSolve maker;
    EXPECT_EQ(maker.MakeLevelData(4, 4, 2, 3).numberTube, 5);
}

// The main-thread queue of a test: actions posted by the worker run when
// the test drains it, like the game's dispatcher on the next frame.
class PostQueue {
public:
    MainThreadPost Poster() {
        return [this](std::function<void()> action) {
            std::lock_guard lock(m_Mutex);
            m_Actions.push_back(std::move(action));
        };
    }
    bool RunOne() {
        std::function<void()> action;
        {
            std::lock_guard lock(m_Mutex);
            if (m_Actions.empty()) {
                return false;
            }
            action = std::move(m_Actions.front());
            m_Actions.pop_front();
        }
        action();
        return true;
    }

private:
    std::mutex m_Mutex;
    std::deque<std::function<void()>> m_Actions;
};

class RecordingLabel : public ISolveProgressLabel {
public:
    void SetLabel(const std::string& text) override { labels.push_back(text); }
    std::vector<std::string> labels;
};

TEST(Sweep, ChainsThroughTheLevelsOnTheMainThread) {
    PostQueue queue;
    RecordingLabel label;
    AutoSolve solver;
    solver.SetMainThreadPost(queue.Poster());
    solver.FindLevelsCannotSolve(&label, 3, 6);
    while (solver.IsSweeping()) {
        solver.WaitForSolve();
        queue.RunOne();
    }
    EXPECT_EQ(solver.CountCannotSolve(), 0);
    EXPECT_EQ(label.labels,
              (std::vector<std::string>{"FindCannotSolve: 0 | CurrentLevel: 4", "FindCannotSolve: 0 | CurrentLevel: 5",
                                        "FindCannotSolve: 0 | CurrentLevel: 6",
                                        "FindCannotSolve: 0 | CurrentLevel: 7"}));
}

// The sweep solves what the game deals: a fixed-curve deal without a
// solution is re-dealt there, so the sweep must not report it.
TEST(Sweep, SolvesEachLevelAsTheGameDealsIt) {
    PostQueue queue;
    AutoSolve solver;
    solver.SetMainThreadPost(queue.Poster());
    for (const int levelNumber : ListFixedCurveRedealt()) {
        solver.FindLevelsCannotSolve(nullptr, levelNumber - 1, levelNumber - 1);
        while (solver.IsSweeping()) {
            solver.WaitForSolve();
            queue.RunOne();
        }
        EXPECT_EQ(solver.CountCannotSolve(), 0) << "level " << levelNumber;
    }
}

// A dealer decides what the sweep solves: a level it deals without a
// solution is reported, a level it leaves out (made by the solver) is not
// solved, and the chain goes on through both.
TEST(Sweep, SolvesWhatItsDealerDeals) {
    PostQueue queue;
    RecordingLabel label;
    AutoSolve solver;
    solver.SetMainThreadPost(queue.Poster());
    LevelData stuck;  // two full tubes of two colours, no room to pour
    stuck.numberTube = 2;
    stuck.tubes = {{{0, 1}}, {{1, 0}}};
    std::vector<int> dealt;
    solver.SetSweepDealer([&](int levelIndex) -> std::optional<LevelChoice> {
        dealt.push_back(levelIndex);
        if (levelIndex == 4) return std::nullopt;
        if (levelIndex == 5) return LevelChoice{stuck, 2};
        return LevelChoice{FixedCurveLevel(levelIndex), kFixedCurveCapacity};
    });
    solver.FindLevelsCannotSolve(&label, 3, 6);
    while (solver.IsSweeping()) {
        solver.WaitForSolve();
        queue.RunOne();
    }
    EXPECT_EQ(dealt, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(solver.CountCannotSolve(), 1);
    EXPECT_EQ(label.labels.back(), "FindCannotSolve: 1 | CurrentLevel: 7");
}

TEST(Replay, TapsAndWaitsForEachMove) {
    using Kind = ReplayStep::Kind;
    const ReplayTimings timings{0.2f, 0.3f, 0.25f, 0.2f};
    const std::vector<Move> moves = {Move(0, 3, false, 2), Move(1, 0, false, 1)};
    const auto steps = BuildReplay(moves, timings, {.maxStep = 1});
    const std::vector<ReplayStep> expected = {
        {Kind::WaitFrame, -1, 0, {}},
        {Kind::Log, -1, 0, "Move:0-3-2"},
        {Kind::TapTube, 0, 0, {}},
        {Kind::WaitSeconds, -1, 0.2f + 0.1f, {}},
        {Kind::TapTube, 3, 0, {}},
        {Kind::WaitSeconds, -1, 0.3f + 0.5f + 0.2f + 0.1f, {}},
        {Kind::Finish, -1, 0, "END RUN RESULT"},
    };
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(BuildReplay({}, timings).empty());
}

TEST(Replay, WaterBallModeTapsOnePairPerLayer) {
    const auto steps = BuildReplay({Move(2, 5, false, 3)}, {}, {.maxStep = std::nullopt, .onePairPerLayer = true});
    int taps = 0;
    for (const ReplayStep& step : steps) {
        taps += step.kind == ReplayStep::Kind::TapTube ? 1 : 0;
    }
    EXPECT_EQ(taps, 6);
}

}  // namespace
}  // namespace puzzle::Solve

namespace puzzle::Solve {
namespace {

// Dealt levels the solver cannot solve are listed in their table and made by
// the solver instead; the first levels of two tables, each of which holds
// such a level early on, must all have a solution.
TEST(ShippedTables, EveryLevelHasASolution) {
    const auto designs = io::LoadLevelDesigns(io::LevelDesignFile(FIZZWELL_ASSETS_DIR));
    const LevelList tutorials = io::LoadTutorialLevels(io::TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    fizzwell::testing::CapturingLog quiet;
    for (int version : {1, 7}) {
        LevelChoiceInput input;
        input.switches.isDifficultyZeph = true;
        input.switches.difficultyVersion = version;
        input.tutorials = &tutorials;
        input.levelDesigns = &designs;
        AutoSolve solver;
        solver.isStopOnFirstResult = true;
        solver.solveMaxTimeSeconds = 20;
        for (int index = 0; index < 1100; ++index) {
            input.levelIndex = index;
            const LevelChoice choice = ChooseLevel(input);
            solver.SolveLevel(choice.level, choice.capacity);
            solver.WaitForSolve();
            EXPECT_TRUE(solver.IsHaveResult()) << "table " << version << ", level " << index + 1;
        }
    }
}

// Across the whole range players reach: a spread of each table's levels, and
// every level a table has the solver make because its dealt level has no
// solution (a made level falls back to the deal when the maker gives up).
TEST(ShippedTables, ASampleOfEveryTablesLevelsHasASolution) {
    const auto designs = io::LoadLevelDesigns(io::LevelDesignFile(FIZZWELL_ASSETS_DIR));
    const LevelList tutorials = io::LoadTutorialLevels(io::TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    fizzwell::testing::CapturingLog quiet;
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    solver.solveMaxTimeSeconds = 20;
    for (int version = 1; version <= static_cast<int>(designs.size()); ++version) {
        LevelChoiceInput input;
        input.switches.isDifficultyZeph = true;
        input.switches.difficultyVersion = version;
        input.tutorials = &tutorials;
        input.levelDesigns = &designs;
        std::vector<int> levelNumbers;
        for (int level = 1; level <= 100'000; level += 1009) {
            levelNumbers.push_back(level);
        }
        const std::vector<int>& made = designs[static_cast<std::size_t>(version - 1)].listLevelSolverMade;
        levelNumbers.insert(levelNumbers.end(), made.begin(), made.end());
        // Dealt levels of the 12-colour rows, where 5-layer tubes take over
        // step by step, that have no solution: the first and the last.
        const std::map<int, std::vector<int>> dealtWithoutSolution = {
            {1, {2820, 99921}}, {2, {2810, 99921}}, {3, {2820, 99921}}, {4, {2820, 99921}},
            {5, {2820, 99921}}, {6, {2810, 99921}}, {7, {4836, 99921}},
        };
        for (const int level : dealtWithoutSolution.at(version)) {
            EXPECT_TRUE(designs[static_cast<std::size_t>(version - 1)].IsSolverMade(level))
                << "table " << version << ", level " << level;
            levelNumbers.push_back(level);
        }
        int solverMade = 0;
        for (const int level : levelNumbers) {
            input.levelIndex = level - 1;
            const LevelChoice choice = ChooseLevel(input);
            solverMade += choice.source == LevelSource::TableSolverMade ? 1 : 0;
            solver.SolveLevel(choice.level, choice.capacity);
            solver.WaitForSolve();
            EXPECT_TRUE(solver.IsHaveResult()) << "table " << version << ", level " << level;
        }
        EXPECT_GE(solverMade, static_cast<int>(made.size())) << "table " << version;
    }

    // The fixed curve, dealt without tables; 90207 is re-dealt.
    LevelChoiceInput fixed;
    std::vector<int> fixedLevels = {90207};
    for (int level = 1; level <= 100'000; level += 1009) {
        fixedLevels.push_back(level);
    }
    for (const int level : fixedLevels) {
        fixed.levelIndex = level - 1;
        const LevelChoice choice = ChooseLevel(fixed);
        solver.SolveLevel(choice.level, choice.capacity);
        solver.WaitForSolve();
        EXPECT_TRUE(solver.IsHaveResult()) << "fixed curve, level " << level;
    }
}

}  // namespace
}  // namespace puzzle::Solve
