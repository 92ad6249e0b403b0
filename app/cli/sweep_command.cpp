// sweep: the levels of the difficulty tables through the game's own search,
// with par, dead ends and a difficulty score per level.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "app/cli/cli_context.h"
#include "app/cli/level_switches.h"
#include "app/cli/sweep_plot.h"
#include "game/core/config/game_config.h"
#include "game/core/config/game_config_loader.h"
#include "puzzle/difficulty.h"
#include "puzzle/log.h"
#include "puzzle/par_count.h"
#include "puzzle/solver/auto_solve.h"
#include "puzzle/solver/optimal_solve.h"

namespace fizzwell::cli {

namespace {

using Clock = std::chrono::steady_clock;

// The table number of the fixed curve, which the game deals without tables.
constexpr int kFixedCurve = 0;
constexpr int kScorePerBlock = 10'000;  // the summary's score columns
// The climb check compares the last 10,000 levels with levels 2,001-10,000
// (past the first climb through the colours), on sweeps of 20,000 levels on.
constexpr puzzle::LevelSpan kClimbEarly{2'001, 10'000};
// A sweep ending at level 20,000 has its late span at 10,001-20,000, just clear of the early one;
// ending at 19,999 it would start at 10,000 and overlap.
constexpr int kClimbLateLevels = 10'000;

// from and to are level indexes counted from zero, while parAllTo is a level number, one higher
// than its index. AddSweepCommand fills these fields from the command line; the initial values
// here are the defaults.
struct SweepOptions {
    int from = 0;
    int to = 999;
    // hardware_concurrency may return 0 when the count is unknown, so the lower bound keeps at
    // least one worker. The upper bound matches the range that --threads accepts.
    int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 256u));
    double maxSeconds = 120;
    int maxTries = 10'000'000;
    std::vector<std::string> tables;
    std::vector<std::string> switches;
    int parEvery = 1;
    int parAllTo = 1000;
    // When the optimal solver ends without a solution within this limit, the level has no par and
    // so no score; the sweep goes on.
    std::size_t parMaxNodes = 2'000'000;
    std::string plot;
    std::string plotScale = "auto";
    std::string resume;
    std::string report;
    int block = 1000;
    double tolerance = 0.05;
    double climbMin = 0.10;
    bool verbose = false;
};

// Coarser than puzzle::LevelSource: SourceOf folds its values into these three, and they are the
// only origins the output lines tell apart.
enum class Source { Dealt, SolverMade, Tutorial };

// These words go into the JSON lines and Resume compares against them. If one is renamed here
// alone, resumed lines with the new word would fall back to dealt.
const char* SourceName(Source source) {
    switch (source) {
        case Source::Dealt: return "dealt";
        case Source::SolverMade: return "solverMade";
        case Source::Tutorial: return "tutorial";
    }
    return "";
}

// Both tutorial kinds become one, and any value not named here counts as dealt, including
// enumerators added later.
Source SourceOf(puzzle::LevelSource source) {
    switch (source) {
        case puzzle::LevelSource::TableSolverMade: return Source::SolverMade;
        case puzzle::LevelSource::Tutorial:
        case puzzle::LevelSource::TutorialReplay: return Source::Tutorial;
        default: return Source::Dealt;
    }
}

// Whether par is measured on a level: every level up to --par-all-to, where
// levels differ most, then one in --par-every picked by a hash of the level
// number. The tables vary colours and capacity on every 2nd, 3rd, 5th ...
// level, so a plain stride (every 10th) would only ever meet some of those
// variants; the hash meets them all in their shares.
bool IsParSampled(int levelNumber, const SweepOptions& options) {
    // Zero switches par off altogether, so it is tested before the --par-all-to rule and wins over
    // it. It also keeps the modulo below from dividing by zero.
    if (options.parEvery <= 0) {
        return false;
    }
    if (options.parEvery == 1 || levelNumber <= options.parAllTo) {
        return true;
    }
    // The mixing steps of SplitMix64, in unsigned arithmetic that wraps on overflow. The outcome
    // depends on the level number alone, so every table and every resumed run with the same
    // options samples the same levels.
    std::uint64_t hash = static_cast<std::uint64_t>(levelNumber) + 0x9E3779B97F4A7C15ull;
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    hash ^= hash >> 31;
    // With --par-every 10 a level is sampled when its hash ends in the decimal digit 0, which is
    // about one level in ten.
    return hash % static_cast<std::uint64_t>(options.parEvery) == 0;
}

// One slot per table and level. During the sweep a slot is written only by the worker that took
// its level index, and the printing thread reads it only after that index is marked done.
struct LevelResult {
    // False means the level still has to be swept in this table; SweepUnit leaves slots alone
    // where it is true.
    bool present = false;
    bool resumed = false;  // read from an earlier run's lines, not printed again
    int colours = 0;
    int tubes = 0;
    int capacity = 0;
    Source source = Source::Dealt;
    bool solvable = false;
    bool gaveUp = false;  // the search hit its limits: neither solved nor proven stuck
    std::optional<int> par;
    std::optional<int> parLayers;  // layers the par line moves: its single-layer pours
    int layerMovesAtLeast = 0;     // no sorting takes fewer single-layer pours
    std::int64_t explored = 0;
    std::int64_t deadEnds = 0;
    // Set only when the hint's search solved the level and par was measured as well, since the
    // score is computed from both.
    std::optional<double> score;
};

