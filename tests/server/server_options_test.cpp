/*
 * Runs the command-line parser on made-up argument lists. An empty result means the options were
 * filled and the server may start, while a number is an exit code. The tests therefore expect no
 * value for a good line and a nonzero one for a bad line.
 */
#include "server/server_options.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// The program name goes in first, as main receives it, and before any pointer is taken, because an
// insertion moves the strings that argv points into.
std::optional<int> Parse(std::vector<std::string> args, ServerOptions& options) {
    args.insert(args.begin(), "fizzwell-server");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseServerOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(ServerOptionsTest, ReadsTheCommandLine) {
    ServerOptions o;
    EXPECT_FALSE(Parse({"--data-dir", "/srv/fw", "--listen", "127.0.0.1:0", "--backend", "redis", "--redis",
                        "10.0.0.5:7000", "--rate-limit", "5"},
                       o));
    EXPECT_EQ(o.settings.dataDir, "/srv/fw");
    EXPECT_EQ(o.listenHost, "127.0.0.1");
    // Port 0 is accepted for listening, though --redis refuses it below.
    EXPECT_EQ(o.listenPort, 0);
    EXPECT_EQ(o.backend, "redis");
    EXPECT_EQ(o.redisHost, "10.0.0.5");
    EXPECT_EQ(o.redisPort, 7000);
    EXPECT_EQ(o.settings.requestsPerSecond, 5);
}

TEST(ServerOptionsTest, RefusesWhatCannotWork) {
    const std::vector<std::vector<std::string>> bad = {
        {},                                            // no data directory
        {"--data-dir", "d", "--listen", "localhost"},  // no port
        {"--data-dir", "d", "--listen", "127.0.0.1:70000"},
        {"--data-dir", "d", "--backend", "mysql"},
        {"--data-dir", "d", "--redis", "host:0"},
        {"--data-dir", "d", "--listen", "0.0.0.0:8080"},  // plain HTTP off loopback
    };
    for (const auto& args : bad) {
        ServerOptions o;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        // value_or(0) turns an accepted line into 0, so both acceptance and a successful early
        // exit fail here.
        EXPECT_NE(Parse(args, o).value_or(0), 0) << ::testing::PrintToString(args);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
    }
    // The address refused last above passes once plain HTTP is allowed explicitly.
    ServerOptions proxied;
    EXPECT_FALSE(Parse({"--data-dir", "d", "--listen", "0.0.0.0:8080", "--allow-plain-http"}, proxied));
}

TEST(ServerOptionsTest, SplitsHostAndPort) {
    // The brackets keep the colons of an IPv6 host apart from the one before the port, and are
    // stripped.
    EXPECT_EQ(ParseHostPort("[::1]:8080"), std::make_pair(std::string("::1"), 8080));
    EXPECT_EQ(ParseHostPort("example.org:443"), std::make_pair(std::string("example.org"), 443));
    EXPECT_FALSE(ParseHostPort(":80"));
    EXPECT_FALSE(ParseHostPort("host:"));
    EXPECT_FALSE(ParseHostPort("host:8o"));
}

}  // namespace
}  // namespace server
