// fizzwell-cli: the puzzle core on the command line, for checks, tools and
// players' bug reports. JSON on stdout, errors on stderr with a non-zero exit.
#include <algorithm>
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
    // work, so a named subcommand gets only its group; help, a name that
    // no group lists or none at all get every group. A group's names only
    // make that choice: one missing from its list still works, slower.
    struct Group {
        std::array<std::string_view, 3> names;  // unused ones empty
        std::function<void()> add;
    };
    const std::array<Group, 9> groups{{
        {{"random", "shuffle"}, [&] { AddRandomCommands(app); }},
        {{"deal", "level"}, [&] { AddLevelCommands(app, context); }},
        {{"demo"}, [&] { AddDemoCommand(app, context); }},
        {{"solve"}, [&] { AddSolveCommand(app, context); }},
        {{"par"}, [&] { AddParCommand(app); }},
        {{"make-level"}, [&] { AddMakeLevelCommand(app); }},
        {{"sweep"}, [&] { AddSweepCommand(app, context); }},
        {{"record"}, [&] { AddRecordCommand(app, context); }},
        {{"analytics"}, [&] { AddAnalyticsCommand(app); }},
    }};
    const std::string_view named = NamedSubcommand(argc, argv);
    const auto listed = named.empty()
                            ? groups.end()
                            : std::find_if(groups.begin(), groups.end(), [named](const Group& group) {
                                  return std::find(group.names.begin(), group.names.end(), named) != group.names.end();
                              });
    if (listed != groups.end()) {
        listed->add();
    }
    if (listed == groups.end() || !HasSubcommand(app, named)) {
        for (auto group = groups.begin(); group != groups.end(); ++group) {
            if (group != listed) group->add();
        }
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
