/*
 * Checks the conversion between objects and JSON text, in both directions and when it fails.
 * FromJson gives an empty optional for text it cannot use and ToJson gives an empty string for an
 * object it cannot write, and each logs the type concerned but none of the content.
 */
#include "game/core/data/json_service.h"

#include <cctype>

#include <gtest/gtest.h>

#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using fizzwell::testing::EngineLogCapture;
using fizzwell::testing::Sample;
using game::core::JsonService;

TEST(JsonService, ObjectsSurviveTheTripThroughText) {
    const JsonService json;
    const Sample sample{1234, "Ünïcødé \"quoted\"", {0, 3, 7}};
    const std::string text = json.ToJson(sample);
    // Parsed independently of FromJson, so an error that both directions share would still show.
    EXPECT_EQ(engine::Json::parse(text).at("coins"), 1234);
    EXPECT_EQ(json.FromJson<Sample>(text), sample);
    EXPECT_EQ(json.FromJson<std::vector<int>>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
}

struct UnusableText {
    const char* what;
    std::string text;
};

// GoogleTest prints a parameter through this overload, which shows the short label instead of the
// text.
void PrintTo(const UnusableText& c, std::ostream* out) { *out << c.what; }

class JsonServiceUnusable : public ::testing::TestWithParam<UnusableText> {};

// The texts carry a marker that must never reach the log: a stored record is
// a secret of the player's.
TEST_P(JsonServiceUnusable, GivesNothingAndAWarningNamingOnlyTheType) {
    // Must exist before FromJson runs, or the warning would be missed.
    EngineLogCapture log;
    const JsonService json;
    EXPECT_EQ(json.FromJson<Sample>(GetParam().text), std::nullopt);
    EXPECT_TRUE(log.Contains("warning")) << log.Text();
    EXPECT_TRUE(log.Contains("Sample")) << log.Text();
    EXPECT_FALSE(log.Contains("SECRET")) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonServiceUnusable,
    ::testing::Values(UnusableText{"empty", ""}, UnusableText{"cut short", R"({"coins": 5, "name": "SECRET)"},
                      UnusableText{"garbage after the document", R"({"coins":1,"name":"x","owned":[]} SECRET)"},
                      UnusableText{"not JSON at all", "SECRET=1"},
                      UnusableText{"wrong type of a field", R"({"coins":"SECRET","name":"x","owned":[]})"},
                      UnusableText{"missing field", R"({"name":"SECRET","owned":[]})"},
                      UnusableText{"an array instead of an object", R"(["SECRET"])"}, UnusableText{"null", "null"},
                      UnusableText{"invalid UTF-8 inside a string", "{\"name\":\"SECRET\xff\"}"}),
    [](const auto& p) {
        // Test names may hold only letters, digits and underscores, so "cut short" becomes
        // "cut_short".
        std::string name = p.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(JsonService, AnObjectThatCannotBeWrittenGivesEmptyTextAndAnError) {
    EngineLogCapture log;
    const JsonService json;
    // 0xff never occurs in UTF-8, so this name has no JSON form.
    EXPECT_EQ(json.ToJson(Sample{1, "SECRET\xff", {}}), "");
    EXPECT_TRUE(log.Contains("error")) << log.Text();
    EXPECT_TRUE(log.Contains("Sample")) << log.Text();
    EXPECT_FALSE(log.Contains("SECRET")) << log.Text();
}

}  // namespace
