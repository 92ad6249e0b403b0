// demo: a look at the first levels, drawn as text tubes.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/cli/cli_context.h"
#include "puzzle/io/puzzle_config.h"
#include "puzzle/level_choice.h"

namespace fizzwell::cli {

namespace {

// Draws the tubes side by side, top layer at the top; colours as letters.
void DrawLevel(const puzzle::LevelChoice& choice) {
    const std::vector<puzzle::TubeData> tubes = choice.level.ShownTubes();
    // A console prints downwards, so the rows run from capacity - 1 to 0 and the bottom layer
    // comes out last.
    for (int row = choice.capacity - 1; row >= 0; --row) {
        std::string line;
        for (const puzzle::TubeData& tube : tubes) {
            // Row 0 is the bottom layer, the last of a top-first list.
            const int size = static_cast<int>(tube.liquids.size());
            const bool filled = row < size;
            // With capacity 4 and liquids {2, 0, 1}, size is 3: row 3 is blank, row 2 reads entry
            // 0 and prints C, row 1 prints A and row 0 prints B. The filled test guards the index,
            // which would be negative for a row above the liquid. Colours wrap after 26, so 0 and
            // 26 both show as A.
            const char layer =
                filled ? static_cast<char>('A' + tube.liquids[static_cast<std::size_t>(size - 1 - row)] % 26) : ' ';
            line += std::string("|") + layer + "| ";
        }
        std::cout << "  " << line << '\n';
    }
    std::string base;
    // Each base piece is four characters wide, like the "|X| " drawn per tube, so the columns line
    // up.
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        base += "+-+ ";
    }
    std::cout << "  " << base << "\n\n";
}

struct DemoOptions {
    int levels = 6;
};

}  // namespace

// The callback holds the context by reference, so the caller's object must outlive parsing.
void AddDemoCommand(CLI::App& app, const CliContext& context) {
    auto demo = std::make_shared<DemoOptions>();
    CLI::App* command = app.add_subcommand("demo", "Shows the first levels as text");
    command->add_option("--levels", demo->levels, "How many levels to show")->check(CLI::Range(1, 100));
    command->callback([demo, &context] {
        // Both lists are loaded once and must stay alive through the loop, since each input holds
        // pointers to them.
        const auto tutorials = puzzle::io::LoadTutorialLevels(puzzle::io::TutorialLevelsFile(context.assetsDir));
        const auto designs = puzzle::io::LoadLevelDesigns(puzzle::io::LevelDesignFile(context.assetsDir));
        std::cout << "Fizzwell: pour the liquids until every tube holds one colour.\n\n";
        for (int index = 0; index < demo->levels; ++index) {
            puzzle::LevelChoiceInput input;
            input.levelIndex = index;
            input.switches.isHaveTutorial = true;
            input.switches.isDifficultyZeph = true;
            input.tutorials = &tutorials;
            input.levelDesigns = &designs;
            const puzzle::LevelChoice choice = puzzle::ChooseLevel(input);
            // Indexes start at 0 but the heading counts from 1, so index 0 is printed as Level 1.
            std::cout << "Level " << index + 1 << (choice.showTutorial ? " (tutorial)" : "") << ": "
                      << choice.level.tubes.size() << " colours, " << choice.level.numberTube << " tubes of "
                      << choice.capacity << "\n";
            DrawLevel(choice);
        }
    });
}

}  // namespace fizzwell::cli
