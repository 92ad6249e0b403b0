// fizzwell-cli: the puzzle core on the command line, for checks, tools and
// players' bug reports. JSON on stdout, errors on stderr with a non-zero exit.
#include <cstdlib>
#include <iostream>

#include "app/cli/cli_context.h"
#include "puzzle/io/config_error.h"
#include "puzzle/level_choice.h"
#include "puzzle/solver/auto_solve.h"

#ifndef FIZZWELL_ASSETS_DIR
#define FIZZWELL_ASSETS_DIR "assets"
#endif

namespace fizzwell::cli {

void PrintJson(const nlohmann::json& value) { std::cout << value.dump() << '\n'; }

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

    AddRandomCommands(app);
    AddLevelCommands(app, context);
    AddDemoCommand(app, context);
    AddSolverCommands(app, context);
    AddSweepCommand(app, context);
    AddRecordCommand(app, context);
    AddAnalyticsCommand(app);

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
