// The server's routes against both storage backends, over loopback HTTP.
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/server/gzip.h"
#include "tests/server/server_fixture.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawnp below, so that the
// child runs with the test's own environment.
extern char** environ;

namespace server {
namespace {

using testing::Gzip;
using testing::RunningServer;
using testing::StoreOpener;

const char* kForm = "application/x-www-form-urlencoded";

// Builds the form fields of one score upload. httplib encodes them, so names with quotes, spaces
// or bytes outside ASCII can be passed as they are; tests that need a malformed body write it by
// hand instead.
httplib::Params Upload(const std::string& id, int level, const std::string& name = "",
                       const std::string& country = "") {
    return {{"data[id_facebook]", id},
            {"data[name]", name},
            {"data[level]", std::to_string(level)},
            {"data[avatar]", ""},
            {"data[country]", country}};
}

// Gives one event as a JSON object without a line end. dump() escapes line breaks inside strings,
// so the result stays on one line and callers add the newline between events.
std::string EventLine(const std::string& name, std::int64_t timeMs = 1700000000000) {
    return nlohmann::json{{"name", name}, {"params", {{"level", 3}}}, {"time_ms", timeMs},
                          {"user", "u1"}, {"session", "s1"},          {"kind", "event"}}
        .dump();
}

// Runs each test once for every storage backend, named by the test parameter. A test starts one or
// more servers through Start; they share the directory and store of `opener` and read the time
// from `clock`, which the test moves by hand.
class GameServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string why;
        // A skip in SetUp keeps the test body from running, so a machine without the backend
        // reports the reason instead of a failure.
        if (!opener.Available(why)) GTEST_SKIP() << why;
    }
    // Without a rate limit unless the test gives one.
    static ServerSettings Unlimited() {
        ServerSettings s;
        // Zero turns the limit off; otherwise tests that send many requests from one address could
        // be refused with 429.
        s.requestsPerSecond = 0;
        return s;
    }
    // Starts a server on this test's directory and store. The reference stays good when another
    // server is started, because the vector holds pointers and only those move when it grows.
    RunningServer& Start(ServerSettings settings = Unlimited(), StoreSettings storeSettings = {}) {
        settings.dataDir = opener.Dir().Path().string();
        // A clock given by the test is kept. The default captures `this`, so a server must not
        // outlive the fixture.
        if (!settings.nowSeconds) settings.nowSeconds = [this] { return clock.load(); };
        servers.push_back(std::make_unique<RunningServer>(settings, opener.Open(storeSettings)));
        return *servers.back();
    }
    // Fetches the ranking as a list of JSON objects. It uses EXPECT because ASSERT macros return
    // without a value and so do not compile here; with no answer it returns an empty list, and the
    // caller's size check fails next.
    std::vector<nlohmann::json> Table(RunningServer& s) {
        auto res = s.Client().Get("/getRankTable.php");
        EXPECT_TRUE(res && res->status == 200);
        if (!res) return {};
        const auto json = nlohmann::json::parse(res->body);
        return json.at("data").get<std::vector<nlohmann::json>>();
    }

    // The order of these members matters. They are destroyed in reverse, so the servers go first,
    // before the clock their callback reads and the opener whose directory they use.
    StoreOpener opener{GetParam()};
    // Atomic because the test sets it while a server thread may read it.
    std::atomic<std::int64_t> clock{1600000000};
    std::vector<std::unique_ptr<RunningServer>> servers;
};

TEST_P(GameServerTest, TimeEndpointAnswersUnixSecondsAsPlainText) {
    RunningServer& s = Start();
    auto res = s.Client().Get("/helper/get_time_utc");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "1600000000");
    EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain");
}

