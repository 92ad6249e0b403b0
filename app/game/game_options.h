#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fizzwell {

struct GameOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    bool windowGiven = false;  // --window: that size, not the fitted or remembered one
    std::string dataDir;       // empty: the player's data directory
    std::string assetsDir;
    std::string fontFile;  // empty: the first font found
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool verbose = false;
    std::string recordFile;
    std::string scriptFile;
    // Which scene to show: the game, the play-field tour scene or the engine demo.
    std::string scene = "game";
    // NAME=VALUE settings of the run's game switches, applied at start.
    std::vector<std::string> switches;
    // The game's own server for this run ("http://127.0.0.1:8080" for a
    // local one): the server clock, leaderboard, remote configuration and
    // analytics collector.
    std::string serverUrl;
    // The platform the game behaves as: desktop, android or ios (the
    // tracking-permission prompts are asked on ios only).
    std::string platform = "desktop";
    // The level number to play from (1-based), for trying out levels; 0
    // keeps the player's own.
    int level = 0;
};

// Parses the command line. On --help or a bad argument returns the exit
// code to leave with (after printing), otherwise nullopt.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options);

}  // namespace fizzwell
