/*
 * Tests how ChooseLevel turns a level index and a set of switches into a level: a tutorial, a deal
 * from a difficulty table, a level made by the solver, or a deal from the fixed curve. A saved
 * hint position can replace the deal. The fixture supplies small tables and a maker that records
 * its calls, and tests set switches on the shared input before asking for a level. The last tests
 * cover PseudoRandomLevel, which rearranges a dealt level on later tries.
 */
#include "puzzle/level_choice.h"

#include <gtest/gtest.h>

#include "puzzle/level_generator.h"

namespace puzzle {
namespace {

// Builds a table row with a constant colour count. The capacity changes to capacityThen on levels
// divisible by capacityEvery, and a period of zero leaves it constant.
LevelConfig Row(int start, int colors, int capacity = 4, int capacityEvery = 0, int capacityThen = 0) {
    return {start, {colors, 0, 0}, {capacity, capacityEvery, capacityThen}};
}

// The input points at the fixture's own tutorials and designs, so a test can edit or replace their
// contents before calling At. The maker returns a level without tubes, so tests that use it check
// the source and the recorded calls instead of the liquids.
class LevelChoiceTest : public ::testing::Test {
protected:
    LevelChoiceTest() {
        tutorials.data = {LevelData{3, {{{1, 0, 0, 0}}, {{0, 1, 1, 1}}}},
                          LevelData{4, {{{0, 0, 1, 1}}, {{1, 1, 0, 0}}}}};
        // Seven tables told apart by their colour count; the last asks for
        // five-layer tubes on every tenth level.
        for (int version = 1; version <= 7; ++version) {
            // From level 20 on, table 1 deals 5 colours and table 7 deals 11, so the colour count
            // of a level tells which table dealt it. The empty list at the end means that no level
            // is marked as solver-made.
            designs.push_back({{Row(1, 3), Row(20, 4 + version, 4, version == 7 ? 10 : 0, 5)}, {}});
        }
        input.tutorials = &tutorials;
        input.levelDesigns = &designs;
        input.makeSolverLevel = [this](int seed, int colors, int capacity) {
            solverCalls.push_back({seed, colors, capacity});
            return LevelData{colors + 2, {}};
        };
    }

    // Takes an index from zero, while rows and lists use level numbers from one: At(20) is level
    // 21. Switches set earlier in a test stay in force for later calls.
    LevelChoice At(int levelIndex) {
        input.levelIndex = levelIndex;
        return ChooseLevel(input);
    }

