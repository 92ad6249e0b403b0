// A load generator for fizzwell-server on loopback: requests per second and
// p50/p99 latency of rank reads and uploads, with 1, 100 and 10,000
// simulated players, for each storage backend (Redis when redis-server is
// installed). Bounded: each run stops at its request count or its time
// limit, whichever comes first.
//
//   build/bench/bench/server_load_bench [--requests N] [--seconds S] [--connections C]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "server/game_server.h"
#include "server/local_redis.h"
#include "server/store.h"

namespace {

using Clock = std::chrono::steady_clock;

// The limits apply to one Load call, and each backend makes six of those: two kinds of request for
// each of three player counts. With the defaults a backend therefore sends at most 24,000
// requests.
struct Options {
    int requests = 4000;  // per run
    double seconds = 10;  // per run
    int connections = 8;  // client threads, each with one kept-alive connection
};

struct Result {
    int done = 0;
    int failed = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
};

// A simulated player's id. Appended, not `"p" + std::to_string(n)`: gcc 12 at -O3
// takes a one-letter literal added to a temporary string for an overlapping copy
// (-Wrestrict).
std::string PlayerId(int n) { return std::string("p").append(std::to_string(n)); }

// Expects the samples in ascending order. The index is q times the count, rounded down: for 10
// samples 0.50 picks index 5 and 0.99 picks index 9, the largest. The min keeps q = 1 inside the
// vector.
double Percentile(std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const std::size_t i = std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())));
    return sorted[i];
}

// Runs `request` from `connections` threads until `total` requests or the
// time limit.
template <class Request>
Result Load(int port, const Options& o, int connections, Request request) {
    // Shared by all threads: each claims a request by adding one, so a fast connection takes more
    // of the total than a slow one.
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    // One list per thread, so samples are stored without a lock. The outer vector has its final
    // size before the threads start, which keeps their references into it valid.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(connections));
    for (int t = 0; t < connections; ++t)
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);  // as the game's HTTP client does
            // A fixed seed per thread, 1 for the first and 7920 for the second, gives each thread
            // its own sequence and repeats it in every run.
            std::mt19937 random(static_cast<unsigned>(t) * 7919u + 1u);
            auto& mine = latencies[static_cast<std::size_t>(t)];
            // The time is checked only before a request starts, so one under way at the deadline
            // still finishes and is counted.
            while (next.fetch_add(1) < o.requests && Clock::now() < deadline) {
                const auto begin = Clock::now();
                const bool ok = request(client, random);
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                if (!ok) ++failed;
            }
        });
    for (auto& thread : threads) thread.join();
    Result r;
    // Taken after the join, so it covers the slowest thread's last request, and before the merge
    // and sort, which are not part of the load.
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // Counted from the samples because next runs past the total: 8 threads sharing 4000 requests
    // leave it at 4008, one refused claim each.
    r.done = static_cast<int>(all.size());
    r.failed = failed;
    r.p50Ms = Percentile(all, 0.50);
    r.p99Ms = Percentile(all, 0.99);
    return r;
}

// Prints one JSON object per line. The two names go in unescaped, so they must not hold quotes or
// backslashes.
void Report(const char* backend, int players, const char* what, const Result& r) {
    std::printf(
        "{\"backend\":\"%s\",\"players\":%d,\"request\":\"%s\",\"requests\":%d,\"failed\":%d,"
        "\"requests_per_second\":%.0f,\"p50_ms\":%.3f,\"p99_ms\":%.3f}\n",
        backend, players, what, r.done, r.failed, r.seconds > 0 ? r.done / r.seconds : 0.0, r.p50Ms, r.p99Ms);
    std::fflush(stdout);
}

void RunBackend(const char* backend, const std::function<std::unique_ptr<server::IStore>(int)>& open,
                const std::string& dataDir, const Options& o) {
    // Counts the stores opened, so that each player count gets its own database file or key prefix
    // and starts without the players of the one before.
    int run = 0;
    for (const int players : {1, 100, 10000}) {
        server::ServerSettings settings;
        settings.dataDir = dataDir + "/" + std::to_string(players);
        settings.requestsPerSecond = 0;  // one address sends everything
        settings.threads = static_cast<std::size_t>(std::max(o.connections, 1));
        std::unique_ptr<server::IStore> store = open(run++);
        // Filled directly, before the server takes over the store. The multiplier scatters the
        // levels over 1001 to 6000: players 0, 1 and 2 get 1001, 3920 and 1839.
        for (int i = 0; i < players; ++i)
            store->UpsertPlayer({PlayerId(i), "Player " + std::to_string(i), "", "US", 1001 + (i * 7919) % 5000},
                                1600000000 + i);
        server::GameServer game(settings, std::move(store));
        const int port = game.Bind("127.0.0.1", 0);
        std::thread serving([&game] { game.Run(); });
        while (!game.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // One player can only be one connection; more players share them.
        const int connections = std::min(players, o.connections);

        // The reads come first, while the store holds just the players filled in above. A request
        // that got no response converts to false, so its status is not touched.
        Report(backend, players, "rank_read", Load(port, o, connections, [](httplib::Client& c, std::mt19937&) {
                   auto res = c.Get("/getRankTable.php");
                   return res && res->status == 200;
               }));
        Report(backend, players, "upload",
               Load(port, o, connections, [players](httplib::Client& c, std::mt19937& random) {
                   const int who = static_cast<int>(random() % static_cast<unsigned>(players));
                   const httplib::Params form = {{"data[id_facebook]", PlayerId(who)},
                                                 {"data[name]", "Player " + std::to_string(who)},
                                                 {"data[level]", std::to_string(1001 + random() % 9000)},
                                                 {"data[avatar]", ""},
                                                 {"data[country]", "US"}};
                   auto res = c.Post("/updateInfoMobile.php", form);
                   return res && res->status == 200;
               }));
        // Stop has to come before join, since the thread ends when Run returns, and both before
        // game goes out of scope, since the thread uses it by reference.
        game.Stop();
        serving.join();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    // Arguments come in pairs of name and value. Text that does not start with a number reads as
    // 0, which the clamp raises to the smallest value allowed.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--requests"))
            o.requests = std::clamp(std::atoi(argv[i + 1]), 1, 1000000);
        else if (!std::strcmp(argv[i], "--seconds"))
            o.seconds = std::clamp(std::atof(argv[i + 1]), 0.1, 600.0);
        else if (!std::strcmp(argv[i], "--connections"))
            o.connections = std::clamp(std::atoi(argv[i + 1]), 1, 256);
        else {
            std::fprintf(stderr, "usage: %s [--requests N] [--seconds S] [--connections C]\n", argv[0]);
            return 2;
        }
    }
    std::random_device rd;
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("fizzwell-server-bench-" + std::to_string(rd()) + std::to_string(rd())))
                                .string();
    RunBackend(
        "sqlite", [&dir](int run) { return server::OpenSqliteStore(dir + "/db" + std::to_string(run), {}); }, dir, o);

    std::string why;
    std::optional<server::LocalRedis> redis;
    try {
        if (auto started = server::LocalRedis::Start(why)) redis.emplace(std::move(*started));
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (redis) {
        const int redisPort = redis->Port();
        RunBackend(
            "redis",
            [redisPort](int run) {
                return server::OpenRedisStore("127.0.0.1", redisPort, {}, "bench" + std::to_string(run) + ":");
            },
            dir, o);
    } else {
        std::fprintf(stderr, "redis: skipped: %s\n", why.c_str());
    }
    // With an error code remove_all does not throw on a file it cannot delete, so cleaning up
    // cannot fail a finished benchmark.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
