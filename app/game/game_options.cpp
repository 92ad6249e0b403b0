/*
 * Turns the command line into a filled GameOptions. CLI11 binds each flag to a field and checks
 * single values as it parses; the checks it has no validator for here, on the server address and
 * the window size, follow once parsing has succeeded. A returned number means leave with that exit
 * code, and options may then be partly filled.
 */
#include "app/game/game_options.h"

#include <CLI/CLI.hpp>

#include "services/config/services_config.h"

namespace fizzwell {

std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
    CLI::App cli{"Fizzwell, a colour-sorting puzzle game"};
    // Set before parsing, so that --assets can replace it; without that flag the built-in path
    // stays.
    options.assetsDir = FIZZWELL_ASSETS_DIR;
    std::string window;
    cli.add_flag("--headless", options.headless, "No window: fixed 1/60 s steps as fast as possible");
    cli.add_option("--window", window,
                   "Window size in pixels, WxH (default: the last window, or 540x960 fitted to the desktop)");
    cli.add_option("--data-dir", options.dataDir, "Where preferences are kept (default $XDG_DATA_HOME/fizzwell)");
    cli.add_option("--assets", options.assetsDir, "The assets directory")->check(CLI::ExistingDirectory);
    cli.add_option("--font", options.fontFile, "A .ttf font to draw text with")->check(CLI::ExistingFile);
    auto* seed = cli.add_option("--seed", options.seed, "Seed of the engine's random source");
    cli.add_flag("--verbose", options.verbose, "Log ordinary messages, not only warnings and errors");
    cli.add_option("--record", options.recordFile, "Write the session's input as a replayable script");
    cli.add_option("--script", options.scriptFile, "Drive the game from a script")->check(CLI::ExistingFile);
    cli.add_option("--switch", options.switches,
                   "A game switch for this run, NAME=VALUE (repeatable), e.g. isWaterBall=false");
    cli.add_option("--platform", options.platform, "Behave as this platform: desktop (default), android or ios")
        ->check(CLI::IsMember({"desktop", "android", "ios"}));
    cli.add_option("--scene", options.scene,
                   "The scene to show: game (default), playfield (a tour of the tube presentation) or engine")
        ->check(CLI::IsMember({"playfield", "game", "engine"}));
    cli.add_option("--server", options.serverUrl,
                   "The game's own server for this run, e.g. http://127.0.0.1:8080 (fizzwell-server)");
    // The range is checked only for a typed value: --level 0 is refused, yet the default 0
    // remains.
    cli.add_option("--level", options.level, "Play from this level number instead of the player's own")
        ->check(CLI::Range(1, 1000000));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as a ParseError; exit() prints the help or the error and gives
        // the matching code, 0 for help.
        return cli.exit(e);
    }
    // Tells an explicit --seed 0 from the default 0.
    options.seedGiven = seed->count() > 0;
    if (!options.serverUrl.empty() && options.serverUrl.back() == '/') options.serverUrl.pop_back();
    if (!options.serverUrl.empty() && !services::IsServiceHost(options.serverUrl)) {
        std::fprintf(stderr, "--server: expected an https address or http://127.0.0.1:PORT, got '%s'\n",
                     options.serverUrl.c_str());
        return 2;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // The last %c catches trailing text: "540x960" converts 3 items, "540x960px" converts 4
        // and is refused.
        if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
            h < 64 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--window: expected WxH between 64x64 and 8192x8192, got '%s'\n", window.c_str());
            return 2;
        }
        options.width = w;
        options.height = h;
        options.windowGiven = true;
    }
    return std::nullopt;
}

}  // namespace fizzwell
