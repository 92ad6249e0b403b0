#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "server/game_server.h"
#include "server/local_redis.h"
#include "server/store.h"
#include "tests/engine/temp_dir.h"

namespace server::testing {

// The redis-server shared by every test of the run (each test keeps its own
// key prefix), or why there is none.
struct SharedRedis {
    static SharedRedis& Get() {
        static SharedRedis shared;
        return shared;
    }
    std::optional<LocalRedis> redis;
    std::string why;

private:
    SharedRedis() {
        try {
            if (auto started = LocalRedis::Start(why)) redis.emplace(std::move(*started));
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
};

// Opens stores of one backend; every store of one opener shares its data,
// as server instances behind a load balancer do.
class StoreOpener {
public:
    explicit StoreOpener(std::string backend) : m_Backend(std::move(backend)) {
        std::random_device rd;
        m_Prefix = "test" + std::to_string(rd()) + std::to_string(rd()) + ":";
    }
    // Skips the test when the backend is not there.
    bool Available(std::string& why) const {
        if (m_Backend != "redis") return true;
        why = SharedRedis::Get().why;
        return SharedRedis::Get().redis.has_value();
    }
    std::unique_ptr<IStore> Open(const StoreSettings& settings = {}) const {
        if (m_Backend == "redis")
            return OpenRedisStore("127.0.0.1", SharedRedis::Get().redis->Port(), settings, m_Prefix);
        return OpenSqliteStore(m_Dir.Path().string(), settings);
    }
    const engine::testing::TempDir& Dir() const { return m_Dir; }

private:
    std::string m_Backend;
    std::string m_Prefix;
    engine::testing::TempDir m_Dir;
};

// A GameServer on 127.0.0.1 at a port the system picks, serving from its
// own thread.
class RunningServer {
public:
    RunningServer(ServerSettings settings, std::unique_ptr<IStore> store)
        : m_Server(std::make_unique<GameServer>(std::move(settings), std::move(store))) {
        m_Port = m_Server->Bind("127.0.0.1", 0);
        m_Thread = std::thread([this] { m_Server->Run(); });
        // Until it listens, a stop would be lost and the join would hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!m_Server->IsRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RunningServer() {
        m_Server->Stop();
        m_Thread.join();
    }
    int Port() const { return m_Port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    httplib::Client Client() const {
        httplib::Client c("127.0.0.1", m_Port);
        c.set_connection_timeout(5);
        c.set_read_timeout(10);
        return c;
    }
    IStore& Store() { return m_Server->Store(); }

private:
    std::unique_ptr<GameServer> m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

}  // namespace server::testing
