/*
 * Feeds good and bad response bodies to the parsers for the server time, the country lookup and
 * the rank table. Each parser returns an empty optional for a body it refuses and puts a reason
 * into the error string passed to it. No network is involved: the bodies are plain strings.
 */
#include "services/online/online_answers.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ServerTimeAnswer, ReadsUnixSecondsAndRefusesEverythingElse) {
    struct Case {
        std::string body;
        // An optional keeps a valid answer of 0 apart from a refusal.
        std::optional<std::int64_t> seconds;
    };
    // White space around the digits is accepted, but signs, exponents, fractions and a second
    // number are not. The last valid second of the year 9999 is 253402300799, so the case listed
    // is the first one past it.
    const std::vector<Case> cases = {
        {"1600000000", 1600000000},
        {" 1600000000\r\n", 1600000000},
        {"0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"16e8", std::nullopt},
        {"1600000000.5", std::nullopt},
        {"1600000000 1", std::nullopt},
        {"<html>busy</html>", std::nullopt},
        {"99999999999999999999", std::nullopt},  // past 64 bits
        {"253402300800", std::nullopt},          // past the year 9999
        {std::string(100, '1'), std::nullopt},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string error;
        EXPECT_EQ(ParseServerTime(c.body, error), c.seconds) << "\"" << c.body << "\"";
        if (!c.seconds) {
            EXPECT_FALSE(error.empty()) << c.body;
        }
    }
}

TEST(CountryAnswer, ReadsTheFourFieldsByNameAndChecksTheirTypes) {
    std::string error;
    const auto info = ParseCountryInfo(
        R"({"ipAddress":"203.0.113.9","countryCode":"CH","countryName":"Switzerland","region":"Zurich","extra":[1]})",
        error);
    // The unknown field extra does no harm, even though it holds an array.
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->ipAddress, "203.0.113.9");
    EXPECT_EQ(info->countryCode, "CH");
    EXPECT_EQ(info->countryName, "Switzerland");
    EXPECT_EQ(info->region, "Zurich");
    // Missing fields are allowed, so an empty object is a valid answer with nothing in it.
    EXPECT_TRUE(ParseCountryInfo(R"({})", error));

    // Wrong JSON kinds, wrong field types and cut-off text are refused, and so are country codes
    // of one or three letters.
    for (const std::string body : {"", "null", "[]", "\"CH\"", "{\"countryCode\":41}", "{\"countryCode\":\"CHE\"}",
                                   "{\"countryName\":{\"en\":\"x\"}}", "{\"countryCode\":\"C\"}", "{\"ipAddress\":"}) {
        EXPECT_FALSE(ParseCountryInfo(body, error)) << body;
        EXPECT_FALSE(error.empty());
    }
    // Well-formed JSON with a field of the right type, so what stands out is its length of over
    // 20000 characters.
    EXPECT_FALSE(ParseCountryInfo("{\"countryName\":\"" + std::string(20000, 'x') + "\"}", error));
}

TEST(RankTableAnswer, ReadsRowsAndRefusesATableWithOneBadRow) {
    std::string error;
    const auto rows = ParseRankTable(
        R"({"data":[{"id_facebook":"a","name":"Ann","avatar":"","country":"NO","level":1500},{"id_facebook":"b","level":1200}]})",
        error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], (PlayerLbData{"a", "Ann", "", "NO", 1500}));
    // The second row has no name, which reads as empty and does not spoil the table.
    EXPECT_EQ((*rows)[1].name, "");
    EXPECT_EQ((*rows)[1].level, 1200);

    // One bad row refuses the whole table, as in the last case, where the first row is good.
    // Levels must be whole JSON numbers, not negative; 99999999999 does not fit in 32 bits.
    const std::vector<std::string> bad = {
        "",
        "<html>",
        "[]",
        "{}",
        R"({"data":{}})",
        R"({"data":[1]})",
        R"({"data":[{"id_facebook":"a","level":"1500"}]})",
        R"({"data":[{"id_facebook":"a","level":15.5}]})",
        R"({"data":[{"id_facebook":"a","level":-1}]})",
        R"({"data":[{"id_facebook":"a","level":99999999999}]})",
        R"({"data":[{"id_facebook":7,"level":1}]})",
        R"({"data":[{"id_facebook":"a","level":1},{"name":["x"]}]})",
    };
    for (const std::string& body : bad) {
        EXPECT_FALSE(ParseRankTable(body, error)) << body;
        EXPECT_FALSE(error.empty()) << body;
    }
    std::string huge = R"({"data":[)";
    // The comma goes before each row but the first, so the text is valid JSON with 1001 rows once
    // its end is added below.
    for (int i = 0; i < 1001; ++i) huge += std::string(i ? "," : "") + R"({"level":1})";
    EXPECT_FALSE(ParseRankTable(huge + "]}", error));
}

}  // namespace
}  // namespace services
