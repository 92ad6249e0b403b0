/*
 * Checks the level tables and tutorial levels shipped in the assets directory, and the parsers
 * that read such files. The shipped-file tests load the real JSON and go from a level number to
 * its row through RowFor, then ask that row for colours and tube capacity, so an edit to the data
 * alone can fail them. The loading tests pass inline JSON to the same kind of parser and match
 * part of the ConfigError text, which leads from the file name down to the field at fault. The
 * last test takes a level to JSON and back.
 */
#include "puzzle/io/puzzle_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "puzzle/io/config_error.h"
#include "puzzle/io/json_fields.h"
#include "puzzle/io/level_json.h"
#include "puzzle/tube_liquids.h"

namespace puzzle::io {
namespace {

using ::testing::HasSubstr;

TEST(ShippedConfig, DifficultyTablesRiseFromEasyToHard) {
    const auto tables = LoadLevelDesigns(LevelDesignFile(FIZZWELL_ASSETS_DIR));
    ASSERT_EQ(tables.size(), 7u);
    // Gathered over all the tables: one five-layer level in one of them is enough.
    bool anyFiveLayers = false;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE("table " + std::to_string(t + 1));
        const LevelDesignConfig& table = tables[t];
        const int early = table.RowFor(1)->GetNumberLiquidType(1);
        const int late = table.RowFor(2000)->GetNumberLiquidType(2001);
        EXPECT_LE(early, 4);
        EXPECT_GE(late, 9);
        // The base colour count never drops from one row to the next by much,
        // and the whole run up to level 5000 stays within the limits.
        for (int level = 1; level <= 5000; ++level) {
            const LevelConfig* row = table.RowFor(level);
            // ASSERT and not EXPECT, because the row is dereferenced on the next line.
            ASSERT_NE(row, nullptr) << level;
            const int colors = row->GetNumberLiquidType(level);
            const int capacity = row->GetNumberLiquidPerTube(level);
            ASSERT_GE(colors, 1);
            ASSERT_LE(colors, kMaxColors);
            ASSERT_TRUE(capacity == 4 || capacity == 5) << level;
            // The comparison binds tighter than the assignment, so the flag stays set once a
            // capacity of 5 has been seen.
            anyFiveLayers |= capacity == 5;
        }
    }
    EXPECT_TRUE(anyFiveLayers);
}

// Past the colour plateau difficulty climbs by the share of levels in 5-layer
// tubes: at 12 colours, a share that never falls from one block of levels to
// the next and ends with nearly every level in 5-layer tubes.
TEST(ShippedConfig, PastThePlateauFiveLayerLevelsTakeOverStepByStep) {
    const auto tables = LoadLevelDesigns(LevelDesignFile(FIZZWELL_ASSETS_DIR));
    // Levels are grouped as 1-1,000, 1,001-2,000 and so on up to 99,001-100,000, which gives 100
    // shares per table.
    constexpr int kBlock = 1000;
    constexpr int kLast = 100'000;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE("table " + std::to_string(t + 1));
        const LevelDesignConfig& table = tables[t];
        std::vector<double> shares;
        for (int first = 1; first <= kLast; first += kBlock) {
            int fiveLayer = 0;
            for (int level = first; level < first + kBlock; ++level) {
                const LevelConfig* row = table.RowFor(level);
                // Level 3,000 is the last of the third block, so from the fourth block on the
                // colour count is fixed at 12 and only the tube capacity can still make levels
                // harder.
                if (level >= 3000) {
                    ASSERT_EQ(row->GetNumberLiquidType(level), 12) << level;
                }
                fiveLayer += row->GetNumberLiquidPerTube(level) == 5 ? 1 : 0;
            }
            // Without the cast the integer division would turn every share below a full block into
            // 0.
            shares.push_back(static_cast<double>(fiveLayer) / kBlock);
        }
        // Every 3rd level of 1,000 is 333 or 334 of them: one level of slack.
        constexpr double kOneLevel = 1.0 / kBlock;
        // Starts at the second block, since each share is compared with the one before it. These
        // are relative checks; the two after the loop pin the share itself, early and late.
        for (std::size_t block = 1; block < shares.size(); ++block) {
            EXPECT_GE(shares[block] + kOneLevel, shares[block - 1]) << "levels " << block * kBlock + 1 << "-";
        }
        EXPECT_LE(shares[2], 0.5);  // levels 2,001-3,000
        // The last block holds levels 99,001 to 100,000, so at least 900 of them must use
        // five-layer tubes.
        EXPECT_GE(shares.back(), 0.9);
    }
}

