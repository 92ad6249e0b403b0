/*
 * Checks the numbers the game works out from its configuration: move limits, countdowns, delays
 * between interstitials, and switches set by name. Some tests build a GameConfig or Game by hand
 * and so rest on the class defaults plus the few fields they set. The ShippedGameConfig tests load
 * the real files from FIZZWELL_ASSETS_DIR and hold them to rules of play. Others feed damaged
 * documents to the loaders and expect a ConfigError that tells where the fault is. The Pool and
 * the clock of DateTime outlive a single test, so a test that changes them has to put them back.
 */
#include "game/core/config/game_config.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/config/game.h"
#include "game/core/config/game_config_loader.h"
#include "game/core/record/date_time.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"
#include "engine/core/clock.h"
#include "puzzle/io/config_error.h"
#include "puzzle/level_choice.h"
#include "puzzle/solver/optimal_solve.h"

namespace {

using game::core::GameConfig;
using game::core::InterDelayConfig;
using game::core::MoveCountEntity;
using game::core::Tarn::Game;

// One input and its expected whole-number result. The interstitial tests reuse it with the count
// of ads shown in place of the level.
struct LevelCase {
    int level;
    int expected;
};

// With no rows in moveConfig the base is 77, and the level only picks the factor: 1 up to level 4,
// 1.15 from level 5 and 1.3 from level 12. Past 100 the factor still varies, as 101 gives 89 and
// 1000 gives 100.
TEST(MoveLimit, WithoutATableEveryLevelStartsFrom77) {
    GameConfig config;
    // 77 x 1.15 = 88.55 and 77 x 1.3 = 100.1, rounded to the nearest.
    const LevelCase cases[] = {{1, 77},   {4, 77},   {5, 89},    {7, 89},   {9, 89},    {11, 89},
                               {12, 100}, {99, 100}, {100, 100}, {101, 89}, {1000, 100}};
    for (const auto& c : cases) EXPECT_EQ(config.GetLevelMoveByLevel(c.level), c.expected) << "level " << c.level;
}

// The limit is the base times (1 + factor), so a cheat factor of 1 gives 77 x 2 = 154 whatever the
// level.
TEST(MoveLimit, ACheatFactorReplacesTheComputedOne) {
    GameConfig config;
    config.alphaMoveCheat = 1;
    for (int level : {1, 7, 12, 101}) EXPECT_EQ(config.GetLevelMoveByLevel(level), 154);
    // The factor in use is left in alphaMove. The last call was for level 101, whose own factor
    // would give 89 moves, so a 1 here comes from the cheat.
    EXPECT_FLOAT_EQ(config.alphaMove, 1);
}

// Levels 1 to 4 have a factor of 1, so the row's average reaches the rounding unchanged. Rounding
// halves up would give 11, 21 and 31 instead of 10, 20 and 30.
TEST(MoveLimit, TableRowsRoundHalvesToEven) {
    GameConfig config;
    for (int level = 1; level <= 4; ++level) {
        MoveCountEntity::Param row;
        row.level = level;
        row.avgMove = static_cast<float>(level) * 10 + 0.5f;  // 10.5, 20.5, 30.5, 40.5
        config.moveConfig.listParams.push_back(row);
    }
    // Level 4 is not below the four rows, so it takes the default base.
    const LevelCase cases[] = {{1, 10}, {2, 20}, {3, 30}, {4, 77}};
    for (const auto& c : cases) EXPECT_EQ(config.GetLevelMoveByLevel(c.level), c.expected) << "level " << c.level;
}

// The countdown scales the unrounded base of 77 moves, not the move limit of the level. Level 6
// gives 400.4 x 1.8 = 720.72, rounded to 721, although its move limit is 89.
TEST(Countdown, FollowsThePourTimeAndTheFactorTable) {
    GameConfig config;  // class-default timings: one pour takes 0.2 + 1 + 3 + 1 = 5.2 s
    Game game;
    // base 77 x 5.2 = 400.4 s, times (alpha + 1 + 0.3).
    struct Case {
        int level;
        // Selects the column of the factor table: for level 13, version 0 gives x 1.7 and version
        // 3 gives x 2.5.
        int timerVersion;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 521},     // x 1.3
        {6, 0, 721},     // x 1.8
        {6, 3, 921},     // x 2.3
        {12, 0, 641},    // r = 0: x 1.6
        {13, 0, 681},    // x 1.7
        {13, 3, 1001},   // x 2.5
        {100, 0, 601},   // even: x 1.5
        {101, 0, 681},   // odd: x 1.7
        {102, 3, 1081},  // r = 0: x 2.7
    };
    for (const auto& c : cases) {
        game.timerVersion = c.timerVersion;
        EXPECT_EQ(config.GetTimeMoveByLevel(c.level, game), c.expected) << "level " << c.level;
    }
}