TEST_P(GameServerTest, RankTableIsTheBestTenHighestFirst) {
    RunningServer& s = Start();
    auto client = s.Client();
    // Levels run from 1001 for p0 to 1111 for p11 in steps of 10. The best ten are therefore p11
    // down to p2, and p0 and p1 fall off the table.
    for (int i = 0; i < 12; ++i) {
        auto res = client.Post("/updateInfoMobile.php",
                               Upload("p" + std::to_string(i), 1001 + i * 10, "P" + std::to_string(i), "de"));
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    const auto table = Table(s);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table.front().at("id_facebook"), "p11");
    EXPECT_EQ(table.front().at("level"), 1111);
    // Sent as "de": the country is stored in capitals.
    EXPECT_EQ(table.front().at("country"), "DE");
    EXPECT_EQ(table.front().at("name"), "P11");
    EXPECT_EQ(table.front().at("avatar"), "");
    EXPECT_EQ(table.back().at("id_facebook"), "p2");
    // The table is cut to ten when it is read; the two players below the cut are still stored.
    EXPECT_EQ(s.Store().PlayerCount(), 12u);
}

TEST_P(GameServerTest, LevelOnlyRisesAndEqualLevelsRankByWhoReachedThemFirst) {
    RunningServer& s = Start();
    auto client = s.Client();
    ASSERT_EQ(client.Post("/updateInfoMobile.php", Upload("late", 1500, "Late"))->status, 200);
    // The clock moves between uploads, since the time a level was reached decides between equals.
    // "late" has 1500 from the first moment, "early" only 200 seconds later.
    clock = 1600000100;
    ASSERT_EQ(client.Post("/updateInfoMobile.php", Upload("early", 1400, "Early"))->status, 200);
    clock = 1600000200;
    // "early" reaches 1500 after "late" did; a lower upload renames but
    // keeps the level.
    ASSERT_EQ(client.Post("/updateInfoMobile.php", Upload("early", 1500, "Early"))->status, 200);
    // 1200 is below the stored 1500, so only name and country change. The player also stays ahead
    // of "early", so this upload does not count as reaching 1500 anew.
    ASSERT_EQ(client.Post("/updateInfoMobile.php", Upload("late", 1200, "Renamed", "fr"))->status, 200);
    const auto table = Table(s);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].at("id_facebook"), "late");
    EXPECT_EQ(table[0].at("level"), 1500);
    EXPECT_EQ(table[0].at("name"), "Renamed");
    EXPECT_EQ(table[0].at("country"), "FR");
    EXPECT_EQ(table[1].at("id_facebook"), "early");
}

TEST_P(GameServerTest, TextThatLooksLikeACommandIsStoredAsText) {
    RunningServer& s = Start();
    // The quote and bracket would end a value in SQL text built by joining strings. The last two
    // bytes are one accented letter in UTF-8, so the name also shows that such text returns
    // unchanged.
    const std::string name = "x'); DROP TABLE players;-- \xc3\xa9";
    ASSERT_EQ(s.Client().Post("/updateInfoMobile.php", Upload("p-1", 1200, name))->status, 200);
    ASSERT_EQ(s.Client().Post("/updateInfoMobile.php", Upload("p-2", 1100, "*"))->status, 200);
    const auto table = Table(s);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].at("name"), name);
    EXPECT_EQ(table[1].at("name"), "*");
}