    LevelList tutorials;
    std::vector<LevelDesignConfig> designs;
    LevelChoiceInput input;
    // Seed, colours and capacity of each request to the maker, in call order.
    std::vector<std::array<int, 3>> solverCalls;
};

TEST_F(LevelChoiceTest, TutorialLevelsComeFirst) {
    input.switches.isHaveTutorial = true;
    const LevelChoice first = At(0);
    EXPECT_TRUE(first.showTutorial);
    EXPECT_EQ(first.level, tutorials.data[0]);
    EXPECT_EQ(first.source, LevelSource::Tutorial);
    // Past the tutorial list the fixed curve takes over.
    EXPECT_EQ(At(2).source, LevelSource::FixedCurve);
}

TEST_F(LevelChoiceTest, TableReplaysTutorialsWithoutTheTutorial) {
    input.switches.isDifficultyZeph = true;
    const LevelChoice first = At(1);
    EXPECT_FALSE(first.showTutorial);
    EXPECT_EQ(first.level, tutorials.data[1]);
    EXPECT_EQ(first.capacity, 4);
}

TEST_F(LevelChoiceTest, FixedCurveWithoutTables) {
    const LevelChoice level = At(5);
    // The first 5 is the seed, which equals the level index, and the second is the colour count.
    EXPECT_EQ(level.level, LevelGenerator::SimpleGenerateValidLevel(5, 5, 4));
    EXPECT_EQ(level.capacity, 4);
    // The colour count steps up at 5 and again at 50; the values on both sides of each step are
    // checked.
    EXPECT_EQ(GetNumLiquid(4), 3);
    EXPECT_EQ(GetNumLiquid(5), 5);
    EXPECT_EQ(GetNumLiquid(49), 5);
    EXPECT_EQ(GetNumLiquid(50), 7);
}

// A listed fixed-curve level whose deal has no solution takes the dealer's
// next seed; its neighbours keep theirs.
TEST_F(LevelChoiceTest, FixedCurveRedealsTheListedLevels) {
    for (const int level : ListFixedCurveRedealt()) {
        SCOPED_TRACE(level);
        // The list holds level numbers, so level 90207 has index 90206 and is dealt from seed
        // 90206 - 9999 = 80207.
        EXPECT_EQ(At(level - 1).level, LevelGenerator::SimpleGenerateValidLevel(level - 1 - 9999, 7, 4));
        EXPECT_EQ(At(level).level, LevelGenerator::SimpleGenerateValidLevel(level, 7, 4));
    }
}

TEST_F(LevelChoiceTest, DifficultyVersionSelectsTheTable) {
    input.switches.isDifficultyZeph = true;
    // Versions outside the seven tables go to the nearest one: 0 uses table 1 with 4 + 1 = 5
    // colours, and 99 uses table 7 with 4 + 7 = 11.
    const std::pair<int, int> versionToColors[] = {{0, 5}, {1, 5}, {3, 7}, {7, 11}, {99, 11}};
    for (const auto& [version, colors] : versionToColors) {
        input.switches.difficultyVersion = version;
        const LevelChoice level = At(20);  // level number 21
        EXPECT_EQ(level.level, LevelGenerator::SimpleGenerateValidLevel(20, colors, 4)) << version;
    }
}

TEST_F(LevelChoiceTest, RowChoiceAndPeriodicExceptions) {
    LevelDesignConfig table{{Row(1, 3), Row(20, 5), Row(50, 7)}, {}};
    // The row in force is the last one that starts at or before the level. Below the first start
    // there is none, and the result is null.
    EXPECT_EQ(table.RowFor(19)->levelStart, 1);
    EXPECT_EQ(table.RowFor(20)->levelStart, 20);
    EXPECT_EQ(table.RowFor(1000)->levelStart, 50);
    EXPECT_EQ(table.RowFor(0), nullptr);

    // The three numbers are the usual value, the period and the value on multiples of the period:
    // level 5 gives 9 and level 6 gives 3.
    const LevelConfigInfo every5{3, 5, 9};
    for (int level = 1; level <= 16; ++level) {
        EXPECT_EQ(LevelConfig::GetNumberInfo(every5, level), level % 5 == 0 ? 9 : 3) << level;
    }
    // A period of zero or less switches the exception off. A remainder by zero is undefined, so
    // zero must not get as far as the division.
    for (int never : {0, -1}) {
        EXPECT_EQ(LevelConfig::GetNumberInfo({3, never, 9}, 10), 3);
    }
}

TEST_F(LevelChoiceTest, SolverMadeLevelsOnlyWhereTheSwitchesAskForThem) {
    input.switches.isDifficultyZeph = true;
    input.switches.difficultyVersion = 7;
    // The fixture's own lists are empty, so 272 comes from a list held outside these tables. It
    // applies to version 7 but not to version 3.
    EXPECT_EQ(At(271).source, LevelSource::TableSolverMade);  // level 272 is listed
    EXPECT_EQ(At(272).source, LevelSource::Table);
    input.switches.difficultyVersion = 3;
    EXPECT_EQ(At(271).source, LevelSource::Table);
    input.switches.isDifficultyZeph = false;
    input.switches.difficultyVersion = 7;
    EXPECT_EQ(At(271).source, LevelSource::FixedCurve);

    // The new generator makes every level of a row with a capacity exception.
    input.switches = {};
    input.switches.isDifficultyZeph = true;
    input.switches.difficultyVersion = 7;
    input.switches.isNewLevelGenerator = true;
    // The call for index 271 above was recorded too and would spoil the exact comparison below.
    solverCalls.clear();
    const LevelChoice tenth = At(29);  // level number 30: five layers
    EXPECT_EQ(tenth.capacity, 5);
    // Level 31 is no multiple of ten and keeps four layers, yet it is still made by the solver
    // because its row has a capacity exception.
    EXPECT_EQ(At(30).source, LevelSource::TableSolverMade);
    EXPECT_EQ(solverCalls, (std::vector<std::array<int, 3>>{{29, 11, 5}, {30, 11, 4}}));
}

TEST_F(LevelChoiceTest, TablesListDealtLevelsTheSolverCannotSolve) {
    // Entry 2 is the table of version 3. The list holds level numbers, so 30 and 41 are reached
    // through indices 29 and 40.
    designs[2].listLevelSolverMade = {30, 41};
    input.switches.isDifficultyZeph = true;
    input.switches.difficultyVersion = 3;
    EXPECT_EQ(At(29).source, LevelSource::TableSolverMade);
    EXPECT_EQ(At(40).source, LevelSource::TableSolverMade);
    EXPECT_EQ(At(30).source, LevelSource::Table);
    input.switches.difficultyVersion = 2;  // another table's list
    EXPECT_EQ(At(29).source, LevelSource::Table);
}

// The request told ahead is exactly what the level choice then asks the
// maker for, and there is one exactly when the level is solver-made.
TEST_F(LevelChoiceTest, TheSolverRequestToldAheadIsTheOneTheChoiceMakes) {
    designs[2].listLevelSolverMade = {30};
    // The input holds the address of the vector and not of an element, so it stays valid when the
    // vector grows.
    designs.push_back({{Row(10, 3)}, {}});  // version 8: no row before level 10
    struct Case {
        const char* name;
        LevelSwitches switches;
    };
    // The values are, in order, the tutorial switch, the table switch, the table version and the
    // new-generator switch; the last two stay off.
    const Case cases[] = {
        {"fixed curve", {}},
        {"tutorial first", {true, true, 3, false, false, false}},
        {"listed dealt levels", {false, true, 3, false, false, false}},
        {"five-tube list", {false, true, 7, false, false, false}},
        {"new generator", {false, true, 7, true, false, false}},
        {"table without early rows", {false, true, 8, false, false, false}},
    };
    for (const Case& c : cases) {
        input.switches = c.switches;
        // The indices cover both tutorials, an early row, the start of the second row at level 20,
        // listed level 30 and its neighbour, a multiple of ten, and both sides of listed level
        // 272.
        for (const int index : {0, 1, 5, 19, 29, 30, 39, 271, 272}) {
            SCOPED_TRACE(std::string(c.name) + " at index " + std::to_string(index));
            input.levelIndex = index;
            const std::optional<SolverLevelRequest> request = SolverLevelRequestFor(input);
            // Cleared after the request is computed, so what is recorded comes from ChooseLevel
            // alone.
            solverCalls.clear();
            try {
                const LevelChoice choice = ChooseLevel(input);
                EXPECT_EQ(request.has_value(), choice.source == LevelSource::TableSolverMade);
            } catch (const LevelChoiceError&) {
                // Table 8 gets here at index 5: level 6 is past the two tutorials and before the
                // first row at level 10. The request must then be empty; it is made outside the
                // try block, so an exception from it would fail the test.
                EXPECT_FALSE(request);
            }
            if (request) {
                EXPECT_EQ(solverCalls,
                          (std::vector<std::array<int, 3>>{{request->levelSeed, request->colors, request->capacity}}));
            } else {
                EXPECT_TRUE(solverCalls.empty());
            }
        }
    }
}

TEST_F(LevelChoiceTest, WithoutAMakerAFreshSolverMakesTheLevel) {
    input.makeSolverLevel = nullptr;
    input.switches.isDifficultyZeph = true;
    input.switches.difficultyVersion = 7;
    // Level 272 is no multiple of ten, so table 7 asks for 11 colours and four layers, with the
    // index as seed.
    EXPECT_EQ(At(271).level, LevelGenerator::GenerateValidLevel(271, 11, 4));
}

TEST_F(LevelChoiceTest, TableWithoutARowIsAConfigurationError) {
    designs = {{{Row(10, 3)}, {}}};
    input.switches.isDifficultyZeph = true;
    // Index 5 is past the two tutorial levels, so the table has to supply the level, and its first
    // row starts at 10.
    EXPECT_THROW(At(5), LevelChoiceError);
}

TEST_F(LevelChoiceTest, SavedHintPositionReplacesTheDealtLevel) {
    const LevelData saved{7, {{{1, 1}}, {{0}}, {}, {}, {}, {}, {}}};
    input.lastLevelHintData = saved;
    // The saved position is used when this number equals the index plus one, so index 11 still
    // gets its own deal.
    input.lastLevelHint = 11;  // level number of index 10
    EXPECT_EQ(At(10).level, saved);
    EXPECT_NE(At(11).level, saved);
    // The tutorial ignores it.
    input.switches.isHaveTutorial = true;
    input.lastLevelHint = 1;
    EXPECT_EQ(At(0).level, tutorials.data[0]);
}

TEST(PseudoRandomLevel, LeavesEarlyLevelsAndFirstTriesAlone) {
    const LevelData dealt = LevelGenerator::SimpleGenerateLevel(9, 6, 4);
    const LevelSwitches both{.isHavePseudoRandomTube = true, .isHavePseudoRandomColor = true};
    LevelData level = dealt;
    // Either condition is enough to leave the level alone: 2 is too early even with a counter of
    // 3, and a counter of 0 is a first try even at 9.
    PseudoRandomLevel(level, 2, 3, both);
    EXPECT_EQ(level, dealt);
    PseudoRandomLevel(level, 9, 0, both);
    EXPECT_EQ(level, dealt);
}

TEST(PseudoRandomLevel, SameCounterSameArrangement) {
    const LevelSwitches both{.isHavePseudoRandomTube = true, .isHavePseudoRandomColor = true};
    LevelData first = LevelGenerator::SimpleGenerateLevel(9, 6, 4);
    LevelData second = first;
    PseudoRandomLevel(first, 9, 1, both);
    PseudoRandomLevel(second, 9, 1, both);
    EXPECT_EQ(first, second);
    // Without this check a function that changed nothing would pass as well.
    EXPECT_NE(first, LevelGenerator::SimpleGenerateLevel(9, 6, 4));
}

TEST(PseudoRandomLevel, EmptyTubesMoveToTheEnd) {
    LevelData level{5, {{{1, 1}}, {}, {{0, 0}}, {}, {{1, 0, 0, 1}}}};
    PseudoRandomLevel(level, 5, 4, {.isHavePseudoRandomTube = true});
    // Three of the five tubes hold layers, so the empty ones must end up at 3 and 4. The order
    // among the filled tubes is left open.
    ASSERT_EQ(level.tubes.size(), 5u);
    EXPECT_FALSE(level.tubes[2].liquids.empty());
    EXPECT_TRUE(level.tubes[3].liquids.empty());
    EXPECT_TRUE(level.tubes[4].liquids.empty());
}

TEST(PseudoRandomLevel, ColourRenamingIsAPermutationOfTubeIds) {
    LevelData level = LevelGenerator::SimpleGenerateLevel(9, 6, 4);
    PseudoRandomLevel(level, 9, 2, {.isHavePseudoRandomColor = true});
    std::map<int, int> counts;
    for (const TubeData& tube : level.tubes) {
        for (int color : tube.liquids) {
            ASSERT_GE(color, 0);
            // New colour numbers are drawn from the tube indices, so the bound is the number of
            // tubes and not the six colours in play.
            ASSERT_LT(color, level.numberTube);
            ++counts[color];
        }
    }
    // If two colours were given the same number, there would be fewer than six entries and one of
    // them would count eight layers.
    EXPECT_EQ(counts.size(), 6u);
    for (const auto& [color, count] : counts) {
        EXPECT_EQ(count, 4);
    }
}

}  // namespace
}  // namespace puzzle
