// fizzwell-cli: the puzzle core on the command line, for checks, tools and
// players' bug reports. JSON on stdout, errors on stderr with a non-zero exit.
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string_view>

#include "app/cli/cli_context.h"
#include "puzzle/io/config_error.h"
#include "puzzle/level_choice.h"
#include "puzzle/solver/auto_solve.h"

#ifndef FIZZWELL_ASSETS_DIR
#define FIZZWELL_ASSETS_DIR "assets"
#endif

namespace fizzwell::cli {

void PrintJson(const nlohmann::json& value) { std::cout << value.dump() << '\n'; }

namespace {

// The subcommand named on the command line: the first word that is not an
// option (nor the value of --assets), or empty.
std::string_view NamedSubcommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--assets") {
            ++i;
        } else if (!word.starts_with('-')) {
            return word;
        }
    }
    return {};
}

bool HasSubcommand(CLI::App& app, std::string_view name) {
    return !app.get_subcommands([name](CLI::App* command) { return command->check_name(std::string(name)); }).empty();
}

}  // namespace

}  // namespace fizzwell::cli

int main(int argc, char** argv) {
    using namespace fizzwell::cli;
    // The sweep's threads then solve on their own stacks; solve on this one
    // keeps its worker and its progress line.
    puzzle::Solve::AutoSolve::SetMainThread();

    CLI::App app{"Fizzwell puzzle tool: seeded randomness, level deals and level choice."};
    app.require_subcommand(1);

    CliContext context;
    const char* fromEnvironment = std::getenv("FIZZWELL_ASSETS");
    context.assetsDir = fromEnvironment ? fromEnvironment : FIZZWELL_ASSETS_DIR;
    app.add_option("--assets", context.assetsDir, "Folder holding the game's assets (config/ inside)")
        ->check(CLI::ExistingDirectory);

    // Building every subcommand's options costs more than most commands'
    // work, so the groups are added only until the named one exists; help,
    // a mistyped name or none at all get them all.
    const std::array<std::function<void()>, 7> groups{
        [&] { AddRandomCommands(app); },        [&] { AddLevelCommands(app, context); },
        [&] { AddDemoCommand(app, context); },  [&] { AddSolverCommands(app, context); },
        [&] { AddSweepCommand(app, context); }, [&] { AddRecordCommand(app, context); },
        [&] { AddAnalyticsCommand(app); },
    };
    const std::string_view named = NamedSubcommand(argc, argv);
    for (const auto& addGroup : groups) {
        addGroup();
        if (!named.empty() && HasSubcommand(app, named)) break;
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const UsageError& error) {
        std::cerr << "fizzwell-cli: " << error.what() << '\n';
        return 2;
    } catch (const std::out_of_range& error) {
        std::cerr << "fizzwell-cli: " << error.what() << '\n';
        return 2;
    } catch (const puzzle::io::ConfigError& error) {
        std::cerr << "fizzwell-cli: configuration error: " << error.what() << '\n';
        return 3;
    } catch (const puzzle::LevelChoiceError& error) {
        std::cerr << "fizzwell-cli: " << error.what() << '\n';
        return 4;
    } catch (const std::exception& error) {
        std::cerr << "fizzwell-cli: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