// Each case must be refused with its own status: 400 for missing or malformed values, 413 for a
// name or form that is too long, 415 for a body that is not a form.
TEST_P(GameServerTest, RefusedUploadsChangeNothing) {
    RunningServer& s = Start();
    auto client = s.Client();
    struct Case {
        const char* what;
        std::string body;
        const char* contentType;
        int status;
    };
    // A complete upload with only an id and a level. Several cases append one field to it, so that
    // field alone is the cause of the refusal; the end of the test sends it unchanged to show that
    // it is accepted.
    const std::string ok = "data[id_facebook]=a&data[level]=1200";
    const std::vector<Case> cases = {
        {"no id", "data[level]=1200", kForm, 400},
        {"empty id", "data[id_facebook]=&data[level]=1200", kForm, 400},
        {"id with a space", "data[id_facebook]=a%20b&data[level]=1200", kForm, 400},
        {"no level", "data[id_facebook]=a", kForm, 400},
        {"level not a number", "data[id_facebook]=a&data[level]=abc", kForm, 400},
        {"level with a tail", "data[id_facebook]=a&data[level]=12x", kForm, 400},
        {"level zero", "data[id_facebook]=a&data[level]=0", kForm, 400},
        {"level too high", "data[id_facebook]=a&data[level]=1000001", kForm, 400},
        {"level overflowing", "data[id_facebook]=a&data[level]=99999999999999999999", kForm, 400},
        {"three-letter country", ok + "&data[country]=USA", kForm, 400},
        {"digit in country", ok + "&data[country]=U1", kForm, 400},
        {"control character in name", ok + "&data[name]=a%0Ab", kForm, 400},
        {"name not UTF-8", ok + "&data[name]=%FF%FE", kForm, 400},
        {"name too long", ok + "&data[name]=" + std::string(65, 'n'), kForm, 413},
        {"id given twice", ok + "&data[id_facebook]=b", kForm, 400},
        {"form too large", ok + "&pad=" + std::string(5000, 'x'), kForm, 413},
        {"not a form", R"({"id_facebook":"a","level":1200})", "application/json", 415},
    };
    for (const Case& c : cases) {
        auto res = client.Post("/updateInfoMobile.php", c.body, c.contentType);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        // A refusal carries a JSON object with an "error" entry, whatever its status.
        EXPECT_TRUE(nlohmann::json::parse(res->body).contains("error")) << c.what;
    }
    // Must come before the good upload below, which adds the one player.
    EXPECT_EQ(s.Store().PlayerCount(), 0u);
    EXPECT_EQ(client.Post("/updateInfoMobile.php", ok, kForm)->status, 200);
    EXPECT_EQ(s.Store().PlayerCount(), 1u);
}

TEST_P(GameServerTest, TwoServerInstancesShareOneRanking) {
    // Both servers get the same directory and backend from the fixture, and the second opens the
    // store while the first is running.
    RunningServer& a = Start();
    RunningServer& b = Start();
    ASSERT_EQ(a.Client().Post("/updateInfoMobile.php", Upload("shared", 2000, "Both"))->status, 200);
    const auto table = Table(b);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].at("id_facebook"), "shared");
}

TEST_P(GameServerTest, CollectorStoresAGzipBatchWhole) {
    RunningServer& s = Start();
    // The batch holds three events and one blank line. The blank line is skipped, neither counted
    // nor treated as broken JSON.
    const std::string batch = EventLine("win") + "\n" + EventLine("lose") + "\n\n" + EventLine("level_start") + "\n";
    httplib::Headers headers = {{"Content-Encoding", "gzip"}};
    auto res = s.Client().Post("/collect", headers, Gzip(batch), "application/x-ndjson");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(nlohmann::json::parse(res->body), (nlohmann::json{{"accepted", 3}}));
    // The events come back oldest first, so "win" is at the front.
    const auto lines = s.Store().LatestEvents(10);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("name"), "win");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("name"), "level_start");

    // Plain JSON lines are taken too.
    res = s.Client().Post("/collect", EventLine("plain"), "application/x-ndjson");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Three from the packed batch and one from the plain one.
    EXPECT_EQ(s.Store().EventCount(), 4u);
}

TEST_P(GameServerTest, CollectorRefusesBadBatchesWithoutStoringAnyOfThem) {
    RunningServer& s = Start();
    httplib::Headers gzip = {{"Content-Encoding", "gzip"}};
    struct Case {
        const char* what;
        std::string body;
        int status;
    };
    // The first two cases put a good line before the bad one. The count of zero at the end then
    // shows that the good line was dropped with its batch, so lines must be checked before any is
    // stored.
    const std::vector<Case> cases = {
        {"one line not JSON", EventLine("win") + "\n{oops\n", 400},
        {"a JSON array line", EventLine("win") + "\n[1,2]\n", 400},
        {"name missing", R"({"kind":"event","time_ms":1})", 400},
        {"name not text", R"({"name":5,"kind":"event","time_ms":1})", 400},
        {"unknown kind", R"({"name":"a","kind":"other","time_ms":1})", 400},
        {"time not a number", R"({"name":"a","kind":"event","time_ms":"soon"})", 400},
        {"params not an object", R"({"name":"a","kind":"event","time_ms":1,"params":[1]})", 400},
        {"line too large", EventLine(std::string(20000, 'x')), 413},
        // Eight megabytes of spaces pack into a few kilobytes.
        {"unpacks too large", std::string(9 << 20, ' '), 413},
    };
    for (const Case& c : cases) {
        auto res = s.Client().Post("/collect", gzip, Gzip(c.body), "application/x-ndjson");
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    }
    // Not gzip at all, though it says so.
    auto res = s.Client().Post("/collect", gzip, std::string("not gzip at all"), "application/x-ndjson");
    ASSERT_TRUE(res);
    // Any status in the 400s will do: the fault must be put on the sender, but the exact code is
    // left open.
    EXPECT_GE(res->status, 400);
    EXPECT_LT(res->status, 500);
    EXPECT_EQ(s.Store().EventCount(), 0u);
}