// The ordered JSON type keeps the keys in the order given here. Resume reads these same keys back,
// so a key renamed or dropped here has to change there too. Missing optional values are written as
// null rather than left out.
nlohmann::ordered_json LineOf(int table, int level, int moveLimit, const LevelResult& result) {
    nlohmann::ordered_json line{{"table", table},
                                {"level", level},
                                {"colours", result.colours},
                                {"tubes", result.tubes},
                                {"capacity", result.capacity},
                                {"par", result.par ? nlohmann::ordered_json(*result.par) : nullptr},
                                {"parLayers", result.parLayers ? nlohmann::ordered_json(*result.parLayers) : nullptr},
                                {"layerMovesAtLeast", result.layerMovesAtLeast},
                                {"explored", result.explored},
                                {"deadEnds", result.deadEnds},
                                {"score", result.score ? nlohmann::ordered_json(*result.score) : nullptr},
                                {"solvable", result.solvable},
                                {"source", SourceName(result.source)},
                                {"moveLimit", moveLimit}};
    // Written only when true; Resume takes an absent key as false.
    if (result.gaveUp) {
        line["gaveUp"] = true;
    }
    return line;
}

std::string TableName(int table) { return table == kFixedCurve ? "fixed curve" : "table " + std::to_string(table); }

// The tables to sweep: difficulty versions 1..count, or 0 for the fixed curve.
std::vector<int> ParseTables(const std::vector<std::string>& names, int count) {
    std::vector<int> tables;
    // Drops repeats and keeps the first position, so each table owns exactly one row of results.
    // With four tables, "3" followed by "all" gives 3, 1, 2, 4.
    auto add = [&tables](int table) {
        if (std::find(tables.begin(), tables.end(), table) == tables.end()) {
            tables.push_back(table);
        }
    };
    // No --table at all means all. That word covers the numbered tables only; the fixed curve has
    // to be asked for by name.
    for (const std::string& name : names.empty() ? std::vector<std::string>{"all"} : names) {
        if (name == "all") {
            for (int t = 1; t <= count; ++t) {
                add(t);
            }
        } else if (name == "fixed") {
            add(kFixedCurve);
        } else {
            int table = 0;
            std::istringstream text(name);
            // The eof test rejects trailing text: "3" is read up to its end, while "3x" stops
            // before the x and leaves eof unset. Number 0 is refused too, because the fixed curve
            // goes by its word.
            if (!(text >> table) || !text.eof() || table < 1 || table > count) {
                throw UsageError("--table takes all, fixed or a table number 1.." + std::to_string(count) + ", got '" +
                                 name + "'");
            }
            add(table);
        }
    }
    return tables;
}

// Log lines of the level maker and the dealer (a re-dealt seed, a maker that
// gave up) would bury the progress line: counted, and shown with --verbose.
class SweepLogSink : public puzzle::ILogSink {
public:
    explicit SweepLogSink(bool verbose) : m_Verbose(verbose) {}
    void Write(puzzle::LogLevel level, std::string_view message) override {
        // Information lines are dropped without being counted, so the closing total covers the
        // levels other than Info only.
        if (level == puzzle::LogLevel::Info) {
            return;
        }
        m_Warnings.fetch_add(1, std::memory_order_relaxed);
        if (m_Verbose) {
            // The lock keeps messages of different workers from mixing. The leading line break
            // steps off the progress line, which is rewritten in place and has no line end of its
            // own.
            std::lock_guard lock(m_Mutex);
            std::cerr << '\n' << message << '\n';
        }
    }
    long long Warnings() const { return m_Warnings.load(); }

private:
    bool m_Verbose;
    std::atomic<long long> m_Warnings{0};
    std::mutex m_Mutex;
};

// Sweeps a range of level indexes over the chosen tables. Run fills the slots known from an
// earlier run, then starts workers that draw units (one level index in every table) from a shared
// counter, while the calling thread prints finished units in level order. Once all workers are
// joined, Summarise reads the complete results and writes the totals, plot and report. Result
// slots carry no lock: each unit has one writer and is handed over through its done flag.
class Sweep {
public:
    // Members are initialised in the order they are declared, so m_Tables and m_Count must stay
    // declared ahead of the vectors sized from them. A bad table name or an unreadable
    // configuration throws here, before any thread exists.
    Sweep(const SweepOptions& options, const CliContext& context)
        : m_Options(options),
          m_Context(context),
          m_Tables(ParseTables(options.tables, LevelTableCount(context))),
          m_Count(options.to - options.from + 1),
          m_Results(m_Tables.size(), std::vector<LevelResult>(static_cast<std::size_t>(m_Count))),
          m_UnitDone(static_cast<std::size_t>(m_Count)),
          m_MoveLimits(MoveLimits(context, options)) {}

    void Run();

private:
    // The first argument is a position in m_Tables, not a table number, and the second is counted
    // from --from.
    LevelResult& At(std::size_t table, int index) { return m_Results[table][static_cast<std::size_t>(index)]; }
    puzzle::LevelSwitches SwitchesFor(int table) const;
    void Resume();
    void Work();
    void SweepUnit(int unit, puzzle::Solve::AutoSolve& solver);
    LevelResult Measure(const puzzle::LevelChoice& choice, int levelNumber, puzzle::Solve::AutoSolve& solver) const;
    void PrintDone(int& printed);
    void Progress(bool last);
    void Summarise(double seconds);
    puzzle::ScoreCurve CurveOf(std::size_t table) const;
    static std::vector<int> MoveLimits(const CliContext& context, const SweepOptions& options);
    int MoveLimitAt(int unit) const { return m_MoveLimits[static_cast<std::size_t>(unit)]; }