TEST(ShippedConfig, TutorialLevelsAreSmallAndStartUnsorted) {
    const LevelList tutorials = LoadTutorialLevels(TutorialLevelsFile(FIZZWELL_ASSETS_DIR));
    // Must stop the test on failure, as data[0] is read below.
    ASSERT_GE(tutorials.data.size(), 2u);
    ASSERT_LE(tutorials.data.size(), 3u);
    EXPECT_EQ(tutorials.data[0].numberTube, 3);
    for (const LevelData& level : tutorials.data) {
        // numberTube may be larger than the number of tubes listed, as in the round trip at the
        // end of these tests, so the list gets a bound of its own.
        EXPECT_LE(level.tubes.size(), 3u);
        EXPECT_FALSE(IsLevelWon(level, kTutorialCapacity));
    }
}

// A document that must be refused and a fragment of the error it must give. The fragment may start
// in the middle of the field path, since it is matched as a substring.
struct BadDocument {
    const char* text;
    const char* message;
};

TEST(LevelDesignLoading, ErrorsNameTheFileAndTheField) {
    // The cases go from the outermost mistake inwards. The one with levelStart "1" also lacks both
    // info objects, so it fixes which error is reported first. The last three rows have a single
    // mistake each, such as 13 colours, the first count above the limit of 12, so no other rule
    // can be what rejects them.
    const BadDocument cases[] = {
        {"{", "designs.json: not valid JSON"},
        {"{}", "designs.json: listLevelDesignConfig: is missing"},
        {R"({"listLevelDesignConfig":[]})", "listLevelDesignConfig: must hold at least one"},
        {R"({"listLevelDesignConfig":[{"listLevelConfig":[]}]})",
         "listLevelDesignConfig[0].listLevelConfig: must hold"},
        {R"({"listLevelDesignConfig":[{"listLevelConfig":[{"levelStart":"1"}]}]})",
         "listLevelDesignConfig[0].listLevelConfig[0].levelStart: must be an integer"},
        {R"({"listLevelDesignConfig":[{"listLevelConfig":[{"levelStart":1,"ballTypeInfo":{"baseNumber":13,"levelDivideConst":0,"newNumber":0},"liquidPerTubeInfo":{"baseNumber":4,"levelDivideConst":0,"newNumber":0}}]}]})",
         "listLevelConfig[0].ballTypeInfo.baseNumber: must be from 1 to 12, got 13"},
        {R"({"listLevelDesignConfig":[{"listLevelConfig":[{"levelStart":3,"ballTypeInfo":{"baseNumber":3,"levelDivideConst":0,"newNumber":0},"liquidPerTubeInfo":{"baseNumber":4,"levelDivideConst":0,"newNumber":0}}]}]})",
         "listLevelConfig[0].levelStart: the first row must start at level 1"},
        {R"({"listLevelDesignConfig":[{"listLevelConfig":[{"levelStart":1,"ballTypeInfo":{"baseNumber":3,"levelDivideConst":0,"newNumber":0}}]}]})",
         "listLevelConfig[0].liquidPerTubeInfo: is missing"},
    };
    for (const BadDocument& c : cases) {
        try {
            ParseLevelDesigns(c.text, "designs.json");
            // Reached only when the parser did not throw. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConfigError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(LevelDesignLoading, SolverMadeListIsOptionalAndAscending) {
    const std::string row =
        R"({"levelStart":1,"ballTypeInfo":{"baseNumber":3,"levelDivideConst":0,"newNumber":0},"liquidPerTubeInfo":{"baseNumber":4,"levelDivideConst":0,"newNumber":0}})";
    // The first table leaves the solver-made list out and the second has one, which shows that the
    // field is optional per table.
    const auto tables = ParseLevelDesigns(R"({"listLevelDesignConfig":[{"listLevelConfig":[)" + row +
                                              R"(]},{"listLevelConfig":[)" + row +
                                              R"(],"listLevelSolverMade":[7,30]}]})",
                                          "d.json");
    EXPECT_TRUE(tables[0].listLevelSolverMade.empty());
    // 30 is the last entry and 8 lies between the two entries, so the lookup must match exact
    // numbers and not a range.
    EXPECT_TRUE(tables[1].IsSolverMade(30));
    EXPECT_FALSE(tables[1].IsSolverMade(8));
    EXPECT_THAT(
        [&] {
            // The error names index 1, the entry 3 that fails to rise above the 9 before it.
            ParseLevelDesigns(R"({"listLevelDesignConfig":[{"listLevelConfig":[)" + row +
                                  R"(],"listLevelSolverMade":[9,3]}]})",
                              "d.json");
        },
        ::testing::ThrowsMessage<ConfigError>(
            HasSubstr("listLevelDesignConfig[0].listLevelSolverMade[1]: level numbers must ascend")));
}

TEST(LevelDesignLoading, RowsMustAscend) {
    const std::string row1 =
        R"({"levelStart":1,"ballTypeInfo":{"baseNumber":3,"levelDivideConst":0,"newNumber":0},"liquidPerTubeInfo":{"baseNumber":4,"levelDivideConst":0,"newNumber":0}})";
    // The same row twice: equal start levels are refused as well, so the order is strict, and the
    // second row is the one blamed.
    const std::string doc = R"({"listLevelDesignConfig":[{"listLevelConfig":[)" + row1 + "," + row1 + "]}]}";
    EXPECT_THAT([&] { ParseLevelDesigns(doc, "d.json"); },
                ::testing::ThrowsMessage<ConfigError>(HasSubstr("listLevelConfig[1].levelStart: must be above")));
}

TEST(TutorialLoading, ErrorsNameTheFileAndTheField) {
    // Some documents break more than one rule, which fixes the order of the checks. Five layers of
    // colour 0 in one tube are reported as an overfull tube, not as a wrong layer count, and the
    // lone 0.5 as a fraction before its colour is counted. In the first case the layers are in
    // order and only numberTube, 1 for two listed tubes, is wrong.
    const BadDocument cases[] = {
        {R"({"data":[{"numberTube":1,"tubes":[{"liquids":[0,0,0,0]},{"liquids":[]}]}]})",
         "t.json: data[0].numberTube: must be at least the 2 listed tubes"},
        {R"({"data":[{"numberTube":3,"tubes":[{"liquids":[0,0,-1,0]}]}]})", "data[0].tubes[0].liquids[2]: colour ids"},
        {R"({"data":[{"numberTube":3,"tubes":[{"liquids":[0,0,0]}]}]})", "colour 0 has 3 layers"},
        {R"({"data":[{"numberTube":3,"tubes":[{"liquids":[0,0,0,0,0]}]}]})", "data[0].tubes[0].liquids: holds 5"},
        {R"({"data":[{"numberTube":3,"tubes":[{"liquids":[0.5]}]}]})", "must be an integer, got a fraction"},
    };
    for (const BadDocument& c : cases) {
        try {
            ParseTutorialLevels(c.text, "t.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConfigError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

TEST(TutorialLoading, MissingFileIsReported) {
    // ThrowsMessage needs something it can call, so the load is wrapped in a lambda. A file that
    // cannot be opened is reported in the same form as a bad field, path first.
    EXPECT_THAT([] { LoadTutorialLevels("/nonexistent/tutorial_levels.json"); },
                ::testing::ThrowsMessage<ConfigError>(
                    HasSubstr("/nonexistent/tutorial_levels.json: cannot be opened")));
}

TEST(LevelJson, RoundTrip) {
    // Colour 4 has three layers and colour 2 has one. The tutorial parser refuses such counts, but
    // ReadLevel has to take them. The empty tube in the middle must survive as an empty list, or
    // the tubes after it would shift.
    const LevelData level{7, {{{4, 4, 4, 2}}, {{}}, {{0, 1}}}};
    const JsonFields fields("test");
    EXPECT_EQ(ReadLevel(ToJson(level), fields), level);
    // Compares the exact text, so key names, key order and the written-out empty tube are all
    // fixed.
    EXPECT_EQ(ToJson(level).dump(),
              R"({"numberTube":7,"tubes":[{"liquids":[4,4,4,2]},{"liquids":[]},{"liquids":[0,1]}]})");
}

}  // namespace
}  // namespace puzzle::io