TEST(Countdown, NeverShorterThanFortySeconds) {
    GameConfig config;
    config.animDataV1 = {};
    // The four parts of a pour now add up to 0.02 s, so the formula gives 77 x 0.02 x 1.3, about 2
    // s, and the 40 can only come from the lower bound.
    config.animDataV1.timeTubeMoveUp = config.animDataV1.timeTubeMoveToDesPos = 0;
    config.animDataV1.timeLiquidOut = config.animDataV1.timeTubeReturn = 0.01f;
    Game game;
    EXPECT_EQ(config.GetTimeMoveByLevel(1, game), 40);
}

TEST(Countdown, TheSwitchesChooseTheTimingSet) {
    GameConfig config;
    // A different value in each set tells which one AnimDataFor returned.
    config.animDataV1.timeLiquidOut = 1;
    config.animDataV2.timeLiquidOut = 2;
    config.animDataSplitItRight.timeLiquidOut = 3;
    Game game;
    EXPECT_FLOAT_EQ(config.AnimDataFor(game).timeLiquidOut, 1);
    game.animDataVersion = 2;
    EXPECT_FLOAT_EQ(config.AnimDataFor(game).timeLiquidOut, 2);
    // animDataVersion is still 2 here, so this also shows that the split switch wins over the
    // version.
    game.isSplitItRight = true;
    EXPECT_FLOAT_EQ(config.AnimDataFor(game).timeLiquidOut, 3);
}

