// Level start: the level choice of every level index, as the game runs it
// on the calling thread when a level begins. Counters give the mean and the
// worst single level start.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "puzzle/io/puzzle_config.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_generator.h"
#include "puzzle/level_prefetch.h"
#include "puzzle/log.h"
#include "puzzle/solver/auto_solve.h"

namespace {

class SilentLog : public puzzle::ILogSink {
public:
    void Write(puzzle::LogLevel, std::string_view) override {}
};
SilentLog g_Silent;

struct Config {
    puzzle::LevelList tutorials = puzzle::io::LoadTutorialLevels(puzzle::io::TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    std::vector<puzzle::LevelDesignConfig> designs = puzzle::io::LoadLevelDesigns(
        puzzle::io::LevelDesignFile(FIZZWELL_ASSETS_DIR));
};

const Config& Shipped() {
    static const Config config;
    return config;
}

// Times the level start of each index; reports mean and worst.
template <typename Indices>
void TimeLevelStarts(benchmark::State& state, const puzzle::LevelSwitches& switches, const Indices& indices) {
    puzzle::Log::SetSink(&g_Silent);
    puzzle::Solve::AutoSolve playField;
    puzzle::LevelChoiceInput input;
    input.switches = switches;
    input.tutorials = &Shipped().tutorials;
    input.levelDesigns = &Shipped().designs;
    input.makeSolverLevel = [&playField](int seed, int colors, int capacity) {
        return puzzle::LevelGenerator::GenerateValidLevel(seed, colors, capacity, playField);
    };
    double worst = 0;
    int worstIndex = -1;
    double total = 0;
    for (auto _ : state) {
        for (int index : indices) {
            input.levelIndex = index;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(puzzle::ChooseLevel(input));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            if (seconds > worst) {
                worst = seconds;
                worstIndex = index;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(indices.size());
    state.counters["mean_us"] = total / static_cast<double>(indices.size()) / static_cast<double>(state.iterations()) *
                                1e6;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["worst_level"] = worstIndex + 1;
    puzzle::Log::SetSink(nullptr);
}

std::vector<int> FirstLevels(int count) {
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        indices[static_cast<std::size_t>(i)] = i;
    }
    return indices;
}

// Levels 1 to 10,000 of each difficulty table (state.range(0) is the version).
void BM_LevelStartTable(benchmark::State& state) {
    puzzle::LevelSwitches switches;
    switches.isDifficultyZeph = true;
    switches.difficultyVersion = static_cast<int>(state.range(0));
    TimeLevelStarts(state, switches, FirstLevels(10000));
}
BENCHMARK(BM_LevelStartTable)->DenseRange(1, 7)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with the new level generator: rows with a capacity exception are
// made by the solver.
void BM_LevelStartNewGenerator(benchmark::State& state) {
    puzzle::LevelSwitches switches;
    switches.isDifficultyZeph = true;
    switches.isNewLevelGenerator = true;
    switches.difficultyVersion = static_cast<int>(state.range(0));
    TimeLevelStarts(state, switches, FirstLevels(10000));
}
BENCHMARK(BM_LevelStartNewGenerator)->Arg(3)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

// The 80 solver-made levels of difficulty version 7.
void BM_LevelStartListed(benchmark::State& state) {
    puzzle::LevelSwitches switches;
    switches.isDifficultyZeph = true;
    switches.difficultyVersion = 7;
    std::vector<int> indices;
    for (int number : puzzle::ListLevelInvalid5Tube()) {
        indices.push_back(number - 1);
    }
    TimeLevelStarts(state, switches, indices);
}
BENCHMARK(BM_LevelStartListed)->Iterations(3)->Unit(benchmark::kMillisecond);

// The main thread's part of starting every solver-made level among levels
// 1 to 10,000, as the game starts them. range(0) picks the switches: 0 the
// first table (what new players get), 1 difficulty version 7 with the new
// level generator (the most solver-made levels, the largest). range(1) = 0
// makes each level on the spot, as level starts did before; 1 takes it
// from the levels made ahead on the worker (made before the clock starts,
// as while the level before is played).
void BM_LevelStartSolverMade(benchmark::State& state) {
    puzzle::Log::SetSink(&g_Silent);
    puzzle::LevelChoiceInput input;
    input.switches.isDifficultyZeph = true;
    input.switches.difficultyVersion = state.range(0) == 0 ? 1 : 7;
    input.switches.isNewLevelGenerator = state.range(0) == 1;
    input.tutorials = &Shipped().tutorials;
    input.levelDesigns = &Shipped().designs;
    const bool madeAhead = state.range(1) == 1;
    std::vector<int> indices;
    for (int index = 0; index < 10000; ++index) {
        input.levelIndex = index;
        if (puzzle::SolverLevelRequestFor(input)) {
            indices.push_back(index);
        }
    }
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        puzzle::LevelPrefetch prefetch;
        if (madeAhead) {
            input.makeSolverLevel = [&prefetch](int seed, int colors, int capacity) {
                return prefetch.Take({seed, colors, capacity});
            };
        }
        for (int index : indices) {
            input.levelIndex = index;
            if (madeAhead) {
                const auto request = puzzle::SolverLevelRequestFor(input);
                prefetch.Prefetch(*request);
                while (!prefetch.IsMade(*request)) {
                    std::this_thread::yield();
                }
            }
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(puzzle::ChooseLevel(input));
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            worst = std::max(worst, seconds);
        }
    }
    const double starts = static_cast<double>(indices.size()) * static_cast<double>(state.iterations());
    state.counters["levels"] = static_cast<double>(indices.size());
    state.counters["mean_us"] = total / starts * 1e6;
    state.counters["worst_ms"] = worst * 1e3;
    puzzle::Log::SetSink(nullptr);
}
BENCHMARK(BM_LevelStartSolverMade)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"switches", "ahead"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The fixed curve without tables.
void BM_LevelStartFixedCurve(benchmark::State& state) { TimeLevelStarts(state, {}, FirstLevels(10000)); }
BENCHMARK(BM_LevelStartFixedCurve)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
