// The solver and the level maker against the plain reference on the same
// positions. Counters: nodes (tries) per solve and nodes per second.
#include <benchmark/benchmark.h>

#include <thread>

#include "bench/reference/reference_solver.h"
#include "puzzle/io/puzzle_config.h"
#include "puzzle/level_design.h"
#include "puzzle/level_generator.h"
#include "puzzle/log.h"
#include "puzzle/solver/auto_solve.h"
#include "puzzle/solver/depth_first_search.h"

namespace {

using puzzle::LevelData;
using puzzle::LevelGenerator;
using puzzle::Solve::AutoSolve;

// Keeps the level maker's per-level log line out of the timings.
class SilentLog : public puzzle::ILogSink {
public:
    void Write(puzzle::LogLevel, std::string_view) override {}
};
SilentLog g_Silent;

// A dealt start position of a level index of the given colour count.
LevelData Dealt(int colors) { return LevelGenerator::SimpleGenerateValidLevel(1000 + colors, colors, 4); }

constexpr int kFullSearchNodes = 300000;

void Report(benchmark::State& state, int tries) {
    state.counters["nodes"] = tries;
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(tries) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void RunFast(benchmark::State& state, const LevelData& level, int tubeSize, bool firstOnly, int maxTries) {
    AutoSolve solver;
    solver.isStopOnFirstResult = firstOnly;
    solver.solveMaxTryCount = maxTries;
    solver.solveMaxTimeSeconds = 1e6f;
    int tries = 0;
    for (auto _ : state) {
        solver.SolveLevel(level, tubeSize);
        solver.WaitForSolve();
        tries = solver.TryCount();
    }
    Report(state, tries);
}

template <class Reference = fizzwell::reference::ReferenceSolver>
void RunReference(benchmark::State& state, const LevelData& level, int tubeSize, bool firstOnly, int maxTries) {
    Reference solver;
    solver.isStopOnFirstResult = firstOnly;
    solver.solveMaxTryCount = maxTries;
    int tries = 0;
    for (auto _ : state) {
        tries = solver.Solve(level, tubeSize).tryCount;
    }
    Report(state, tries);
}

void BM_SolveFirst(benchmark::State& state) {
    RunFast(state, Dealt(static_cast<int>(state.range(0))), 4, true, 10000000);
}
void BM_SolveFirstReference(benchmark::State& state) {
    RunReference(state, Dealt(static_cast<int>(state.range(0))), 4, true, 10000000);
}
BENCHMARK(BM_SolveFirst)->Arg(5)->Arg(7)->Arg(9)->Arg(11)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SolveFirstReference)
    ->Arg(5)
    ->Arg(7)
    ->Arg(9)
    ->Arg(11)
    ->Arg(12)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The full search (first result not final), bounded by a node limit so that
// both sides visit the same nodes.
void BM_FullSearch(benchmark::State& state) {
    RunFast(state, Dealt(static_cast<int>(state.range(0))), 4, false, kFullSearchNodes);
}
void BM_FullSearchReference(benchmark::State& state) {
    RunReference(state, Dealt(static_cast<int>(state.range(0))), 4, false, kFullSearchNodes);
}
BENCHMARK(BM_FullSearch)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullSearchReference)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->UseRealTime();