TEST_P(GameServerTest, CollectorKeepsOnlyTheNewestEventsUpToItsCap) {
    StoreSettings capped;
    // Nine events, e0 to e8, arrive in three batches of three. The newest five are e4 to e8, so
    // the cut falls inside the second batch: e3 goes while e4 and e5 stay. The cap works on single
    // events, not on whole batches.
    capped.maxEvents = 5;
    RunningServer& s = Start(Unlimited(), capped);
    for (int batch = 0; batch < 3; ++batch) {
        std::string body;
        for (int i = 0; i < 3; ++i) body += EventLine("e" + std::to_string(batch * 3 + i)) + "\n";
        ASSERT_EQ(s.Client().Post("/collect", body, "application/x-ndjson")->status, 200);
    }
    const auto lines = s.Store().LatestEvents(100);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(nlohmann::json::parse(lines.front()).at("name"), "e4");
    EXPECT_EQ(nlohmann::json::parse(lines.back()).at("name"), "e8");
}

TEST_P(GameServerTest, RemoteConfigComesFromTheDataDirectoryAndSurvivesABrokenEdit) {
    RunningServer& s = Start();
    const auto file = opener.Dir().Path() / "remote_config.json";
    auto get = [&s] { return s.Client().Get("/remote_config.json"); };
    auto res = get();
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // With no file in the directory the answer is an empty object and not a 404, so a client can
    // parse it either way.
    EXPECT_EQ(res->body, "{}");

    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // next request. The server keeps running, which shows that it picks up an edit without a
    // restart.
    std::ofstream(file) << R"({"isHaveNotification": true, "timeCheckType": 2})";
    res = get();
    EXPECT_EQ(nlohmann::json::parse(res->body),
              nlohmann::json::parse(R"({"isHaveNotification":true,"timeCheckType":2})"));

    // A half-written edit (and a different stamp) keeps the last good one.
    std::ofstream(file) << R"({"isHaveNotification": fal)";
    // Two writes in quick succession can carry nearly the same time. Moving the stamp five seconds
    // on makes sure the file looks changed, so the server does try to read the broken text.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    res = get();
    EXPECT_EQ(res->status, 200);
    // The 2 comes from the last version that parsed.
    EXPECT_EQ(nlohmann::json::parse(res->body).at("timeCheckType"), 2);
}

TEST_P(GameServerTest, EachAddressIsHeldToItsRate) {
    ServerSettings limited;
    // At 0.001 a second, a new request is earned only after 1000 seconds, so none comes back
    // during the test. The burst of 3 lets three requests through and the fourth gets 429.
    limited.requestsPerSecond = 0.001;
    limited.requestBurst = 3;
    RunningServer& s = Start(limited);
    auto client = s.Client();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get("/helper/get_time_utc")->status, 200);
    auto res = client.Get("/helper/get_time_utc");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_EQ(res->get_header_value("Retry-After"), "1");
}

// A known path asked with the wrong method gives 404, the same as an unknown path. Paths that
// climb out of the root or name a database file are answered in the same way.
TEST_P(GameServerTest, UnknownPathsAndMethodsAreNotFound) {
    RunningServer& s = Start();
    EXPECT_EQ(s.Client().Get("/updateInfoMobile.php")->status, 404);
    EXPECT_EQ(s.Client().Get("/../etc/passwd")->status, 404);
    EXPECT_EQ(s.Client().Get("/fizzwell-server.db")->status, 404);
}

