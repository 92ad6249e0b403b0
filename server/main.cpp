// fizzwell-server: see server/game_server.h for what it answers.
#include <csignal>
#include <iostream>
#include <pthread.h>
#include <thread>

#include <spdlog/spdlog.h>

#include "server/game_server.h"
#include "server/server_options.h"

// Runs the server process from the command line to shutdown. Options are parsed first, and an exit
// code from ParseServerOptions ends the program before anything is opened. The chosen backend then
// becomes a store that the GameServer takes over, and Bind yields the real port to print before
// Run starts. Run holds the main thread until the stopper thread, woken by SIGINT or SIGTERM,
// calls Stop. An exception on the way is printed to stderr and gives exit code 1.
int main(int argc, char** argv) {
    server::ServerOptions options;
    if (const auto exitCode = server::ParseServerOptions(argc, argv, options)) return *exitCode;
    spdlog::set_level(options.verbose ? spdlog::level::debug : spdlog::level::info);

    // Signals are taken by one waiting thread, so stopping runs outside a
    // signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask of its creator, so this comes before the store, the
    // server and the stopper are made. A thread with SIGTERM unblocked could receive it with the
    // default action, which ends the process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        server::StoreSettings storeSettings;
        storeSettings.maxEvents = options.maxEvents;
        auto store = options.backend == "redis" ? server::OpenRedisStore(options.redisHost, options.redisPort,
                                                                         storeSettings, options.redisPrefix)
                                                : server::OpenSqliteStore(options.settings.dataDir, storeSettings);
        server::GameServer game(options.settings, std::move(store));
        const int port = game.Bind(options.listenHost, options.listenPort);
        // An IPv6 address needs brackets in a URL: "::1" with port 8080 prints as "[::1]:8080".
        const std::string host = options.listenHost.find(':') != std::string::npos ? "[" + options.listenHost + "]"
                                                                                   : options.listenHost;
        // One line on stdout, so a script that asked for port 0 learns the port.
        std::cout << "listening on " << (game.IsHttps() ? "https" : "http") << "://" << host << ":" << port << " ("
                  << options.backend << ")" << std::endl;
        std::thread stopper([&game, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            spdlog::info("signal {}: stopping", signal);
            game.Stop();
        });
        stopper.detach();
        game.Run();
    } catch (const std::exception& e) {
        std::cerr << "fizzwell-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
