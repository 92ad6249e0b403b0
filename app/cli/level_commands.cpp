// deal, level: seeded deals and the level the game shows for a level index.
#include <memory>
#include <mutex>

#include "app/cli/cli_context.h"
#include "app/cli/level_switches.h"
#include "puzzle/io/level_json.h"
#include "puzzle/io/puzzle_config.h"
#include "puzzle/level_choice.h"
#include "puzzle/level_generator.h"

namespace fizzwell::cli {

namespace {

// Seed, colours and capacity are required options, so parsing replaces these starting values
// before a deal is made; valid stays false unless its flag is given.
struct DealOptions {
    int seed = 0;
    int colors = 0;
    int capacity = 4;
    bool valid = false;
};

struct LevelOptions {
    int index = 0;
    int restarts = 0;
    std::vector<std::string> switches;
};

}  // namespace

namespace {

struct PuzzleConfig {
    puzzle::LevelList tutorials;
    std::vector<puzzle::LevelDesignConfig> designs;
};

// The configuration is read once per run; sweeps ask for it from many threads.
const PuzzleConfig& LoadedConfig(const CliContext& context) {
    // Both statics are shared by all callers, so the first context passed in decides which assets
    // folder is read; a later call with another folder still gets the first configuration.
    static std::once_flag loaded;
    static PuzzleConfig config;
    // Threads that arrive during the load wait for it, then read without a lock because nothing
    // writes the configuration afterwards. If a load throws, the flag stays unset and the next
    // call tries again.
    std::call_once(loaded, [&context] {
        config.tutorials = puzzle::io::LoadTutorialLevels(puzzle::io::TutorialLevelsFile(context.assetsDir));
        config.designs = puzzle::io::LoadLevelDesigns(puzzle::io::LevelDesignFile(context.assetsDir));
    });
    return config;
}

}  // namespace

// The input points into the static configuration instead of copying it, so sweeps can call this
// often and the pointers stay valid throughout the choice.
puzzle::LevelChoice ChooseLevelWith(const CliContext& context, int index, const puzzle::LevelSwitches& switches) {
    puzzle::LevelChoiceInput input;
    input.levelIndex = index;
    input.switches = switches;
    const PuzzleConfig& config = LoadedConfig(context);
    input.tutorials = &config.tutorials;
    input.levelDesigns = &config.designs;
    return puzzle::ChooseLevel(input);
}

// This may be the call that triggers the load, so it can throw the loader's errors.
int LevelTableCount(const CliContext& context) { return static_cast<int>(LoadedConfig(context).designs.size()); }

// The switches are parsed first, so a bad setting is reported before the configuration is read.
// One set of switches then drives both the choice and the restart variation.
ChosenLevel ChooseLevelFor(const CliContext& context, int index, int restarts,
                           const std::vector<std::string>& switches) {
    puzzle::LevelSwitches levelSwitches;
    ApplySwitches(levelSwitches, switches);
    puzzle::LevelChoice choice = ChooseLevelWith(context, index, levelSwitches);
    // This varies the level in place, so it has to come before the conversion to JSON.
    puzzle::PseudoRandomLevel(choice.level, index, restarts, levelSwitches);
    nlohmann::json out = puzzle::io::ToJson(choice.level);
    // Storing the capacity in the JSON lets solve and par read it back from a file; without it,
    // par falls back to the fullest tube's size.
    out["capacity"] = choice.capacity;
    return {out, choice.capacity};
}

void AddLevelCommands(CLI::App& app, const CliContext& context) {
    auto deal = std::make_shared<DealOptions>();
    CLI::App* dealCommand = app.add_subcommand("deal", "A seeded deal of colours into tubes");
    dealCommand->add_option("--seed", deal->seed, "Level seed")->required();
    dealCommand->add_option("--colors", deal->colors, "Number of colours")->required()->check(CLI::Range(1, 64));
    dealCommand->add_option("--capacity", deal->capacity, "Layers per tube")->required()->check(CLI::Range(1, 16));
    dealCommand->add_flag("--valid", deal->valid, "Retry seeds until the deal passes the validity test");
    dealCommand->callback([deal] {
        const puzzle::LevelData level =
            deal->valid ? puzzle::LevelGenerator::SimpleGenerateValidLevel(deal->seed, deal->colors, deal->capacity)
                        : puzzle::LevelGenerator::SimpleGenerateLevel(deal->seed, deal->colors, deal->capacity);
        PrintJson(puzzle::io::ToJson(level));
    });

    auto level = std::make_shared<LevelOptions>();
    CLI::App* levelCommand = app.add_subcommand("level", "The level shown for a 0-based level index");
    levelCommand->add_option("--index", level->index, "0-based level index")->required()->check(kLevelIndexRange);
    levelCommand->add_option("--restarts", level->restarts, "Restarts of the level so far")
        ->check(CLI::Range(0, 1'000'000));
    levelCommand->add_option("--switch", level->switches, "A game switch, NAME=VALUE (repeatable)");
    levelCommand->callback([level, &context] {
        // The capacity is already inside this JSON, so the separate field of the result is not
        // needed here.
        PrintJson(ChooseLevelFor(context, level->index, level->restarts, level->switches).level);
    });
}

}  // namespace fizzwell::cli
