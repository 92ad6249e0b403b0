#pragma once

#include <optional>
#include <string>

#include "server/game_server.h"

namespace server {

struct ServerOptions {
    ServerSettings settings;
    std::string listenHost = "127.0.0.1";
    int listenPort = 8080;
    std::string backend = "sqlite";
    std::string redisHost = "127.0.0.1";
    int redisPort = 6379;
    std::string redisPrefix = "fizzwell:";
    std::size_t maxEvents = 1'000'000;
    // Plain HTTP on an address other than loopback (behind a proxy that
    // terminates TLS).
    bool allowPlainHttp = false;
    bool verbose = false;
};

// Splits "HOST:PORT" ("[::1]:PORT" for IPv6); nothing when malformed.
std::optional<std::pair<std::string, int>> ParseHostPort(const std::string& text);
bool IsLoopback(const std::string& host);

// Parses the command line. On --help or a bad argument returns the exit
// code to leave with (after printing), otherwise nullopt.
std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options);

}  // namespace server
