// The remote configuration: the document's checks, the fetch from a
// loopback server, the cache for starts without network, and the switches
// it sets at the start step.
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>
#include <gtest/gtest.h>

#include "game/core/config/game.h"
#include "game/core/config/game_switches.h"
#include "game/core/events/event_list.h"
#include "services/abtest/ab_test_controller.h"
#include "services/abtest/remote_config_store.h"
#include "services/config/services_config.h"
#include "tests/services/abtest/ab_test_support.h"
#include "tests/services/support/services_run.h"

namespace {

using fizzwell::testing::PlainStore;
using services::RemoteConfigStore;
using services::RemoteValueKind;

// Built on the first call and then shared by the tests of this file, so it is handed out as const.
// The RemoteConfigData given here adds "custom_event_analytics" to the keys accepted, and the
// cases below use it as a boolean.
const services::RemoteConfigSchema& Schema() {
    static const services::RemoteConfigSchema schema = services::GameRemoteConfigSchema(
        services::RemoteConfigData{"custom_event_analytics", "", "", ""});
    return schema;
}

// One row of the decoding table. The problem is looked up as a substring of the first reported
// problem, so a row may give just the part of the message it cares about; "" demands that no
// problem is reported.
struct DocumentCase {
    const char* text;
    const char* values;   // what is kept, as JSON
    const char* problem;  // a piece of the first problem, or ""
};

TEST(RemoteConfigDocument, KeepsOnlyKnownKeysOfTheRightKind) {
    // A refused key is dropped by itself: "isHaveSound" with "no" goes, while "isWaterBall" beside
    // it stays. 99999999999 is whole but larger than 2147483647, the most a 32-bit int holds, and
    // it gets the same message as 2.5.
    const DocumentCase cases[] = {
        {R"({"isHaveSound": false, "levelMove": 9, "tweenScaleDynamicPouring": 4})",
         R"({"isHaveSound": false, "levelMove": 9, "tweenScaleDynamicPouring": 4})", ""},
        {R"({"custom_event_analytics": false})", R"({"custom_event_analytics": false})", ""},
        {R"({"isHaveSound": "no", "isWaterBall": true})", R"({"isWaterBall": true})",
         "\"isHaveSound\" must be true or false"},
        {R"({"isHaveSound": 0})", "{}", "must be true or false"},
        {R"({"levelMove": 2.5})", "{}", "\"levelMove\" must be a whole number"},
        {R"({"levelMove": 99999999999})", "{}", "must be a whole number"},
        {R"({"timeTotal": "50"})", "{}", "\"timeTotal\" must be a number"},
        {R"({"nope": 1})", "{}", "unknown key \"nope\" ignored"},
        {R"([1, 2])", "{}", "not a JSON object"},
        {R"({"isHaveSound": )", "{}", "not valid JSON"},
        {"", "{}", "not valid JSON"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.text);
        const services::RemoteConfigDocument document = services::DecodeRemoteConfig(c.text, Schema());
        EXPECT_EQ(document.values, engine::Json::parse(c.values));
        // The first character of "" is the terminator, so this branch is taken only when a problem
        // is expected. The ASSERT has to come before front(), which is undefined on an empty
        // vector.
        if (*c.problem) {
            ASSERT_FALSE(document.problems.empty());
            EXPECT_NE(document.problems.front().find(c.problem), std::string::npos) << document.problems.front();
        } else {
            EXPECT_TRUE(document.problems.empty());
        }
    }
}

// Serves a remote document at /remote_config.json on 127.0.0.1, at a port
// the system picks.
class DocumentServer {
public:
    // The port is bound here, before the thread starts, so Url() is complete as soon as the
    // constructor returns. The handler and the thread both hold `this`, so the object has to stay
    // at one address for its whole life.
    explicit DocumentServer(std::string body) : m_Body(std::move(body)) {
        m_Server.Get("/remote_config.json", [this](const httplib::Request&, httplib::Response& res) {
            // Raised on the server's thread and read on the test's thread, hence the atomic
            // counter.
            ++requests;
            res.set_content(m_Body, "application/json");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // A stop before the thread listens would be missed by it.
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() ends listen_after_bind(), and join() then waits for the thread to leave it. Without
    // the join the std::thread would be destroyed while joinable, which terminates the program,
    // and the handler could still be using m_Body.
    ~DocumentServer() {
        m_Server.stop();
        m_Thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/remote_config.json"; }
    std::atomic<int> requests{0};

private:
    std::string m_Body;
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

// An address where nothing listens: a server that was started and stopped.
std::string DeadUrl() {
    // The address is built while the server is alive and returned after the destructor has stopped
    // it, so it is well formed but has no listener.
    DocumentServer gone("{}");
    return gone.Url();
}

// Drives the client by hand until no request is pending. The 20-second limit keeps a stuck request
// from hanging the test run. Reaching it is not reported here, so callers check the outcome
// themselves, as Fetch does with its flag.
void PollUntilDone(engine::HttpClient& client) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Each test starts with a fresh preference file. Stores made within one test share `plain`, so a
// second store sees what the first one cached, which is how a later start is played. The shipped
// document sets levelOffInvalid to 30, so reading 30 means that the shipped values are in use.
class RemoteStore : public ::testing::Test {
protected:
    PlainStore plain;
    engine::HttpClient client;
    const std::string shipped = R"({"custom_event_analytics": true, "levelOffInvalid": 30})";

    std::unique_ptr<RemoteConfigStore> Store(const std::string& url) {
        return std::make_unique<RemoteConfigStore>(plain.json, plain.data, Schema(),
                                                   services::RemoteConfigSource{url, shipped, &client});
    }
    // Loads and waits for the answer.
    void Fetch(RemoteConfigStore& store) {
        // Set by the load callback, which has to run for a failed request as well as for a good
        // one: the offline test calls this helper with a dead address.
        bool answered = false;
        store.Load([&answered] { answered = true; });
        PollUntilDone(client);
        EXPECT_TRUE(answered);
    }
};

TEST_F(RemoteStore, AFetchedDocumentChangesASwitchAndIsKeptForTheNextStart) {
    fizzwell::testing::EngineLogCapture log;
    DocumentServer server(R"({"isHaveSound": false, "isWaterBall": "yes", "mystery": 1})");
    auto store = Store(server.Url());
    // Read before any load: with nothing cached yet, a new store begins with the shipped values.
    EXPECT_EQ(store->ValuesOrigin(), RemoteConfigStore::Origin::Shipped);
    Fetch(*store);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(store->ValuesOrigin(), RemoteConfigStore::Origin::Fetched);
    game::core::Tarn::Game game;
    // Set to true first, so that the false below can only come from the fetched document.
    game.isHaveSound = true;
    store->ApplySwitches(game);
    EXPECT_FALSE(game.isHaveSound);
    EXPECT_TRUE(game.isWaterBall) << "a value of the wrong kind is never applied";
    EXPECT_TRUE(log.Contains("\"isWaterBall\" must be true or false; ignored"));
    EXPECT_TRUE(log.Contains("unknown key \"mystery\" ignored"));
    // The cache holds the checked values, not the raw answer: of the three keys served, the one of
    // the wrong kind and the unknown one are gone.
    EXPECT_EQ(engine::Json::parse(plain.data.GetString(RemoteConfigStore::kCacheKey, "")),
              engine::Json::parse(R"({"isHaveSound": false})"));
}

TEST_F(RemoteStore, AStartWithoutNetworkUsesTheCachedDocument) {
    {
        // The first store and its server end with this block. What the next store can still find
        // is the document kept in plain.data.
        DocumentServer server(R"({"isHaveSound": false, "levelOffInvalid": 12})");
        auto first = Store(server.Url());
        Fetch(*first);
    }
    auto offline = Store(DeadUrl());
    // The cache is taken up when the store is constructed, before Load is called.
    EXPECT_EQ(offline->ValuesOrigin(), RemoteConfigStore::Origin::Cache);
    Fetch(*offline);
    EXPECT_EQ(offline->ValuesOrigin(), RemoteConfigStore::Origin::Cache) << "a failed fetch keeps what it had";
    game::core::Tarn::Game game;
    offline->ApplySwitches(game);
    EXPECT_FALSE(game.isHaveSound);
    // The cached 12 wins over the shipped 30.
    EXPECT_EQ(game.levelOffInvalid, 12);
    EXPECT_EQ(offline->GetInt("levelOffInvalid", 0), 12);
}

TEST_F(RemoteStore, ADocumentOfWrongTypesChangesNothing) {
    DocumentServer server(R"({"isHaveSound": 1, "levelMove": "many"})");
    auto store = Store(server.Url());
    Fetch(*store);
    game::core::Tarn::Game game;
    store->ApplySwitches(game);
    // Comparing all switches with those of an untouched Game catches a change to any of them, not
    // just to the two that were served.
    EXPECT_EQ(game::core::Tarn::GameSwitchesJson(game), game::core::Tarn::GameSwitchesJson(game::core::Tarn::Game{}));
}

TEST_F(RemoteStore, AnAnswerThatIsNotADocumentKeepsTheValuesInUse) {
    // Unlike the document of wrong types above, this body is not JSON at all, so it is refused as
    // a whole: the origin stays Shipped and no cache is written for a later start to pick up.
    DocumentServer server("<html>maintenance</html>");
    auto store = Store(server.Url());
    Fetch(*store);
    EXPECT_EQ(store->ValuesOrigin(), RemoteConfigStore::Origin::Shipped);
    EXPECT_EQ(store->GetInt("levelOffInvalid", 0), 30);
    EXPECT_FALSE(plain.data.HasKey(RemoteConfigStore::kCacheKey));
}

TEST_F(RemoteStore, WithoutAnAddressTheShippedDocumentIsUsedAndNothingIsFetched) {
    // A planted cache value that must not be used: the 30 read below shows that without an address
    // the store passes over the cache and takes the shipped document.
    plain.data.SetString(RemoteConfigStore::kCacheKey, R"({"levelOffInvalid": 1})");
    auto store = Store("");
    EXPECT_FALSE(store->HasSource());
    bool answered = false;
    store->Load([&answered] { answered = true; });
    // No Poll has run, so the callback was called inside Load itself. A caller must be ready for
    // that as well as for a later answer.
    EXPECT_TRUE(answered);
    EXPECT_EQ(client.Pending(), 0u);
    EXPECT_EQ(store->GetInt("levelOffInvalid", 0), 30);
    EXPECT_TRUE(store->GetBool("custom_event_analytics", false));
}

TEST(RemoteConfigSetting, TheAddressIsHttpsOrThisMachine) {
    // Builds a complete services configuration in which only the address differs between calls, so
    // a throw can be put down to the address.
    const auto config = [](const std::string& url) {
        engine::Json document = engine::Json::parse(R"({
          "bundleVersion": 1, "IsTestNoAnalytic": false, "IsNoAds": false, "IsEditorAdsLoaded": true,
          "MediationConfig": {"android": {"appID": "", "interstitialID": "", "bannerID": "", "rewardID": ""},
                              "ios": {"appID": "", "interstitialID": "", "bannerID": "", "rewardID": ""}},
          "attributionConfig": {"androidID": "", "iosID": ""}, "analyticsSdkVersion": "",
          "hosts": {"gameApiHost": "https://a.b", "leaderboardHost": "https://a.b", "geoIpHost": "https://a.b",
                    "attStatisticsHost": "https://a.b"},
          "supportEmail": "a@b"})");
        document["remoteConfigUrl"] = url;
        return services::ServicesConfigFromJson(document, "services.json").remoteConfigUrl;
    };
    EXPECT_EQ(config(""), "");
    EXPECT_EQ(config("https://api.example/remote_config.json"), "https://api.example/remote_config.json");
    EXPECT_EQ(config("http://127.0.0.1:8080/remote_config.json"), "http://127.0.0.1:8080/remote_config.json");
    EXPECT_THROW(config("http://api.example/remote_config.json"), std::exception);
    EXPECT_THROW(config("file:///etc/passwd"), std::exception);
}

// The whole path: the services controller fetches at its wake-up step, and
// the next start's switches come from the kept document even offline.
TEST(RemoteConfigStartUp, TheFetchedDocumentSetsTheSwitchesOfTheNextStartOffline) {
    // Declared outside the inner block because it has to outlive both runs: it carries the
    // document from the first to the second.
    fizzwell::testing::StoreFile file;
    engine::HttpClient client;
    fizzwell::testing::RunOptions options;
    options.isEditor = true;
    options.http = &client;
    {
        DocumentServer server(R"({"isHaveInvalidMove": false, "levelOffInvalid": 7})");
        // The address goes into the options before the run is made from them, since the port is
        // known only once the server exists.
        options.config.remoteConfigUrl = server.Url();
        fizzwell::testing::ServicesRun run(file, options);
        run.Start();
        PollUntilDone(client);
        // One more step after the answer arrived, before the event is counted.
        run.Step();
        EXPECT_EQ(run.events->Count(game::core::EventList::Service::REMOTE_CONFIG_LOADED), 1);
        // Saved while the first run still exists; the file is then reopened for the second run.
        run.controller->SaveData();
    }
    file.Reopen();
    options.config.remoteConfigUrl = DeadUrl();
    fizzwell::testing::ServicesRun run(file, options);
    // The component has to be attached before Start so that it takes part in the start step, where
    // the switches are set.
    run.bus->AddChild("ABTest").AddComponent<services::ABTestController>();
    run.Start();
    // The client is not polled in this second run, so the values checked here do not wait for an
    // answer from the dead address.
    const auto& game = game::core::Pool::Get<game::core::Tarn::Game>();
    EXPECT_FALSE(game.isHaveInvalidMove);
    EXPECT_EQ(game.levelOffInvalid, 7);
}

}  // namespace
