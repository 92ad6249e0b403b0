// solve, par, make-level: the solvers and the level maker.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "app/cli/cli_context.h"
#include "app/cli/level_switches.h"
#include "puzzle/io/json_fields.h"
#include "puzzle/io/level_json.h"
#include "puzzle/level_design.h"
#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"
#include "puzzle/solver/optimal_solve.h"

namespace fizzwell::cli {

namespace {

using puzzle::Solve::AutoSolve;

struct SolveOptions {
    std::string file;
    std::optional<int> index;
    std::vector<std::string> switches;
    bool first = false;
    double maxSeconds = 120;
    int maxTries = 10000000;
};

struct MakeOptions {
    int tubeSize = 4;
    int colors = 0;
    int tubes = 0;
    int seed = 0;
};

// Short solves are looked at often, so that their time is the solver's and
// not the wait's; long ones seldom.
std::chrono::microseconds PollInterval(std::chrono::steady_clock::time_point start) {
    using namespace std::chrono_literals;
    return std::chrono::steady_clock::now() - start < 100ms ? 100us : 2ms;
}

// Waits for a solve, writing a progress line to stderr once a second when
// it runs long.
void WaitWithProgress(AutoSolve& solver) {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    auto nextReport = start + 1s;
    bool reported = false;
    while (solver.IsRunning()) {
        std::this_thread::sleep_for(PollInterval(start));
        if (std::chrono::steady_clock::now() >= nextReport) {
            std::cerr << "\rsolving: " << solver.ProgressText() << std::flush;
            reported = true;
            nextReport += 1s;
        }
    }
    solver.WaitForSolve();
    if (reported) {
        std::cerr << '\n';
    }
}

nlohmann::json MovesJson(const std::vector<puzzle::Solve::Move>& moves) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& move : moves) {
        list.push_back({move.x, move.y, move.countBallMove});
    }
    return list;
}

// A level as printed by deal or level; "capacity", when present, is the
// size of every tube.
struct LevelFile {
    puzzle::LevelData level;
    std::optional<int> capacity;
};

LevelFile ReadLevelFile(const std::string& path) {
    const nlohmann::json document = puzzle::io::ReadJsonFile(path);
    const puzzle::io::JsonFields fields(path);
    LevelFile file{puzzle::io::ReadLevel(document, fields), std::nullopt};
    if (document.contains("capacity")) {
        file.capacity = fields.Int(document, "capacity", "", 1, puzzle::io::kMaxTubeLayers);
    }
    return file;
}

struct ParOptions {
    std::string file;
    std::size_t maxNodes = 2'000'000;
    double maxSeconds = 600;
};

const char* StatusName(puzzle::Solve::OptimalStatus status) {
    switch (status) {
        case puzzle::Solve::OptimalStatus::Solved: return "solved";
        case puzzle::Solve::OptimalStatus::Unsolvable: return "unsolvable";
        case puzzle::Solve::OptimalStatus::NodeLimit: return "node limit";
        case puzzle::Solve::OptimalStatus::Stopped: return "time limit";
    }
    return "";
}

