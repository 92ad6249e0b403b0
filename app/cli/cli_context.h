#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "puzzle/level_choice.h"

namespace fizzwell::cli {

// Bad input found after parsing (an unknown switch, min above max, ...):
// reported on stderr with a non-zero exit.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What every command shares: where the configuration lives.
struct CliContext {
    std::string assetsDir;
};

// Level indexes a command takes: far beyond any player, and far enough below
// INT_MAX that index arithmetic never overflows.
inline const CLI::Range kLevelIndexRange{0, 100'000'000};

// One JSON object per line on stdout.
void PrintJson(const nlohmann::json& value);

// The level the game shows for a level index under the given NAME=VALUE
// switches, after the restart variation.
struct ChosenLevel {
    nlohmann::json level;  // the level JSON plus "capacity"
    int capacity = 4;
};
ChosenLevel ChooseLevelFor(const CliContext& context, int index, int restarts,
                           const std::vector<std::string>& switches);

// The level the game shows for a level index under these switches, before any
// restart variation; the configuration is read once per run.
puzzle::LevelChoice ChooseLevelWith(const CliContext& context, int index, const puzzle::LevelSwitches& switches);
// How many difficulty tables the configuration holds.
int LevelTableCount(const CliContext& context);

void AddRandomCommands(CLI::App& app);
void AddAnalyticsCommand(CLI::App& app);
void AddLevelCommands(CLI::App& app, const CliContext& context);
void AddDemoCommand(CLI::App& app, const CliContext& context);
void AddSolveCommand(CLI::App& app, const CliContext& context);
void AddParCommand(CLI::App& app);
void AddMakeLevelCommand(CLI::App& app);
void AddSweepCommand(CLI::App& app, const CliContext& context);
void AddRecordCommand(CLI::App& app, const CliContext& context);

}  // namespace fizzwell::cli
