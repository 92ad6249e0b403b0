#include "services/online/region_table.h"

#include <gtest/gtest.h>

#include "puzzle/io/config_error.h"
#include "services/online/user_location.h"

namespace services {
namespace {

const RegionTable& Shipped() {
    static const RegionTable table = LoadRegionTable(FIZZWELL_ASSETS_DIR);
    return table;
}

TEST(RegionTableTest, TheShippedTableGivesEachCountryItsRegion) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CH", "gdpr"},   {"ch", "gdpr"},      {"GB", "gdpr"},          {"NO", "europe"},
        {"XX", ""},       {"", ""},            {"NA", "africa"},        {"GD", "north america"},
        {"AM", "europe"}, {"GE", "europe"},    {"UA", "europe"},        {"PG", "oceania"},
        {"JP", "asia"},   {"BR", "south america"}, {"AE", "middle east"}, {"US", "north america"},
    };
    for (const auto& [code, region] : cases) EXPECT_EQ(Shipped().RegionOf(code), region) << code;
}

TEST(RegionTableTest, EveryCountryHasItsNameAndStandsOnceOutsideTheOverlay) {
    // The loader refuses a country listed twice, so loading is the check;
    // the names follow the table's spelling.
    const auto& europe = Shipped().regions.at(1);
    EXPECT_EQ(europe.name, "europe");
    EXPECT_EQ(europe.countries.at("ba"), "bosnia/herzegovina");
    EXPECT_EQ(Shipped().regions.at(0).countries.at("gb"), "united kingdom");
    EXPECT_GT(Shipped().CountryCodes().size(), 200u);
}

TEST(RegionTableTest, RefusesTablesThatWouldMisplaceACountry) {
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
    UserLocationIP device(nullptr, "", Shipped(), false);
    EXPECT_FALSE(device.IsHasInfo());
    EXPECT_EQ(device.GetRegion(), "");
    EXPECT_FALSE(device.IsRegionGDPR());
    bool answered = true;
    device.RequestInfo([&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);  // no network
    EXPECT_FALSE(device.IsHasInfo());

    UserLocationIP editor(nullptr, "", Shipped(), true);
    EXPECT_TRUE(editor.IsRegionGDPR());
}

}  // namespace
}  // namespace services