TEST(InterstitialDelay, GrowsWithTheInterstitialsShownToday) {
    // The last four numbers are the counts from which the delay becomes 45, 60, 90 and 120
    // seconds. A count equal to a threshold already takes its step: 2 shown gives 30, 3 shown
    // gives 45.
    const InterDelayConfig config{0, 3, 6, 9, 12};
    const LevelCase cases[] = {{0, 30}, {2, 30}, {3, 45}, {5, 45}, {6, 60}, {9, 90}, {11, 90}, {12, 120}, {40, 120}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(game::core::Tarn::DelayForInterstitialCount(config, c.level), static_cast<float>(c.expected))
            << c.level << " shown";
    // A zero threshold switches its step off.
    EXPECT_FLOAT_EQ(game::core::Tarn::DelayForInterstitialCount({0, 3, 0, 9, 0}, 7), 45);
}

// The running game's delay reads today's count, which a new local day
// starts again at zero before the next comparison.
TEST(InterstitialDelay, FollowsTodaysCountAndStartsAgainOnANewDay) {
    // Starts from an empty pool, so that the PlayerSecret fetched below carries no count from an
    // earlier test.
    game::core::Pool::Clear();
    engine::Clock clock;
    // The wall time stands still from here and moves only through AdvanceWall. Starting around
    // midday leaves room for the one-hour step to stay within the same day.
    clock.FreezeWall(std::chrono::system_clock::from_time_t(1767261600));  // a midday
    game::core::DateTime::UseClock(&clock);
    Game game;
    game.ishaveDynamicInter = true;
    // The final 0 switches the 120 second step off, so the 12 shown below stop at the 90 second
    // step that begins at 10.
    game.interDelayConfig = InterDelayConfig{0, 3, 6, 10, 0};
    auto& record = game::core::Pool::Get<game::core::PlayerSecret>();
    record.IncreaseNumberInterShow(12);
    EXPECT_FLOAT_EQ(game.DelayInterstitial(), 90);
    clock.AdvanceWall(std::chrono::hours(1));
    // Written directly because IncreaseNumberInterShow would add to the 12 already counted.
    record.numberInterShow = 4;
    EXPECT_FLOAT_EQ(game.DelayInterstitial(), 45) << "4 shown today";
    clock.AdvanceWall(std::chrono::hours(24));
    EXPECT_FLOAT_EQ(game.DelayInterstitial(), 30) << "a new day";
    // The count itself was set back to zero, not merely ignored for the delay.
    EXPECT_EQ(record.GetNumberInterShow(), 0);
    game.interDelayConfig = InterDelayConfig{0, 0, 0, 0, 0};
    record.IncreaseNumberInterShow(50);
    EXPECT_FLOAT_EQ(game.DelayInterstitial(), 30) << "every step off";
    // The clock is a local passed by address, so DateTime must let go of it before the test
    // returns. The checks above use EXPECT, not ASSERT, so a failed one still reaches this
    // cleanup.
    game::core::DateTime::UseClock(nullptr);
    game::core::Pool::Clear();
}

// ishaveDynamicInter keeps its default here, and without it the thresholds play no part, however
// low they are.
TEST(InterstitialDelay, IsThirtySecondsWithoutDynamicPacing) {
    Game game;
    game.interDelayConfig = InterDelayConfig{0, 1, 1, 1, 1};
    EXPECT_FLOAT_EQ(game.DelayInterstitial(), 30);
}

TEST(GameSwitches, SlideDirectionsAndDerivedQueries) {
    Game game;
    EXPECT_FLOAT_EQ(game.LevelSlideDirect().x, -1);
    EXPECT_FLOAT_EQ(game.LevelSlideDirect().y, 0);
    game.levelSlideDirect = game::core::SlideDirect::Up;
    EXPECT_FLOAT_EQ(game.LevelSlideDirect().y, 1);
    EXPECT_FALSE(game.IsShowCoinBarInMain());
    game.isHaveHintWithPopupUse = true;
    EXPECT_TRUE(game.IsHaveHintSkill());
    EXPECT_TRUE(game.IsShowCoinBarInMain());
    EXPECT_FALSE(game.IsOutOfMove());
    // The moves are used up as soon as the count equals the limit, not one move later.
    game.countMove = game.levelMove;
    EXPECT_TRUE(game.IsOutOfMove());
}

// The map is made from the rows present at the first call, and a row added later does not appear
// in it. Fill listParams completely before asking for the map.
TEST(MoveTable, TheMapIsBuiltOnceAndKept) {
    MoveCountEntity table;
    table.listParams.push_back({1, 1, 2, 3.0f, 0, 0});
    EXPECT_EQ(table.DictionaryMoveCount().size(), 1u);
    table.listParams.push_back({2, 1, 2, 3.0f, 0, 0});
    EXPECT_EQ(table.DictionaryMoveCount().size(), 1u);
}

// Empties the pool after each test, so that nothing left there by loading or play reaches the next
// one.
class ShippedGameConfig : public ::testing::Test {
protected:
    void TearDown() override { game::core::Pool::Clear(); }
};

TEST_F(ShippedGameConfig, LoadsWithEveryTableAndSensibleLimits) {
    GameConfig config = game::core::LoadGameConfig(FIZZWELL_ASSETS_DIR);
    EXPECT_FALSE(config.listLevelTutorial.data.empty());
    EXPECT_GE(config.listLevelDesignConfig.size(), 7u);
    EXPECT_FALSE(config.moveConfig.listParams.empty());
    EXPECT_FALSE(config.hintSkillConfig.listSkill.empty());
    EXPECT_GE(config.liveConfig.maxLive, 10) << "a new record starts with 10 lives";
    Game game;
    // ASSERT ends the test at the first bad level instead of reporting up to 2000 of them. The
    // range runs well past the table, so the default base is covered too.
    for (int level = 1; level <= 2000; ++level) {
        ASSERT_GT(config.GetLevelMoveByLevel(level), 0);
        ASSERT_GE(config.GetTimeMoveByLevel(level, game), 40);
    }
    for (const auto& file : {config.colorData, config.gameResources, config.securitySettings})
        EXPECT_FALSE(std::filesystem::path(file).is_absolute()) << file;
}

// The move mode's limit goes by level number alone, from the move table's
// rows, whatever table deals the level: on every table's levels with a row,
// par (the fewest pours) must fit in it, or the level cannot be won in that
// mode. Past the rows every level gets 89 or 100 moves, far above any par.
TEST_F(ShippedGameConfig, EveryTablesLevelsWithAMoveRowCanBeWonInMoveMode) {
    GameConfig config = game::core::LoadGameConfig(FIZZWELL_ASSETS_DIR);
    const int rows = static_cast<int>(config.moveConfig.listParams.size());
    // Guards the loop below, which would pass without checking anything if the table were empty.
    ASSERT_GE(rows, 100);
    for (int version = 1; version <= static_cast<int>(config.listLevelDesignConfig.size()); ++version) {
        puzzle::LevelChoiceInput input;
        input.switches.isDifficultyZeph = true;
        // Tables are chosen by a number that starts at 1, hence the loop from 1 up to and
        // including the size.
        input.switches.difficultyVersion = version;
        input.tutorials = &config.listLevelTutorial;
        input.levelDesigns = &config.listLevelDesignConfig;
        // The last row is left out because the lookup uses the table only for levels below the row
        // count. With 100 rows, level 100 already takes the default base.
        for (int level = 1; level < rows; ++level) {
            // The chooser counts levels from 0 while the move table counts from 1.
            input.levelIndex = level - 1;
            const puzzle::LevelChoice choice = puzzle::ChooseLevel(input);
            const auto optimal = puzzle::Solve::FindOptimalSolution(
                puzzle::Solve::SolverState::FromLevel(choice.level, choice.capacity));
            // par means something only for a solved level, so any other status has to stop the
            // test before the comparison.
            ASSERT_EQ(optimal.status, puzzle::Solve::OptimalStatus::Solved)
                << "table " << version << ", level " << level;
            // par may equal the limit: with 10 moves allowed, a par of 10 can still be won and a
            // par of 11 cannot.
            EXPECT_LE(optimal.par, config.GetLevelMoveByLevel(level)) << "table " << version << ", level " << level;
        }
    }
}

// One way to spoil the shipped configuration, with the error it must cause.
struct BrokenConfig {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Written as a JSON pointer, so array elements are addressed by index, as in
    // /dataAge/stageAge/1/levelBegin.
    const char* replace;  // a field of the shipped document
    // JSON text that gets parsed, so a string value needs its own inner quotes while a number such
    // as -1 does not.
    const char* with;
    // Needs to be only a part of the error text, so a case can stop before a limit it does not
    // want to fix, as in "must be from 0 to".
    const char* message;
};

class BrokenGameConfig : public ::testing::TestWithParam<BrokenConfig> {};

// Starts from the shipped document and changes a single value, so the refusal can be put down to
// that value.
TEST_P(BrokenGameConfig, IsRefusedNamingTheFileAndTheField) {
    const std::string dir = std::string(FIZZWELL_ASSETS_DIR) + "/config";
    auto doc = nlohmann::json::parse(std::ifstream(dir + "/game_config.json"));
    // Indexing with a JSON pointer creates a member that is absent, so a mistyped path would add a
    // new field and leave the intended one intact.
    doc[nlohmann::json::json_pointer(GetParam().replace)] = nlohmann::json::parse(GetParam().with);
    try {
        // The folder is passed along because the document names its tables as separate files,
        // which are looked up there.
        game::core::ParseGameConfig(doc.dump(), "game_config.json", dir);
        FAIL() << "accepted";
    } catch (const puzzle::io::ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// The cases cover references to other files, numbers out of range, unknown names, wrong types and
// values that contradict a neighbour, such as a range whose 30 comes before its 15.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenGameConfig,
    ::testing::Values(
        BrokenConfig{"MissingTable", "/moveConfig", "\"nowhere.json\"", "nowhere.json: cannot be opened"},
        BrokenConfig{"TableOutsideTheFolder", "/listLevelTutorial", "\"../secrets.json\"",
                     "game_config.json: listLevelTutorial: must be a plain file name"},
        BrokenConfig{"NegativeTime", "/animDataV2/timeLiquidOut", "-1", "animDataV2.timeLiquidOut: must be from 0 to"},
        BrokenConfig{"UnknownEase", "/animDataSplitItRight/liquidInEase", "\"Wobbly\"",
                     "animDataSplitItRight.liquidInEase: names no easing curve"},
        BrokenConfig{"ZeroPeriod", "/liveConfig/countdownTime", "0", "liveConfig.countdownTime: must be from 1 to"},
        BrokenConfig{"BadColour", "/liveConfig/normalColor", "\"white\"", "liveConfig.normalColor: must be a colour"},
        BrokenConfig{"UnknownSkill", "/hintSkillConfig/listSkill/0/skillType", "9",
                     "hintSkillConfig.listSkill[0].skillType: is not a hint skill"},
        BrokenConfig{"StageGap", "/dataAge/stageAge/1/levelBegin", "12", "dataAge.stageAge[1].levelBegin: must follow"},
        BrokenConfig{"WrongType", "/priceRandomTube", "\"cheap\"", "priceRandomTube: must be an integer"},
        BrokenConfig{"RangeBackwards", "/moneyEachLevelRange", "[30, 15]",
                     "moneyEachLevelRange: must not have x above y"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MoveTableFile, DuplicateAndMissingRowsAreRefused) {
    EXPECT_THROW(
        game::core::ParseMoveCount(
            R"({"listParams":[{"level":1,"minMove":1,"maxMove":2,"avgMove":3,"threshold3Star":1,"threshold2Star":1},
                                       {"level":1,"minMove":1,"maxMove":2,"avgMove":3,"threshold3Star":1,"threshold2Star":1}]})",
            "move_count.json"),
        puzzle::io::ConfigError);
    // Levels 3, 4 and 6 have no row, and the error names the lowest. Row 2 stands after row 5
    // without being blamed, so the order in the file is not what is refused.
    try {
        game::core::ParseMoveCount(
            R"({"listParams":[{"level":1,"minMove":1,"maxMove":2,"avgMove":3,"threshold3Star":1,"threshold2Star":1},
                              {"level":5,"minMove":1,"maxMove":2,"avgMove":3,"threshold3Star":1,"threshold2Star":1},
                              {"level":2,"minMove":1,"maxMove":2,"avgMove":3,"threshold3Star":1,"threshold2Star":1},
                              {"level":7,"minMove":1,"maxMove":2,"avgMove":3,"threshold3Star":1,"threshold2Star":1}]})",
            "move_count.json");
        FAIL();
    } catch (const puzzle::io::ConfigError& error) {
        EXPECT_STREQ(error.what(), "move_count.json: listParams: has no row for level 3");
    }
}

}  // namespace