    // Held by reference, as is the context, so both must outlive the Sweep.
    const SweepOptions& m_Options;
    const CliContext& m_Context;
    const std::vector<int> m_Tables;
    const int m_Count;                                // level indexes from..to
    // Sized once in the constructor and never resized, which lets workers write to different slots
    // while others are being read.
    std::vector<std::vector<LevelResult>> m_Results;  // [table][index - from]
    // Set with release order after all slots of a unit are written and read with acquire order by
    // PrintDone, so a set flag guarantees that the slots are visible.
    std::vector<std::atomic<bool>> m_UnitDone;
    const std::vector<int> m_MoveLimits;  // the move mode's limit per level index - from
    // The next unit to hand out. It runs past m_Count at the end, as each worker draws one number
    // too many before it stops.
    std::atomic<int> m_Next{0};
    std::atomic<int> m_Done{0};
    // Counts table and level pairs, so a level that is unsolved in three tables adds three.
    std::atomic<int> m_Unsolvable{0};
    std::atomic<bool> m_Failed{false};
    std::mutex m_ErrorMutex;
    // Written under m_ErrorMutex; Run reads it without the lock, after the workers are joined.
    std::string m_FirstError;
    int m_Resumed = 0;
    Clock::time_point m_Start = Clock::now();
};

// The move mode's limit of each level swept, as the game sets it at level
// start (without the move booster): a level whose par is above it cannot be
// won in that mode. The limit goes by level number alone, whatever the table.
std::vector<int> Sweep::MoveLimits(const CliContext& context, const SweepOptions& options) {
    game::core::GameConfig config = game::core::LoadGameConfig(context.assetsDir);
    std::vector<int> limits;
    limits.reserve(static_cast<std::size_t>(options.to) - static_cast<std::size_t>(options.from) + 1);
    for (int index = options.from; index <= options.to; ++index) {
        // The loop runs over indexes while the configuration is asked by level number: index 0 is
        // level 1.
        limits.push_back(config.GetLevelMoveByLevel(index + 1));
    }
    return limits;
}

puzzle::LevelSwitches Sweep::SwitchesFor(int table) const {
    puzzle::LevelSwitches switches;
    // For the fixed curve the flag is off and the version is 0; a numbered table turns the flag on
    // and passes its own number as the version.
    switches.isDifficultyZeph = table != kFixedCurve;
    switches.difficultyVersion = table;
    // What --switch names goes on top, as the game's remote switches would.
    ApplySwitches(switches, m_Options.switches);
    return switches;
}

// Takes the lines of an earlier run of the same sweep as done. A line cut
// short by a killed run is skipped, and its level swept again.
void Sweep::Resume() {
    std::ifstream in(m_Options.resume);
    if (!in) {
        throw UsageError("cannot read the --resume file " + m_Options.resume);
    }
    // From a table's number, as the lines carry it, to its row in the results.
    std::map<int, std::size_t> tableIndex;
    for (std::size_t t = 0; t < m_Tables.size(); ++t) {
        tableIndex[m_Tables[t]] = t;
    }
    std::string text;
    int skipped = 0;
    while (std::getline(in, text)) {
        // With exceptions turned off, a broken line comes back as a discarded value instead of
        // throwing, so one bad line cannot end the resume.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            // Empty lines are passed over without being reported as unreadable.
            skipped += text.empty() ? 0 : 1;
            continue;
        }
        // The closing totals line has no "summary" key; it is recognised by the lack of
        // "solvable".
        if (!line.contains("solvable") || line.contains("summary")) {
            continue;  // a summary line
        }
        try {
            const auto table = tableIndex.find(line.at("table").get<int>());
            // Turns a level number into a position in this sweep: with --from 500, level 501 gives
            // 501 - 1 - 500 = 0.
            const int index = line.at("level").get<int>() - 1 - m_Options.from;
            // Lines of other tables or of levels outside the range are ignored without counting as
            // unreadable, so the output of a wider sweep can serve a narrower one.
            if (table == tableIndex.end() || index < 0 || index >= m_Count) {
                continue;
            }
            LevelResult& result = At(table->second, index);
            result.present = true;
            result.resumed = true;
            result.colours = line.at("colours").get<int>();
            result.tubes = line.at("tubes").get<int>();
            result.capacity = line.at("capacity").get<int>();
            const std::string source = line.value("source", "dealt");
            result.source = source == "solverMade" ? Source::SolverMade
                            : source == "tutorial" ? Source::Tutorial
                                                   : Source::Dealt;
            result.solvable = line.at("solvable").get<bool>();
            result.gaveUp = line.value("gaveUp", false);
            result.par = line.at("par").is_null() ? std::nullopt : std::optional<int>(line.at("par").get<int>());
            // Lines of sweeps from before the water-ball counts lack them.
            const nlohmann::json parLayers = line.value("parLayers", nlohmann::json());
            // A null and an absent key both end up as no value: the default given above is itself
            // null.
            result.parLayers = parLayers.is_number_integer() ? std::optional<int>(parLayers.get<int>()) : std::nullopt;
            result.layerMovesAtLeast = line.value("layerMovesAtLeast", 0);
            result.explored = line.at("explored").get<std::int64_t>();
            result.deadEnds = line.at("deadEnds").get<std::int64_t>();
            result.score = line.at("score").is_null() ? std::nullopt
                                                      : std::optional<double>(line.at("score").get<double>());
            if (!result.solvable) {
                m_Unsolvable.fetch_add(1, std::memory_order_relaxed);
            }
        } catch (const nlohmann::json::exception&) {
            ++skipped;
        }
    }
    // A level index counts as resumed only when every table has its line. One that is only partly
    // there is still swept, but just for the tables that lack it.
    for (int unit = 0; unit < m_Count; ++unit) {
        bool all = true;
        for (std::size_t t = 0; t < m_Tables.size(); ++t) {
            all = all && At(t, unit).present;
        }
        if (all) {
            ++m_Resumed;
        }
    }
    std::cerr << "resuming: " << m_Resumed << " of " << m_Count << " levels already swept";
    if (skipped > 0) {
        std::cerr << ", " << skipped << " unreadable lines skipped";
    }
    std::cerr << '\n';
}

