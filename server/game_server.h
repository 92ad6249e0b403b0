#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/rate_limiter.h"
#include "server/remote_config_file.h"
#include "server/request_parsing.h"
#include "server/store.h"

namespace httplib {
class Server;
}

namespace server {

struct ServerSettings {
    std::string dataDir;
    InputLimits limits;
    // Per client address; 0 turns the limit off.
    double requestsPerSecond = 20;
    double requestBurst = 60;
    // Rows of "/getRankTable.php".
    std::size_t tableSize = 10;
    // Threads answering requests.
    std::size_t threads = 8;
    // How long an idle kept-alive connection holds its thread (and a stop).
    int keepAliveSeconds = 5;
    // HTTPS when both are given (PEM files).
    std::string certFile;
    std::string keyFile;
    // Unix seconds; the system clock unless a test sets it.
    std::function<std::int64_t()> nowSeconds;
};

// The game's own API on one listening socket:
//   GET  /helper/get_time_utc   Unix seconds as plain text
//   GET  /getRankTable.php      {"data":[row, ...]}, best first
//   POST /updateInfoMobile.php  form with data[id_facebook], data[name],
//                               data[level], data[avatar], data[country]
//   GET  /remote_config.json    the document from the data directory
//   POST /collect               analytics: JSON lines, gzip or plain
class GameServer {
public:
    // Throws std::runtime_error when the certificate files cannot be used.
    GameServer(ServerSettings settings, std::unique_ptr<IStore> store);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds host:port (0 picks a free port) and returns the port; throws
    // std::runtime_error when it cannot.
    int Bind(const std::string& host, int port);
    // Serves until Stop; call after Bind.
    void Run();
    // From any thread. A stop that comes before Run has started listening
    // is lost, so wait for IsRunning first.
    void Stop();
    bool IsRunning() const;
    bool IsHttps() const { return m_Https; }

    IStore& Store() { return *m_Store; }

private:
    void AddRoutes();
    std::int64_t Now() const;

    ServerSettings m_Settings;
    std::unique_ptr<IStore> m_Store;
    RateLimiter m_Limiter;
    RemoteConfigFile m_RemoteConfig;
    bool m_Https = false;
    std::unique_ptr<httplib::Server> m_Http;
};

}  // namespace server