// The last argument uses the backend's name as the test suffix in place of a number, so one
// backend can be picked with a filter. GoogleTest wants such suffixes made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, GameServerTest, ::testing::Values("sqlite", "redis"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(SqliteStoreTest, TheRankingOutlivesTheServer) {
    // Declared outside the inner block, so the directory is still there when the second store
    // opens it. The block's end destroys the first store, which makes the second read what was
    // written to disk.
    engine::testing::TempDir dir;
    {
        auto store = OpenSqliteStore(dir.Path().string(), {});
        store->UpsertPlayer({"kept", "Kept", "", "NO", 1234}, 1600000000);
    }
    auto store = OpenSqliteStore(dir.Path().string(), {});
    const auto top = store->TopPlayers(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, "kept");
    EXPECT_EQ(top[0].level, 1234);
}

// The failure must come from opening the store, so a wrong address shows before any request is
// served.
TEST(RedisStoreTest, AnAbsentRedisIsAClearErrorAtStartUp) {
    // Port 1 on loopback: nothing listens there for an unprivileged test.
    EXPECT_THROW(OpenRedisStore("127.0.0.1", 1, {}), StoreError);
}

// HTTPS with a certificate made for the test.
TEST(GameServerHttpsTest, ServesOverTlsWhenCertificatesAreConfigured) {
    engine::testing::TempDir dir;
    const std::string cert = (dir.Path() / "cert.pem").string();
    const std::string key = (dir.Path() / "key.pem").string();
    // Makes a self-signed certificate valid for one day. -nodes leaves the key without a
    // passphrase, so the server can load it unattended. The address is also given as a
    // subjectAltName of type IP, which is what a client checks when it connects by address.
    std::vector<std::string> args = {
        "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",        "-keyout", key,
        "-out",    cert,  "-days", "1",       "-subj",    "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so that vector must stay unchanged until the
    // child has been started. posix_spawnp finds the end of the list by the null pointer added
    // after the loop.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 2 is the error stream, where openssl prints its progress; this keeps it out of
    // the test output.
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    // Returns an error number directly and does not use errno. Any value but 0 means no child was
    // started, so there is nothing to wait for and the test is skipped.
    const int spawned = posix_spawnp(&pid, "openssl", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) GTEST_SKIP() << "the openssl tool is not installed";
    int status = 0;
    // Both files are complete only once the child has ended, and the wait also clears the finished
    // process. A normal exit with code 0 is required before they are used.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ServerSettings settings;
    settings.dataDir = dir.Path().string();
    settings.certFile = cert;
    settings.keyFile = key;
    settings.nowSeconds = [] { return std::int64_t{1600000000}; };
    GameServer game(settings, OpenSqliteStore(settings.dataDir, {}));
    ASSERT_TRUE(game.IsHttps());
    // Port 0 lets the system pick a free port, and Bind returns the one it got. The client below
    // needs that number.
    const int port = game.Bind("127.0.0.1", 0);
    // Run does not return while the server is serving, so it gets a thread of its own. The loop
    // below waits until the server is up, so the request cannot come too early.
    std::thread thread([&game] { game.Run(); });
    while (!game.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    httplib::SSLClient client("127.0.0.1", port);
    // A self-signed certificate is its own issuer, so the client is given the same file as its
    // authority. With verification switched on, the request succeeds only if the server presents
    // this certificate.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Get("/helper/get_time_utc");
    // Stop and join come before the checks. A failing ASSERT leaves the function at once, and
    // destroying a thread that has not been joined ends the whole program.
    game.Stop();
    thread.join();
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->body, "1600000000");
}

TEST(GameServerHttpsTest, AMissingCertificateIsRefusedAtStartUp) {
    engine::testing::TempDir dir;
    ServerSettings settings;
    settings.dataDir = dir.Path().string();
    settings.certFile = (dir.Path() / "none.pem").string();
    settings.keyFile = (dir.Path() / "none.key").string();
    // The constructor itself must throw, before Bind or Run. A server set up for HTTPS then never
    // starts without its certificate.
    EXPECT_THROW(GameServer(settings, OpenSqliteStore(settings.dataDir, {})), std::runtime_error);
}

}  // namespace
}  // namespace server