// Runs two separate searches on one level: the hint's search for solvability and effort, and on
// sampled levels the optimal solver for par. It changes no member, so workers can call it side by
// side, each with its own solver.
LevelResult Sweep::Measure(const puzzle::LevelChoice& choice, int levelNumber, puzzle::Solve::AutoSolve& solver) const {
    LevelResult result;
    result.present = true;
    result.capacity = choice.capacity;
    // Takes the larger of the level's stated tube count and the number of tubes it lists.
    result.tubes = std::max(choice.level.numberTube, static_cast<int>(choice.level.tubes.size()));
    result.source = SourceOf(choice.source);
    // Collects the distinct liquid values over all tubes; an empty tube adds nothing.
    std::set<int> colours;
    for (const puzzle::TubeData& tube : choice.level.tubes) {
        colours.insert(tube.liquids.begin(), tube.liquids.end());
    }
    result.colours = static_cast<int>(colours.size());
    // Computed for every level, sampled for par or not, so the water-ball check against the bound
    // has no gaps from sampling.
    result.layerMovesAtLeast = puzzle::LayerMovesLowerBound(choice.level, choice.capacity);

    try {
        solver.SolveLevel(choice.level, choice.capacity);
    } catch (const std::invalid_argument& error) {
        // Adds the level number to the solver's message. The exception ends up in Work, which
        // stops the whole sweep.
        throw std::runtime_error("level " + std::to_string(levelNumber) + " cannot be searched: " + error.what());
    }
    // The results below may only be read once the search has ended.
    solver.WaitForSolve();
    result.solvable = solver.IsHaveResult();
    result.explored = solver.TryCount();
    result.deadEnds = solver.DeadEndCount();
    // An unsolved level counts as given up when a limit was reached, and otherwise as proven
    // stuck. In both cases solvable stays false, so the unsolvable totals include the levels given
    // up on.
    result.gaveUp = !result.solvable &&
                    (result.explored > m_Options.maxTries || solver.ElapsedSeconds() >= m_Options.maxSeconds);

    // This does not depend on the search above: a level the hint's search gave up on can still get
    // a par, though no score.
    if (IsParSampled(levelNumber, m_Options)) {
        const puzzle::Solve::OptimalResult optimal =
            puzzle::Solve::FindOptimalSolution(puzzle::Solve::SolverState::FromLevel(choice.level, choice.capacity),
                                               puzzle::Solve::OptimalLimits{m_Options.parMaxNodes});
        if (optimal.status == puzzle::Solve::OptimalStatus::Solved) {
            result.par = optimal.par;
            int layers = 0;
            // Par counts pours and this counts the layers they carry: pours of 1, 3 and 2 layers
            // make a par of 3 and 6 layers.
            for (const puzzle::Solve::Move& move : optimal.moves) {
                layers += move.countBallMove;
            }
            result.parLayers = layers;
        }
    }
    if (result.solvable && result.par) {
        result.score = puzzle::DifficultyScore({*result.par, result.explored, result.deadEnds});
    }
    return result;
}

// One level index in every table. Tables often deal the same level for an
// index (the same colours and capacity give the same deal); it is measured once.
void Sweep::SweepUnit(int unit, puzzle::Solve::AutoSolve& solver) {
    const int index = m_Options.from + unit;
    // The level is stored by value beside its result, so that later tables can compare their own
    // deal with it.
    struct Measured {
        puzzle::LevelData level;
        int capacity;
        LevelResult result;
    };
    std::vector<Measured> measured;
    for (std::size_t t = 0; t < m_Tables.size(); ++t) {
        LevelResult& slot = At(t, unit);
        // Already read from the --resume file. Such a slot is not added to the measured list, as
        // the file holds the results but not the level itself.
        if (slot.present) {
            continue;
        }
        const puzzle::LevelChoice choice = ChooseLevelWith(m_Context, index, SwitchesFor(m_Tables[t]));
        const auto same = std::find_if(measured.begin(), measured.end(), [&choice](const Measured& m) {
            // Capacity is compared along with the tubes because the same layout at another
            // capacity is a different puzzle.
            return m.capacity == choice.capacity && m.level == choice.level;
        });
        if (same != measured.end()) {
            slot = same->result;
            // Two tables can reach the same level in different ways, so the source comes from this
            // table's own choice and not from the copied result.
            slot.source = SourceOf(choice.source);
        } else {
            slot = Measure(choice, index + 1, solver);
            measured.push_back({choice.level, choice.capacity, slot});
        }
        if (!slot.solvable) {
            m_Unsolvable.fetch_add(1, std::memory_order_relaxed);
        }
    }
}