// The fewest pours for a level file, searched on this thread: the search
// itself stops at the time limit.
void RunPar(const ParOptions& options) {
    const LevelFile file = ReadLevelFile(options.file);
    puzzle::Solve::SolverState state;
    try {
        int size = 0;  // without a capacity, the fullest tube's, as solve takes it
        for (const puzzle::TubeData& tube : file.level.tubes) {
            size = std::max(size, static_cast<int>(tube.liquids.size()));
        }
        state = puzzle::Solve::SolverState::FromLevel(file.level, file.capacity.value_or(size));
    } catch (const std::invalid_argument& error) {
        throw UsageError(std::string("the position cannot be solved as given: ") + error.what());
    }
    const auto start = std::chrono::steady_clock::now();
    puzzle::Solve::OptimalLimits limits{options.maxNodes};
    limits.deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(options.maxSeconds));
    const puzzle::Solve::OptimalResult result = puzzle::Solve::FindOptimalSolution(state, limits);
    const bool solved = result.status == puzzle::Solve::OptimalStatus::Solved;
    // Ordered, so that the line starts with the answer.
    const nlohmann::ordered_json line{
        {"par", solved ? nlohmann::json(result.par) : nlohmann::json(nullptr)},
        {"proven", result.Proven()},
        {"status", StatusName(result.status)},
        {"lowerBound", result.lowerBound},
        {"moves", MovesJson(result.moves)},
        {"expanded", result.expanded},
        {"stored", result.stored},
        {"seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()}};
    std::cout << line.dump() << '\n';
}

void RunSolve(const SolveOptions& options, const CliContext& context) {
    if (options.file.empty() == !options.index.has_value()) {
        throw UsageError("solve takes exactly one of --file and --index");
    }
    puzzle::LevelData level;
    std::optional<int> capacity;
    if (options.index) {
        const ChosenLevel chosen = ChooseLevelFor(context, *options.index, 0, options.switches);
        const puzzle::io::JsonFields fields("level " + std::to_string(*options.index));
        level = puzzle::io::ReadLevel(chosen.level, fields);
        capacity = chosen.capacity;
    } else {
        LevelFile file = ReadLevelFile(options.file);
        level = std::move(file.level);
        capacity = file.capacity;
    }

    AutoSolve solver;
    solver.isStopOnFirstResult = options.first;
    solver.solveMaxTimeSeconds = static_cast<float>(options.maxSeconds);
    solver.solveMaxTryCount = options.maxTries;
    // Most solves end within this slice, on this thread; a longer one goes
    // on on the worker and shows its progress.
    solver.mainThreadSliceTries = 1'000'000;
    try {
        solver.SolveLevel(level, capacity);
    } catch (const std::invalid_argument& error) {
        throw UsageError(std::string("the position cannot be solved as given: ") + error.what());
    }
    WaitWithProgress(solver);
    const auto best = solver.BestSolve();
    PrintJson({{"found", !best.empty()},
               {"moves", MovesJson(best)},
               {"tryCount", solver.TryCount()},
               {"results", solver.ResultCount()},
               {"seconds", solver.ElapsedSeconds()}});
}

// The maker keeps every position it tries; its try limit is lowered so that
// those stay within this many bytes (large tubes in large numbers would
// otherwise ask for many gigabytes and minutes).
constexpr std::size_t kMakeMemoryBudget = std::size_t{256} << 20;

void RunMakeLevel(const MakeOptions& options) {
    AutoSolve maker;
    const auto positionBytes = static_cast<std::size_t>(std::max(options.tubes, options.colors + 1)) *
                               static_cast<std::size_t>(options.tubeSize);
    const int tries = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(maker.solveMaxTryCount), kMakeMemoryBudget / positionBytes));
    const puzzle::LevelData level = maker.MakeLevelDataWithin(options.tubeSize, options.colors, options.tubes,
                                                              options.seed, tries);
    nlohmann::json out = puzzle::io::ToJson(level);
    out["tryCount"] = maker.MakeTryCount();
    // False when the maker hit its node limit and the level is the sorted start.
    out["made"] = maker.LastMakeSucceeded();
    PrintJson(out);
}

}  // namespace

void AddSolveCommand(CLI::App& app, const CliContext& context) {
    auto solve = std::make_shared<SolveOptions>();
    CLI::App* solveCommand = app.add_subcommand("solve", "Solve a position: a level file or the level of an index");
    solveCommand->add_option("--file", solve->file, "Level JSON as printed by deal or level")->check(CLI::ExistingFile);
    solveCommand->add_option("--index", solve->index, "0-based level index")->check(kLevelIndexRange);
    solveCommand->add_option("--switch", solve->switches, "A game switch for --index, NAME=VALUE (repeatable)");
    solveCommand->add_flag("--first", solve->first, "Stop at the first solution");
    solveCommand->add_option("--max-seconds", solve->maxSeconds, "Time limit")->check(CLI::Range(1e-3, 86400.0));
    solveCommand->add_option("--max-tries", solve->maxTries, "Node limit")->check(CLI::Range(1, 1'000'000'000));
    solveCommand->callback([solve, &context] { RunSolve(*solve, context); });
}

void AddParCommand(CLI::App& app) {
    auto par = std::make_shared<ParOptions>();
    CLI::App* parCommand = app.add_subcommand("par", "The fewest pours that sort a level file, proven by search");
    parCommand->add_option("--file", par->file, "Level JSON as printed by deal or level")
        ->required()
        ->check(CLI::ExistingFile);
    parCommand->add_option("--max-nodes", par->maxNodes, "Positions kept at most (about 100 bytes each)")
        ->check(CLI::Range(std::size_t{1}, std::size_t{50'000'000}));
    parCommand->add_option("--max-seconds", par->maxSeconds, "Time limit")->check(CLI::Range(1e-3, 86400.0));
    parCommand->callback([par] { RunPar(*par); });
}

void AddMakeLevelCommand(CLI::App& app) {
    auto make = std::make_shared<MakeOptions>();
    CLI::App* makeCommand = app.add_subcommand("make-level", "The level maker's scramble of a sorted level");
    makeCommand->add_option("--tube-size", make->tubeSize, "Layers per tube")->required()->check(CLI::Range(1, 16));
    // With the extra empty tube the maker adds, 63 colours fill the 64 tubes the solver takes.
    makeCommand->add_option("--colors", make->colors, "Number of colours")->required()->check(CLI::Range(1, 63));
    makeCommand->add_option("--tubes", make->tubes, "Number of tubes")->required()->check(CLI::Range(1, 64));
    makeCommand->add_option("--seed", make->seed, "Seed")->required();
    makeCommand->callback([make] { RunMakeLevel(*make); });
}

}  // namespace fizzwell::cli
