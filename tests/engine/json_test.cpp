/*
 * Checks the JSON helpers from parsing a string, through reading typed fields, to saving and
 * loading a file. Failures come back as an empty result with a message that names the origin, and
 * the tests compare those messages.
 */
#include "engine/util/json.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

TEST(Json, ParseErrorsNameTheOrigin) {
    auto bad = engine::ParseJson("{\"a\": ", "levels.json");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("levels.json"), std::string::npos);
    auto good = engine::ParseJson("{\"a\": [1, 2]}");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good.value)["a"][1], 2);
}

TEST(Json, ReadFieldReportsMissingAndMistypedFields) {
    const auto doc = engine::Json::parse(R"({"lives": 5, "name": "x"})");
    std::string error;
    EXPECT_EQ(engine::ReadField<int>(doc, "lives", "lives.json", error), 5);
    // The second failure below must replace this message, not add to it, as the same string is
    // passed in again and compared whole.
    EXPECT_FALSE(engine::ReadField<int>(doc, "refill", "lives.json", error));
    EXPECT_EQ(error, "lives.json: missing field 'refill'");
    EXPECT_FALSE(engine::ReadField<int>(doc, "name", "lives.json", error));
    EXPECT_EQ(error, "lives.json: field 'name' has the wrong type");
}

TEST(Json, SaveAndLoadRoundTripThroughAFile) {
    const auto path = std::filesystem::temp_directory_path() / "fizzwell_json_test.json";
    const auto value = engine::Json{{"level", 12}, {"tubes", {1, 2, 3}}};
    ASSERT_EQ(engine::SaveJsonFile(path, value), "");
    auto loaded = engine::LoadJsonFile(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(*loaded.value, value);
    // An empty string from the save means success; no temporary neighbour may remain beside the
    // finished file.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::LoadJsonFile(path));
}

}  // namespace
