// The optimal solver on dealt positions: 5..16 colours, one or two empty
// tubes, tubes of 4 and 5 layers, at most kNodeCap positions kept.
// Counters: par (-1 when not proven or unsolvable), proven, expanded and
// stored positions, positions expanded per second.
//   build/bench/bench/optimal_bench --benchmark_filter='Optimal/12/'
#include <benchmark/benchmark.h>

#include "puzzle/level_generator.h"
#include "puzzle/solver/optimal_solve.h"

namespace {

using puzzle::Solve::FindOptimalSolution;
using puzzle::Solve::OptimalLimits;
using puzzle::Solve::OptimalResult;
using puzzle::Solve::SolverState;

constexpr std::size_t kNodeCap = 4'000'000;

// A dealt level of the colour count; with one empty tube the deal is the
// same, one tube fewer (such positions may have no solution: par -1).
SolverState Dealt(int colors, int emptyTubes, int capacity) {
    puzzle::LevelData level = puzzle::LevelGenerator::SimpleGenerateValidLevel(1000 + colors, colors, capacity);
    level.numberTube = colors + emptyTubes;
    return SolverState::FromLevel(level, capacity);
}

void Optimal(benchmark::State& state) {
    const int colors = static_cast<int>(state.range(0));
    const int empty = static_cast<int>(state.range(1));
    const int capacity = static_cast<int>(state.range(2));
    const SolverState start = Dealt(colors, empty, capacity);
    OptimalResult result;
    for (auto _ : state) {
        result = FindOptimalSolution(start, OptimalLimits{kNodeCap});
        benchmark::DoNotOptimize(result.par);
    }
    state.counters["par"] = result.status == puzzle::Solve::OptimalStatus::Solved ? result.par : -1;
    state.counters["proven"] = result.Proven() ? 1 : 0;
    state.counters["expanded"] = static_cast<double>(result.expanded);
    state.counters["stored"] = static_cast<double>(result.stored);
    state.counters["expanded/s"] = benchmark::Counter(
        static_cast<double>(result.expanded) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Positions(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"colors", "empty", "capacity"});
    for (int colors = 5; colors <= 16; ++colors) {
        for (int empty : {1, 2}) {
            for (int capacity : {4, 5}) {
                bench->Args({colors, empty, capacity});
            }
        }
    }
}

BENCHMARK(Optimal)->Apply(Positions)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
