#include "engine/util/json.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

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
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::LoadJsonFile(path));
}

TEST(Iso8601, FormatsInUtcAndParsesOffsetsAndFractions) {
    const auto t = sys_days{year{2026} / 1 / 31} + 23h + 59min + 58s;
    EXPECT_EQ(engine::ToIso8601(t), "2026-01-31T23:59:58Z");
    EXPECT_EQ(engine::FromIso8601("2026-01-31T23:59:58Z"), t);
    EXPECT_EQ(engine::FromIso8601("2026-02-01T01:59:58+02:00"), t);
    EXPECT_EQ(engine::FromIso8601("2026-01-31T20:29:58-03:30"), t);
    EXPECT_EQ(engine::FromIso8601("2026-01-31T23:59:58.5Z"), t + 500ms);
    for (const char* bad : {"", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-01-31 23:59", "yesterday",
                            "2026-01-31T23:59:58Zjunk"})
        EXPECT_FALSE(engine::FromIso8601(bad)) << bad;
}

}  // namespace
