#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/http_client.h"
#include "server/game_server.h"
#include "tests/engine/temp_dir.h"
#include "tests/server/server_fixture.h"

namespace fizzwell::testing {

// The game's own server (SQLite) on loopback, its clock at `serverSeconds`,
// and a client polled like the frame loop polls it.
struct LoopbackGameServer {
    LoopbackGameServer() { Start(); }

    void Start() {
        server::ServerSettings settings;
        settings.dataDir = dir.Path().string();
        settings.requestsPerSecond = 0;
        // Stopping waits for idle connections to time out.
        settings.keepAliveSeconds = 1;
        settings.nowSeconds = [this] { return serverSeconds.load(); };
        running = std::make_unique<server::testing::RunningServer>(settings,
                                                                   server::OpenSqliteStore(settings.dataDir, {}));
    }
    // The server goes away; its address stays, and now refuses connections.
    void Stop() {
        lastUrl = Url();
        running.reset();
    }

    std::string Url() const { return running ? running->BaseUrl() : lastUrl; }
    server::IStore& Store() { return running->Store(); }

    // Polls until no request is pending (or a generous deadline).
    void PollUntilDone() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (http.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    engine::testing::TempDir dir;
    std::atomic<std::int64_t> serverSeconds{1600000000};
    std::unique_ptr<server::testing::RunningServer> running;
    std::string lastUrl;
    engine::HttpClient http;
};

}  // namespace fizzwell::testing