#include "game/core/config/game_switches.h"

namespace {

// SetGameSwitch answers with an empty string on success and with an error text otherwise. Enum
// switches are given by their number.
TEST(GameSwitchesByName, SetSwitchesNumbersAndRefuseWhatDoesNotFit) {
    game::core::Tarn::Game game;
    using game::core::Tarn::SetGameSwitch;
    EXPECT_EQ(SetGameSwitch(game, "isWaterBall", "false"), "");
    EXPECT_FALSE(game.isWaterBall);
    EXPECT_EQ(SetGameSwitch(game, "difficultyVersion", "7"), "");
    EXPECT_EQ(game.difficultyVersion, 7);
    EXPECT_EQ(SetGameSwitch(game, "tweenScaleDynamicPouring", "2.5"), "");
    EXPECT_FLOAT_EQ(game.tweenScaleDynamicPouring, 2.5f);
    EXPECT_EQ(SetGameSwitch(game, "levelSlideDirect", "3"), "");
    EXPECT_EQ(game.levelSlideDirect, game::core::SlideDirect::Right);
    EXPECT_EQ(SetGameSwitch(game, "modeGame", "1"), "");
    EXPECT_EQ(game.modeGame, game::core::ModeGame::Time);

    // Each value just misses what its switch takes: a fraction for an integer, a float that is not
    // a number, or an enum number with no enumerator. The last entry has an unknown name.
    const std::pair<const char*, const char*> refused[] = {{"isWaterBall", "maybe"},
                                                           {"difficultyVersion", "7.5"},
                                                           {"tweenScaleDynamicPouring", "nan"},
                                                           {"levelSlideDirect", "4"},
                                                           {"modeGame", "3"},
                                                           {"noSuchSwitch", "1"}};
    for (const auto& [name, value] : refused) EXPECT_NE(SetGameSwitch(game, name, value), "") << name << "=" << value;
    // A refused value must leave the earlier setting as it was.
    EXPECT_FALSE(game.isWaterBall);
    EXPECT_EQ(game.difficultyVersion, 7);
    EXPECT_GT(game::core::Tarn::GameSwitchNames().size(), 80u);
}

}  // namespace
