/*
 * Checks the loading and validation of the services settings, and the rule for which host
 * addresses are accepted. The settings file that ships with the game serves as the known good
 * document: one test loads it whole, and the others change a single field of a copy. A fault thus
 * has one possible cause, and the message can be compared with the field's path. The host rule is
 * also tested by itself, as it allows more than the settings file does: plain http to this
 * machine.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "services/config/services_config.h"

namespace {

using engine::Json;
using services::ServicesConfig;

// FIZZWELL_ASSETS_DIR is a macro set by the build, so the tests read the real assets whatever the
// working directory is.
std::string ShippedFile() { return services::ServicesConfigFile(FIZZWELL_ASSETS_DIR); }

TEST(ServicesConfig, TheShippedFileLoads) {
    const ServicesConfig config = services::LoadServicesConfig(FIZZWELL_ASSETS_DIR);
    EXPECT_GE(config.bundleVersion, 1);
    EXPECT_FALSE(config.IsNoAds);
    EXPECT_FALSE(config.IsTestNoAnalytic);
    // The desktop run shows its reward buttons and interstitial places.
    EXPECT_TRUE(config.IsEditorAdsLoaded);
    // rfind with position 0 can match only at the very start, which makes it a test for the
    // prefix.
    for (const std::string& host : {config.hosts.gameApiHost, config.hosts.leaderboardHost, config.hosts.geoIpHost,
                                    config.hosts.attStatisticsHost})
        EXPECT_EQ(host.rfind("https://", 0), 0u) << host;
    EXPECT_NE(config.supportEmail.find('@'), std::string::npos);
    // An assertion that ends the test, because the next line dereferences this optional.
    ASSERT_TRUE(config.remoteCustomEventAnalytics);
    EXPECT_FALSE(config.remoteCustomEventAnalytics->keyName.empty());
    // The desktop network: real ids, ads that fill, the game's own cards.
    EXPECT_FALSE(config.MediationConfig.ios.appID.empty());
    EXPECT_EQ(config.houseAds.failMode, services::HouseAdsFailMode::None);
    EXPECT_GT(config.houseAds.fillRate, 0);
    EXPECT_GE(config.houseAds.cards.size(), 2u);
}

// The expected text is the dotted path of the field followed by what it must be, so whoever edits
// the file can find the place from the message alone.
TEST(ServicesConfig, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* change;
        std::function<void(Json&)> apply;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"switch as text", [](Json& j) { j["IsTestNoAnalytic"] = "yes"; }, "IsTestNoAnalytic: must be true or false"},
        {"negative version", [](Json& j) { j["bundleVersion"] = -1; }, "bundleVersion: must not be negative"},
        {"attribution id as number", [](Json& j) { j["attributionConfig"]["androidID"] = 5; },
         "attributionConfig.androidID: must be a string"},
        {"plain http host", [](Json& j) { j["hosts"]["gameApiHost"] = "http://api.fizzwell.example"; },
         "hosts.gameApiHost: must be an https address"},
        {"bare scheme", [](Json& j) { j["hosts"]["geoIpHost"] = "https://"; }, "hosts.geoIpHost: must be an https"},
        {"trailing slash", [](Json& j) { j["hosts"]["leaderboardHost"] = "https://board.example/"; },
         "hosts.leaderboardHost: must not end with \"/\""},
        {"host with a space", [](Json& j) { j["hosts"]["attStatisticsHost"] = "https://a b"; },
         "hosts.attStatisticsHost: must not hold white space"},
        {"no e-mail", [](Json& j) { j["supportEmail"] = "support"; }, "supportEmail: must be one e-mail address"},
        {"fill rate above one", [](Json& j) { j["houseAds"]["fillRate"] = 1.5; },
         "houseAds.fillRate: must be from 0 to 1"},
        {"negative load delay", [](Json& j) { j["houseAds"]["loadDelaySeconds"] = -1; },
         "houseAds.loadDelaySeconds: must be from 0 to 3600"},
        {"unknown fail mode", [](Json& j) { j["houseAds"]["failMode"] = "sometimes"; },
         "houseAds.failMode: must be one of"},
    };
    // Read once; each case then works on its own copy, so that changes do not add up.
    const Json shipped = puzzle::io::ReadJsonFile(ShippedFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Json changed = shipped;
        c.apply(changed);
        try {
            services::ServicesConfigFromJson(changed, "services_config.json");
            // Reached only if the damaged document was accepted; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const puzzle::io::ConfigError& e) {
            // Only the start is compared, so the expected text may stop early, as "must be an
            // https" does, and the message may go on with details. what() is printed when they
            // differ.
            EXPECT_EQ(std::string(e.what()).rfind("services_config.json: " + c.expected, 0), 0u) << e.what();
        }
    }
}

TEST(ServicesConfig, TheRemoteSwitchMayBeLeftOut) {
    Json document = puzzle::io::ReadJsonFile(ShippedFile());
    document["remoteCustomEventAnalytics"]["keyName"] = "";
    // An empty key name counts as no switch at all, the same as when the whole section is missing
    // two lines further on.
    EXPECT_FALSE(services::ServicesConfigFromJson(document, "x").remoteCustomEventAnalytics);
    document.erase("remoteCustomEventAnalytics");
    EXPECT_FALSE(services::ServicesConfigFromJson(document, "x").remoteCustomEventAnalytics);
}

TEST(ServicesConfig, AMissingFileIsAnError) {
    // A missing folder ends in the same exception type as a bad field, so callers need to catch
    // only one.
    EXPECT_THROW(services::LoadServicesConfig("/nonexistent"), puzzle::io::ConfigError);
}

}  // namespace

namespace {

TEST(ServiceHostTest, HttpsEverywhereAndPlainHttpOnlyToThisMachine) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://api.fizzwell.example", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:8080", true},
        {"http://[::1]:8080", true},
        {"http://api.fizzwell.example", false},
        {"http://127.0.0.1.evil.example", false},
        {"https://", false},
        {"https://a/", false},
        {"https://a b", false},
        {"", false},
    };
    // The loopback name must be the whole host: "127.0.0.1.evil.example" merely begins like one
    // and is refused. A scheme without a host, a trailing slash, a space and an empty text are
    // refused as well. The port is optional, and the IPv6 loopback stands in brackets.
    for (const auto& [host, ok] : cases) EXPECT_EQ(services::IsServiceHost(host), ok) << host;
}

}  // namespace