// The body of each worker thread. Everything is inside the try block because an exception leaving
// a thread's function would end the program.
void Sweep::Work() {
    try {
        // One solver per worker, reused for all its levels and shared with no other thread.
        puzzle::Solve::AutoSolve solver;
        solver.isStopOnFirstResult = true;
        // Measure compares against these same two options to tell a search that gave up from one
        // that proved the level stuck, so the limits set here and the test there must stay in
        // step.
        solver.solveMaxTimeSeconds = static_cast<float>(m_Options.maxSeconds);
        solver.solveMaxTryCount = m_Options.maxTries;
        // The atomic increment gives each unit to exactly one worker. After a failure elsewhere, a
        // worker finishes the unit it is on and then draws no more.
        for (int unit = m_Next++; unit < m_Count && !m_Failed.load(); unit = m_Next++) {
            SweepUnit(unit, solver);
            m_UnitDone[static_cast<std::size_t>(unit)].store(true, std::memory_order_release);
            ++m_Done;
        }
    } catch (const std::exception& error) {
        std::lock_guard lock(m_ErrorMutex);
        // Only the first error is kept; later ones from other workers are dropped.
        if (m_FirstError.empty()) {
            m_FirstError = error.what();
        }
        m_Failed = true;
    }
}

// Prints the lines of the levels done so far, in level order.
void Sweep::PrintDone(int& printed) {
    // Stops at the first unit that is not done, so a slow level holds back the finished ones
    // behind it. With units 0, 1 and 3 done it prints 0 and 1 and leaves printed at 2; once unit 2
    // is done, the next call prints 2 and 3.
    while (printed < m_Count && m_UnitDone[static_cast<std::size_t>(printed)].load(std::memory_order_acquire)) {
        for (std::size_t t = 0; t < m_Tables.size(); ++t) {
            const LevelResult& result = At(t, printed);
            // Lines from the --resume file are left out, so appending this output to that file
            // repeats no level.
            if (!result.resumed) {
                std::cout << LineOf(m_Tables[t], m_Options.from + printed + 1, MoveLimitAt(printed), result).dump()
                          << '\n';
            }
        }
        ++printed;
    }
    // Pushes finished lines out on every call, so that a run killed later leaves them behind for
    // --resume.
    std::cout.flush();
}

void Sweep::Progress(bool last) {
    const double seconds = std::chrono::duration<double>(Clock::now() - m_Start).count();
    const int done = m_Done.load();
    const int swept = done - m_Resumed;
    const double rate = seconds > 0 ? swept / seconds : 0;
    // The carriage return moves back to the line's start, so each report overwrites the one
    // before.
    std::cerr << "\rswept " << done << "/" << m_Count << " levels x " << m_Tables.size()
              << " tables, unsolvable: " << m_Unsolvable.load();
    if (!last && rate > 0) {
        const auto left = static_cast<long long>((m_Count - done) / rate);
        std::cerr << ", " << static_cast<long long>(rate) << " levels/s, " << left / 60 << "m" << left % 60 << "s left";
    }
    // The spaces cover what a longer earlier text would leave at the end of the line.
    std::cerr << "   " << std::flush;
}

puzzle::ScoreCurve Sweep::CurveOf(std::size_t table) const {
    // Index i holds level i + 1, from level 1, so that blocks line up with
    // level numbers whatever --from is.
    puzzle::ScoreCurve curve(static_cast<std::size_t>(m_Options.to + 1));
    for (int unit = 0; unit < m_Count; ++unit) {
        const LevelResult& result = m_Results[table][static_cast<std::size_t>(unit)];
        // With --from 500, unit 0 goes to index 500, which is level 501. The entries before it
        // stay empty, as do levels without a score.
        curve[static_cast<std::size_t>(m_Options.from) + static_cast<std::size_t>(unit)] = result.score;
    }
    return curve;
}

