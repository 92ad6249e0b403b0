/*
 * Parses the command line, then runs the game unless parsing yields an exit code.
 */
#include "app/game/game_app.h"
#include "app/game/game_options.h"

int main(int argc, char** argv) {
    fizzwell::GameOptions options;
    if (auto exit = fizzwell::ParseGameOptions(argc, argv, options)) return *exit;
    return fizzwell::GameApp(options).Run();
}