// The hint's answer time: from the start of a first-result solve on the
// game's main thread to its answer, with the hint's slice run in the call
// (slice:10000) or all of it handed to the worker (slice:0). An answer
// within the call is there in the frame of the tap; one from the worker is
// seen by the hint at the next frame, 16.7 ms later at 60 frames a second.
void BM_HintAnswer(benchmark::State& state) {
    AutoSolve::SetMainThread();
    const LevelData level = Dealt(static_cast<int>(state.range(0)));
    AutoSolve solver;
    solver.isStopOnFirstResult = true;
    solver.solveMaxTimeSeconds = 3;
    solver.mainThreadSliceTries = static_cast<int>(state.range(1));
    int inCall = 0;
    for (auto _ : state) {
        solver.SolveLevel(level, 4);
        inCall += solver.IsRunning() ? 0 : 1;
        while (!solver.IsHaveResult() && solver.IsRunning()) {}
        state.PauseTiming();
        solver.WaitForSolve();
        state.ResumeTiming();
    }
    // Whether the answer was there when the hint first looked, right after the call.
    state.counters["answer at first look"] = benchmark::Counter(static_cast<double>(inCall),
                                                                benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = solver.TryCount();
    AutoSolve::SetMainThread(std::thread::id{});
}
BENCHMARK(BM_HintAnswer)
    ->ArgNames({"colors", "slice"})
    ->ArgsProduct({{5, 7, 9, 12, 14, 16}, {0, 10000}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Full searches of 1 to 10 million nodes, where the visited set outgrows the
// caches: dealt levels of seed 99 (9 colours: 4.2 M nodes to the end; 12:
// 5.2 M; 14: stopped at 10 M), and of seed 5 at 12 colours (stopped at 10 M);
// 16 colours for the visited set's memory at the widest keys.
LevelData DealtValid(int seed, int colors) { return LevelGenerator::SimpleGenerateValidLevel(seed, colors, 4); }
constexpr int kLargeSearchNodes = 10000000;

// The visited set's bytes at the end of one more search of the level, run
// outside the timing (the process's peak is that plus about 7 MB).
void ReportVisitedBytes(benchmark::State& state, const LevelData& level, int maxTries) {
    puzzle::Solve::DepthFirstSearch search;
    puzzle::Solve::DepthFirstSearch::Limits limits;
    limits.maxTries = maxTries;
    limits.maxSeconds = 1e6;
    search.Start(puzzle::Solve::SolverState::FromLevel(level, 4), limits, nullptr);
    search.Run();
    state.counters["visited"] = static_cast<double>(search.VisitedCount());
    state.counters["visited MB"] = static_cast<double>(search.VisitedBytes()) / 1e6;
}

void BM_LargeSearch(benchmark::State& state) {
    const LevelData level = DealtValid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RunFast(state, level, 4, false, kLargeSearchNodes);
    ReportVisitedBytes(state, level, kLargeSearchNodes);
}
void BM_LargeSearchReference(benchmark::State& state) {
    RunReference(state, DealtValid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), 4, false,
                 kLargeSearchNodes);
}
void LargeSearchArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"seed", "colors"})->Args({99, 9})->Args({99, 12})->Args({99, 14})->Args({5, 12})->Args({5, 16});
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
}
void BM_LargeSearchHashedReference(benchmark::State& state) {
    RunReference<fizzwell::reference::HashedReferenceSolver>(
        state, DealtValid(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), 4, false,
        kLargeSearchNodes);
}
BENCHMARK(BM_LargeSearch)->Apply(LargeSearchArgs);
BENCHMARK(BM_LargeSearchReference)->Apply(LargeSearchArgs)->Iterations(1);
BENCHMARK(BM_LargeSearchHashedReference)->Apply(LargeSearchArgs)->Iterations(3);

// Four-layer colours in six-layer tubes: no position is ever solved.
void BM_NoSolution(benchmark::State& state) {
    RunFast(state, LevelGenerator::SimpleGenerateLevel(5, 7, 4), 6, true, kFullSearchNodes);
}
void BM_NoSolutionReference(benchmark::State& state) {
    RunReference(state, LevelGenerator::SimpleGenerateLevel(5, 7, 4), 6, true, kFullSearchNodes);
}
BENCHMARK(BM_NoSolution)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NoSolutionReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The solver-made levels of difficulty version 7: every listed level number
// with the colours and capacity its table row gives.
struct ListedLevel {
    int seed;
    int colors;
    int capacity;
};

std::vector<ListedLevel> ListedLevels() {
    const auto tables = puzzle::io::LoadLevelDesigns(puzzle::io::LevelDesignFile(FIZZWELL_ASSETS_DIR));
    const puzzle::LevelDesignConfig* table = puzzle::SelectLevelDesign(tables, 7);
    std::vector<ListedLevel> levels;
    for (int number : puzzle::ListLevelInvalid5Tube()) {
        const puzzle::LevelConfig* row = table->RowFor(number);
        levels.push_back({number - 1, row->GetNumberLiquidType(number), row->GetNumberLiquidPerTube(number)});
    }
    return levels;
}

void BM_MakeListedLevels(benchmark::State& state) {
    puzzle::Log::SetSink(&g_Silent);
    const auto levels = ListedLevels();
    int tries = 0;
    for (auto _ : state) {
        tries = 0;
        for (const ListedLevel& level : levels) {
            AutoSolve maker;
            benchmark::DoNotOptimize(maker.MakeLevelData(level.capacity, level.colors, level.colors + 2, level.seed));
            tries += maker.MakeTryCount();
        }
    }
    Report(state, tries);
    puzzle::Log::SetSink(nullptr);
}
void BM_MakeListedLevelsReference(benchmark::State& state) {
    const auto levels = ListedLevels();
    int tries = 0;
    for (auto _ : state) {
        tries = 0;
        for (const ListedLevel& level : levels) {
            fizzwell::reference::ReferenceMaker maker;
            benchmark::DoNotOptimize(maker.MakeLevelData(level.capacity, level.colors, level.colors + 2, level.seed));
            tries += maker.TryCount();
        }
    }
    Report(state, tries);
}
BENCHMARK(BM_MakeListedLevels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MakeListedLevelsReference)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