std::string FixedNumber(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The climb from levels 2,001-10,000 to the sweep's last 10,000 levels; none
// on a sweep too short for the two to be apart.
std::optional<puzzle::ClimbCheck> ClimbOf(const puzzle::ScoreCurve& curve, const SweepOptions& options) {
    const int lastLevel = options.to + 1;
    const puzzle::LevelSpan late{lastLevel - kClimbLateLevels + 1, lastLevel};
    // The sweep must include level 2,001, so --from can be at most 2,000, and the late span must
    // start after level 10,000. A partly covered early span gives no check at all.
    if (options.from + 1 > kClimbEarly.first || late.first <= kClimbEarly.last) {
        return std::nullopt;
    }
    return puzzle::CheckClimb(curve, kClimbEarly, late, options.climbMin);
}

nlohmann::ordered_json ClimbJson(const std::optional<puzzle::ClimbCheck>& climb, const SweepOptions& options) {
    if (!climb) {
        return nullptr;
    }
    // A span can lack a mean, which becomes null. The return type is the same in both branches, as
    // a lambda's deduced type requires.
    auto mean = [](const std::optional<double>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    // The late span's start repeats the calculation in ClimbOf: --to 19999 gives 20,001 - 10,000 =
    // 10,001. The two must be changed together.
    return {
        {"early", {{"from", kClimbEarly.first}, {"to", kClimbEarly.last}, {"meanScore", mean(climb->earlyMean)}}},
        {"late",
         {{"from", options.to + 2 - kClimbLateLevels}, {"to", options.to + 1}, {"meanScore", mean(climb->lateMean)}}},
        {"rise", climb->rise},
        {"minRise", options.climbMin},
        {"climbing", climb->climbing}};
}

// Runs after the workers are joined and reads the results without locks. In one pass over the
// tables it prints each JSON summary and gathers the report rows and plot curves; the files are
// written only after that, so a failed write does not lose the printed summaries.
void Sweep::Summarise(double seconds) {
    std::ostringstream report;
    std::vector<PlotSeries> series;
    // Automatic scaling goes by the last level number and not by how many levels are swept, so the
    // default range, ending at level 1,000, already gets a log axis.
    const bool logX = m_Options.plotScale == "log" || (m_Options.plotScale == "auto" && m_Options.to + 1 >= 1000);
    // Summed over the tables: a level unsolved in two of them counts twice.
    int cannotSolve = 0;
    // The twelve columns here must keep the order and number of the cells written for each table
    // further down.
    report << "| table | levels | unsolvable | gave up | with par | mean score | rising (" << m_Options.block
           << "-level blocks, climb) | worst block drop | climb, levels 2,001-10,000 to the last 10,000 | move limit "
              "below par | water-ball limit below the bound, below the par line's layers | score per "
           << kScorePerBlock << " levels |\n"
           << "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (std::size_t t = 0; t < m_Tables.size(); ++t) {
        std::vector<int> unsolvable;
        std::vector<int> belowPar;  // levels the move mode cannot be won in
        // The water-ball mode counts single-layer pours against the limit:
        // below the bound it cannot be won, below the par line's layers it
        // is not known to be.
        std::vector<int> waterBallBelowBound;
        std::vector<int> waterBallBelowParLayers;
        int gaveUp = 0;
        int withPar = 0;
        double sum = 0;
        int scored = 0;
        for (int unit = 0; unit < m_Count; ++unit) {
            const LevelResult& result = At(t, unit);
            if (!result.solvable) {
                unsolvable.push_back(m_Options.from + unit + 1);
            }
            gaveUp += result.gaveUp ? 1 : 0;
            withPar += result.par ? 1 : 0;
            // A par equal to the limit can still be won, so only a larger one is listed. Levels
            // without a measured par are not judged here, which makes this count depend on the par
            // sampling.
            if (result.par && *result.par > MoveLimitAt(unit)) {
                belowPar.push_back(m_Options.from + unit + 1);
            }
            if (result.layerMovesAtLeast > MoveLimitAt(unit)) {
                waterBallBelowBound.push_back(m_Options.from + unit + 1);
            }
            if (result.parLayers && *result.parLayers > MoveLimitAt(unit)) {
                waterBallBelowParLayers.push_back(m_Options.from + unit + 1);
            }
            // Only scored levels enter the mean; dividing by all levels would pull it down
            // whenever par is sampled.
            if (result.score) {
                sum += *result.score;
                ++scored;
            }
        }
        cannotSolve += static_cast<int>(unsolvable.size());
        const puzzle::ScoreCurve curve = CurveOf(t);
        // The rise is judged on means of blocks and not on single levels, with a drop allowed up
        // to the tolerance.
        const puzzle::RiseCheck rise = puzzle::CheckRising(puzzle::BlockMeans(curve, m_Options.block),
                                                           m_Options.tolerance);
        const std::vector<std::optional<double>> perBlock = puzzle::BlockMeans(curve, kScorePerBlock);
        nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
        std::string blockText;
        // A block without a mean is kept as null and as a dash, so the position in the list still
        // tells which levels it stands for.
        for (const auto& mean : perBlock) {
            blocks.push_back(mean ? nlohmann::ordered_json(*mean) : nullptr);
            blockText += (blockText.empty() ? "" : ", ") + (mean ? FixedNumber(*mean, 1) : std::string("-"));
        }
        nlohmann::ordered_json drop = nullptr;
        std::string dropText = "-";
        if (rise.firstDrop) {
            // Blocks are counted from zero: block 3 at 1,000 levels each gives 3 * 1000 + 1 =
            // 3001, up to 4000. The upper end is that of a full block, even where the sweep stops
            // sooner.
            const int first = *rise.firstDrop * m_Options.block + 1;
            drop = {{"from", first}, {"to", first + m_Options.block - 1}};
            dropText = "no: levels " + std::to_string(first) + "-" + std::to_string(first + m_Options.block - 1);
        }
        // Rising: no block clearly easier than the one before, and over a
        // long sweep the late levels clearly harder than the early ones.
        const std::optional<puzzle::ClimbCheck> climb = ClimbOf(curve, m_Options);
        // A sweep without a climb check is judged by its blocks alone.
        const bool rising = rise.rising && (!climb || climb->climbing);
        // Reached only when the blocks rise and the climb fails, which means climb holds a value
        // and may be read here.
        if (rise.rising && !rising) {
            dropText = "no: climbs " + FixedNumber(100 * climb->rise, 1) + "%";
        }
        const std::string climbText = climb ? FixedNumber(100 * climb->rise, 1) + "%" : std::string("-");
        // The 0 only avoids a division by zero; without scored levels the JSON shows null and the
        // report a dash.
        const double mean = scored > 0 ? sum / scored : 0;
        std::cout << nlohmann::ordered_json{{"summary", true},
                                            {"table", m_Tables[t]},
                                            {"levels", m_Count},
                                            {"unsolvable", unsolvable.size()},
                                            {"unsolvableLevels", unsolvable},
                                            {"gaveUp", gaveUp},
                                            {"withPar", withPar},
                                            {"meanScore", scored > 0 ? nlohmann::ordered_json(mean) : nullptr},
                                            {"blockSize", m_Options.block},
                                            {"tolerance", m_Options.tolerance},
                                            {"rising", rising},
                                            {"firstDrop", drop},
                                            {"worstDrop", rise.worstDrop},
                                            {"climb", ClimbJson(climb, m_Options)},
                                            {"moveLimitBelowPar", belowPar.size()},
                                            {"moveLimitBelowParLevels", belowPar},
                                            {"waterBallLimitBelowBound", waterBallBelowBound.size()},
                                            {"waterBallLimitBelowBoundLevels", waterBallBelowBound},
                                            {"waterBallLimitBelowParLayers", waterBallBelowParLayers.size()},
                                            {"waterBallLimitBelowParLayersLevels", waterBallBelowParLayers},
                                            {"scorePer10k", blocks}}
                         .dump()
                  << '\n';
        report << "| " << TableName(m_Tables[t]) << " | " << m_Count << " | " << unsolvable.size() << " | " << gaveUp
               << " | " << withPar << " | " << (scored > 0 ? FixedNumber(mean, 1) : "-") << " | "
               << (rising ? "yes" : dropText) << " | " << FixedNumber(100 * rise.worstDrop, 1) << "% | " << climbText
               << " | " << belowPar.size() << " | " << waterBallBelowBound.size() << ", "
               << waterBallBelowParLayers.size() << " | " << blockText << " |\n";

        // On a log axis the window's relative part widens it with the level.
        const int halfWindow = logX ? 2 : std::max(2 * m_Options.parEvery, (m_Options.to + 1) / 100);
        series.push_back({TableName(m_Tables[t]), MovingAverage(curve, halfWindow, logX ? 0.05 : 0, 800, logX)});
    }
    std::cout << nlohmann::ordered_json{{"from", m_Options.from},
                                        {"to", m_Options.to},
                                        {"levels", m_Count},
                                        {"tables", m_Tables},
                                        {"cannotSolveCount", cannotSolve},
                                        {"parEvery", m_Options.parEvery},
                                        {"parAllTo", m_Options.parAllTo},
                                        {"threads", m_Options.threads},
                                        {"seconds", seconds}}
                     .dump()
              << '\n';

    if (!m_Options.plot.empty()) {
        PlotOptions plot;
        plot.title = "Difficulty score, moving average, levels " + std::to_string(m_Options.from + 1) + "-" +
                     std::to_string(m_Options.to + 1);
        plot.logX = logX;
        std::ofstream out(m_Options.plot, std::ios::binary);
        out << PlotSvg(series, plot);
        // A file that could not be opened leaves the stream in a failed state and the output above
        // does nothing, so this one test also covers opening.
        if (!out) {
            throw std::runtime_error("cannot write the plot to " + m_Options.plot);
        }
    }
    if (!m_Options.report.empty()) {
        std::ofstream out(m_Options.report, std::ios::binary);
        // The seconds cover this run only, which is why resumed levels are mentioned beside them.
        out << "Levels " << m_Options.from + 1 << "-" << m_Options.to + 1 << ", par on "
            << (m_Options.parEvery == 1   ? std::string("every level")
                : m_Options.parEvery == 0 ? std::string("no level")
                                          : "every level to " + std::to_string(m_Options.parAllTo) + ", then one in " +
                                                std::to_string(m_Options.parEvery))
            << ", " << m_Options.threads << " threads, " << FixedNumber(seconds, 1) << " s"
            << (m_Resumed > 0 ? " (this run; " + std::to_string(m_Resumed) + " levels resumed)" : "") << ".\n\n"
            << report.str();
        if (!out) {
            throw std::runtime_error("cannot write the report to " + m_Options.report);
        }
    }
}

void Sweep::Run() {
    // Resuming comes first because it writes result slots without a lock, which is allowed only
    // while no worker is running.
    if (!m_Options.resume.empty()) {
        Resume();
        for (int unit = 0; unit < m_Count; ++unit) {
            bool all = true;
            for (std::size_t t = 0; t < m_Tables.size(); ++t) {
                all = all && At(t, unit).present;
            }
            if (all) {
                // Lets PrintDone move past a fully resumed level index; otherwise it would wait
                // there for a worker.
                m_UnitDone[static_cast<std::size_t>(unit)] = true;
                ++m_Done;
            }
        }
    }
    // The sink lives in this function's frame, so the previous one is put back only after the
    // workers are joined and none can still log to it.
    SweepLogSink sink(m_Options.verbose);
    puzzle::ILogSink* previous = puzzle::Log::Sink();
    puzzle::Log::SetSink(&sink);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(m_Options.threads));
    for (int t = 0; t < m_Options.threads; ++t) {
        workers.emplace_back([this] { Work(); });
    }
    // The first unit not yet printed. It is carried through every PrintDone call, so no line is
    // printed twice.
    int printed = 0;
    auto nextReport = Clock::now();
    using namespace std::chrono_literals;
    while (m_Done.load() < m_Count && !m_Failed.load()) {
        // The calling thread polls instead of being woken by the workers, so printing lags by
        // about 50 ms, little beside a sweep's length.
        std::this_thread::sleep_for(50ms);
        PrintDone(printed);
        if (Clock::now() >= nextReport) {
            Progress(false);
            // Advances from the planned time and not from now, so delays do not add up and the
            // reports keep to a beat of one second.
            nextReport += 1s;
        }
    }
    // Joining also makes everything the workers wrote visible here, including the error text and
    // all result slots.
    for (std::thread& worker : workers) {
        worker.join();
    }
    puzzle::Log::SetSink(previous);
    if (m_Failed.load()) {
        PrintDone(printed);  // what was finished stays usable for --resume
        std::cerr << '\n';
        // Thrown before Summarise, so a failed sweep leaves level lines but no summary, plot or
        // report.
        throw std::runtime_error("sweep stopped: " + m_FirstError);
    }
    // Prints what was finished after the loop's last poll. With every worker joined and no
    // failure, all units are done and this reaches the end.
    PrintDone(printed);
    Progress(true);
    std::cerr << '\n';
    if (sink.Warnings() > 0 && !m_Options.verbose) {
        std::cerr << sink.Warnings() << " warnings of the dealer and the level maker (--verbose shows them)\n";
    }
    Summarise(std::chrono::duration<double>(Clock::now() - m_Start).count());
}

}  // namespace

