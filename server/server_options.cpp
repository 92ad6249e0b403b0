/*
 * Reads the command line into ServerOptions and refuses combinations the server should not start
 * with. CLI11 handles the single options; addresses are split afterwards by ParseHostPort, and
 * rules that span several options come last. A returned number is the exit code to end with, while
 * an empty result means the options are complete and the server may start.
 */
#include "server/server_options.h"

#include <charconv>

#include <CLI/CLI.hpp>

namespace server {

std::optional<std::pair<std::string, int>> ParseHostPort(const std::string& text) {
    // The last colon separates the port, because an IPv6 host has colons of its own: "[::1]:8080"
    // gives host "::1", without brackets, and port 8080.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::string host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = 0;
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, port);
    // An empty port, as in "localhost:", and trailing characters, as in "80a", are refused. Port 0
    // passes here; callers decide whether it makes sense.
    if (ec != std::errc() || ptr != end || begin == end || port < 0 || port > 65535) return std::nullopt;
    return std::make_pair(host, port);
}

// Compares text and resolves no names. Another spelling of the loopback address, such as
// "0:0:0:0:0:0:0:1", counts as public.
bool IsLoopback(const std::string& host) { return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0; }

std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& o) {
    CLI::App app{"fizzwell-server: the game's clock, leaderboard, remote configuration and analytics collector"};
    std::string listen = "127.0.0.1:8080";
    std::string redis = "127.0.0.1:6379";
    // The options write straight into o through references, so its initial values are the defaults
    // that capture_default_str shows in the help. After a failure o may be partly filled.
    ServerSettings& s = o.settings;
    app.add_option("--data-dir", s.dataDir, "Directory of the database and remote_config.json")->required();
    app.add_option("--listen", listen, "HOST:PORT to listen on (port 0 picks a free one)")->capture_default_str();
    app.add_option("--backend", o.backend, "Storage: sqlite (one file in the data directory) or redis")
        ->check(CLI::IsMember({"sqlite", "redis"}))
        ->capture_default_str();
    app.add_option("--redis", redis, "HOST:PORT of the Redis server (redis backend)")->capture_default_str();
    app.add_option("--redis-prefix", o.redisPrefix, "Prefix of this deployment's Redis keys")->capture_default_str();
    app.add_option("--cert", s.certFile, "PEM certificate: serve HTTPS (with --key)")->check(CLI::ExistingFile);
    app.add_option("--key", s.keyFile, "PEM private key of --cert")->check(CLI::ExistingFile);
    app.add_flag("--allow-plain-http", o.allowPlainHttp,
                 "Serve plain HTTP on an address other than loopback (behind a TLS proxy)");
    app.add_option("--rate-limit", s.requestsPerSecond, "Requests per second per client address, 0 = no limit")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--burst", s.requestBurst, "Requests a client address may send at once")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--table-size", s.tableSize, "Rows of the rank table")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    app.add_option("--threads", s.threads, "Threads answering requests")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--max-events", o.maxEvents, "Analytics events kept; older ones are dropped")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_flag("-v,--verbose", o.verbose, "Log every request");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError; exit prints the text and returns 0 for it,
        // and a nonzero code for real errors.
        return app.exit(e);
    }
    const auto listenAt = ParseHostPort(listen);
    if (!listenAt) {
        std::cerr << "--listen: expected HOST:PORT, got '" << listen << "'\n";
        return 2;
    }
    std::tie(o.listenHost, o.listenPort) = *listenAt;
    const auto redisAt = ParseHostPort(redis);
    // Port 0 can ask for a free port when listening but is no port to connect to. The address is
    // checked even with the sqlite backend, where the default passes.
    if (!redisAt || redisAt->second == 0) {
        std::cerr << "--redis: expected HOST:PORT, got '" << redis << "'\n";
        return 2;
    }
    std::tie(o.redisHost, o.redisPort) = *redisAt;
    // True when exactly one of the two is given. After this check, an empty certFile alone means
    // that there is no TLS, which the next condition relies on.
    if (s.certFile.empty() != s.keyFile.empty()) {
        std::cerr << "--cert and --key go together\n";
        return 2;
    }
    if (s.certFile.empty() && !IsLoopback(o.listenHost) && !o.allowPlainHttp) {
        std::cerr << "refusing plain HTTP on " << o.listenHost
                  << ": give --cert and --key, or --allow-plain-http behind a TLS proxy\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace server
