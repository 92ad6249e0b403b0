/*
 * Checks the table that maps country codes to regions, and the lookup that finds the player's
 * country through a geo-IP service and then asks that table. The first tests read the shipped
 * table and feed malformed ones to the parser. The later ones run the lookup without a client and
 * then against a small HTTP server on loopback. That server runs on its own thread, while the
 * client's answers arrive only when the test polls.
 */
#include "services/online/region_table.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/net/http_client.h"

#include "puzzle/io/config_error.h"
#include "services/online/user_location.h"

namespace services {
namespace {

// Loaded on first use and kept for the whole run, so the references handed to the lookups stay
// valid.
const RegionTable& Shipped() {
    static const RegionTable table = LoadRegionTable(FIZZWELL_ASSETS_DIR);
    return table;
}

TEST(RegionTableTest, TheShippedTableGivesEachCountryItsRegion) {
    // Upper and lower case give the same region, and an unknown or empty code gives an empty one.
    // GB answers gdpr, not europe.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CH", "gdpr"},
        {"ch", "gdpr"},
        {"GB", "gdpr"},
        {"NO", "europe"},
        {"XX", ""},
        {"", ""},
        {"NA", "africa"},
        {"GD", "north america"},
        {"AM", "europe"},
        {"GE", "europe"},
        {"UA", "europe"},
        {"PG", "oceania"},
        {"JP", "asia"},
        {"BR", "south america"},
        {"AE", "middle east"},
        {"US", "north america"},
    };
    for (const auto& [code, region] : cases) EXPECT_EQ(Shipped().RegionOf(code), region) << code;
}

TEST(RegionTableTest, EveryCountryHasItsNameAndStandsOnceOutsideTheOverlay) {
    // The loader refuses a country listed twice, so loading is the check;
    // the names follow the table's spelling.
    const auto& europe = Shipped().regions.at(1);
    EXPECT_EQ(europe.name, "europe");
    // Codes are stored in lower case, so a direct search in the map must use lower case, unlike
    // RegionOf.
    EXPECT_EQ(europe.countries.at("ba"), "bosnia/herzegovina");
    EXPECT_EQ(Shipped().regions.at(0).countries.at("gb"), "united kingdom");
    EXPECT_GT(Shipped().CountryCodes().size(), 200u);
}

TEST(RegionTableTest, RefusesTablesThatWouldMisplaceACountry) {
    // In order: a country in two regions, a code in capitals, a code of three letters, an empty
    // country name, an empty region name, and an overlay with a country that no ordinary region
    // lists.
    const std::vector<std::string> bad = {
        R"({"regions":[{"name":"a","countries":{"na":"namibia"}},{"name":"b","countries":{"na":"namibia"}}]})",
        R"({"regions":[{"name":"a","countries":{"NA":"namibia"}}]})",
        R"({"regions":[{"name":"a","countries":{"nam":"namibia"}}]})",
        R"({"regions":[{"name":"a","countries":{"na":""}}]})",
        R"({"regions":[{"name":"","countries":{"na":"namibia"}}]})",
        R"({"regions":[{"name":"gdpr","overlay":true,"countries":{"de":"germany"}}]})",
    };
    for (const std::string& text : bad)
        EXPECT_THROW(RegionTableFromJson(engine::Json::parse(text), "test"), puzzle::io::ConfigError) << text;
}

TEST(UserLocationTest, RegionFollowsTheCountryCodeAndGdprHoldsInThePlaceholderRun) {
    // With no client the lookup cannot ask anyone, so it has no info and an empty region, and GDPR
    // does not hold.
    UserLocationIP device(nullptr, "", Shipped(), false);
    EXPECT_FALSE(device.IsHasInfo());
    EXPECT_EQ(device.GetRegion(), "");
    EXPECT_FALSE(device.IsRegionGDPR());
    // Starts as true so that a callback that never ran would fail the check as well. The callback
    // must run before RequestInfo returns, since nothing is polled.
    bool answered = true;
    device.RequestInfo([&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);  // no network
    EXPECT_FALSE(device.IsHasInfo());

    // The last argument alone makes GDPR hold here, before any request was made.
    UserLocationIP editor(nullptr, "", Shipped(), true);
    EXPECT_TRUE(editor.IsRegionGDPR());
}

}  // namespace
}  // namespace services

namespace services {
namespace {

// A geo-IP service on loopback with one good answer and two bad ones.
struct GeoIpService {
    GeoIpService() {
        server.Get("/ch", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"({"ipAddress":"203.0.113.9","countryCode":"CH","countryName":"Switzerland","region":"ZH"})",
                "application/json");
        });
        server.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            // Valid JSON, but the country code is an array where a string is expected.
            res.set_content(R"({"countryCode":["CH"]})", "application/json");
        });
        server.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        // Binding comes before the thread starts, so the port is known and Url works as soon as
        // the constructor ends. The loop below then waits until the server is listening.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GeoIpService() {
        // Stopping makes the listen call return; without it the join would wait forever. The join
        // is needed because destroying a running std::thread ends the program.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Turns the callback into a plain result by polling the client for up to 5000 rounds of about a
// millisecond. False means either a failed request or no answer in that time.
bool Ask(UserLocationIP& location, engine::HttpClient& http) {
    std::optional<bool> answer;
    location.RequestInfo([&answer](bool ok) { answer = ok; });
    for (int i = 0; i < 5000 && !answer; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer.value_or(false);
}

TEST(UserLocationTest, AGoodAnswerGivesTheRegionAndABadOneChangesNothing) {
    // The order of these three matters for their end: the lookup goes first, then the client it
    // points to, then the server.
    GeoIpService geo;
    engine::HttpClient http;
    UserLocationIP location(&http, geo.Url("/ch"), Shipped(), false);
    ASSERT_TRUE(Ask(location, http));
    EXPECT_TRUE(location.IsHasInfo());
    EXPECT_EQ(location.GetCountryCode(), "CH");
    EXPECT_EQ(location.GetCountryName(), "Switzerland");
    EXPECT_EQ(location.GetAddressInfo().ipAddress, "203.0.113.9");
    // This comes from the table's entry for CH. The region in the answer itself, ZH, is not used
    // for it.
    EXPECT_EQ(location.GetRegion(), "gdpr");
    EXPECT_TRUE(location.IsRegionGDPR());

    for (const char* path : {"/garbage", "/down"}) {
        // A new lookup for each path, so nothing from the good answer can hide a failure.
        UserLocationIP other(&http, geo.Url(path), Shipped(), false);
        EXPECT_FALSE(Ask(other, http)) << path;
        EXPECT_FALSE(other.IsHasInfo()) << path;
        EXPECT_EQ(other.GetRegion(), "") << path;
    }
}

}  // namespace
}  // namespace services