void AddSweepCommand(CLI::App& app, const CliContext& context) {
    // The options are bound to these fields and filled in when the command line is parsed, after
    // this function has returned. The callback shares ownership and so keeps them alive; the
    // context is captured by reference and must outlive the app.
    auto sweep = std::make_shared<SweepOptions>();
    CLI::App* command = app.add_subcommand(
        "sweep",
        "Every level of the difficulty tables through the hint's search: solvable or not, par, dead ends and a "
        "difficulty score, one JSON line per level and table, then a summary per table");
    // Levels are given as indexes on the command line but printed as numbers: --from 0 --to 999
    // sweeps levels 1 to 1,000.
    command->add_option("--from", sweep->from, "First level index (level number - 1)")->check(kLevelIndexRange);
    command->add_option("--to", sweep->to, "Last level index")->check(kLevelIndexRange);
    command->add_option("--table", sweep->tables,
                        "A difficulty table (its difficulty version, 1..), fixed for the fixed curve, or all "
                        "(repeatable; default all)");
    command->add_option("--threads", sweep->threads, "Worker threads (default: every core)")->check(CLI::Range(1, 256));
    command->add_option("--max-seconds", sweep->maxSeconds, "Time limit of the search per level")
        ->check(CLI::Range(1e-3, 86400.0));
    command->add_option("--max-tries", sweep->maxTries, "Node limit of the search per level")
        ->check(CLI::Range(1, 1'000'000'000));
    command
        ->add_option("--par-every", sweep->parEvery,
                     "Measure par (and so the score) on one level in this many, picked by a hash of the level "
                     "number; 0: never")
        ->check(CLI::Range(0, 1'000'000));
    command->add_option("--par-all-to", sweep->parAllTo, "Measure par on every level up to this level number")
        ->check(CLI::Range(0, 100'000'001));
    command->add_option("--par-max-nodes", sweep->parMaxNodes, "Positions the optimal solver keeps per level")
        ->check(CLI::Range(std::size_t{1}, std::size_t{50'000'000}));
    command->add_option("--plot", sweep->plot, "Write the score along the level number per table as SVG");
    command->add_option("--plot-scale", sweep->plotScale, "Level axis: log, linear or auto (log from 1000 levels)")
        ->check(CLI::IsMember({"auto", "log", "linear"}));
    command->add_option("--report", sweep->report, "Write the summary as a Markdown table");
    command->add_option("--resume", sweep->resume,
                        "Lines of an earlier run of this sweep: their levels are not swept (nor printed) again");
    command->add_option("--block", sweep->block, "Levels per block of the rising-difficulty check")
        ->check(CLI::Range(1, 1'000'000));
    command
        ->add_option("--tolerance", sweep->tolerance,
                     "How far a block's mean score may fall below the previous block's, as a fraction")
        ->check(CLI::Range(0.0, 1.0));
    // The range admits negative values, with which the minimum rise itself lies below zero.
    command
        ->add_option("--climb", sweep->climbMin,
                     "How much harder the last 10,000 levels must be than levels 2,001-10,000, as a fraction of "
                     "their mean score (sweeps of 20,000 levels and more)")
        ->check(CLI::Range(-1.0, 10.0));
    command->add_option("--switch", sweep->switches,
                        "A game switch on top of the table's, NAME=VALUE (repeatable), as the level command takes");
    command->add_flag("--verbose", sweep->verbose, "Show the dealer's and the level maker's warnings");
    command->callback([sweep, &context] {
        // Equal values are fine and sweep a single level. Past this test the level count is at
        // least one, which the vector sizes in Sweep rely on.
        if (sweep->to < sweep->from) {
            throw UsageError("sweep needs --to at or above --from");
        }
        // Bad switches are reported before any worker starts.
        puzzle::LevelSwitches checked;
        // The filled switches are thrown away; the call is made only for the errors it raises.
        // Each worker applies them again on top of its table's own.
        ApplySwitches(checked, sweep->switches);
        Sweep(*sweep, context).Run();
    });
}

}  // namespace fizzwell::cli
