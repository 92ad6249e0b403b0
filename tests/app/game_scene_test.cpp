// Plays the real game scene headless: levels solved through the tap
// handler in every tap mode, and the player record across a restart.
#include "app/game/game_scene.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/game/hook_check.h"

#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/config/game_switches.h"
#include "game/core/events/base_behaviour.h"
#include "game/core/events/event_controller.h"
#include "game/core/record/date_time.h"
#include "game/core/record/player_secret.h"
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/group_game_over.h"
#include "meta/end_level/group_invalid_move.h"
#include "meta/settings/popup_pause.h"
#include "view/playfield/game_play_group.h"
#include "puzzle/solver/auto_solve.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"
#include "view/shell/game_play_ui_group.h"
#include "view/shell/ui_group.h"
#include "view/tube/tube.h"

namespace {

using fizzwell::testing::Launch;
using fizzwell::testing::Move;
using fizzwell::testing::Solve;
using fizzwell::testing::Stacks;
using game::core::Pool;

struct Mode {
    const char* name;
    bool waterBall, multi;
};

class WholeLevels : public ::testing::TestWithParam<Mode> {
protected:
    engine::testing::TempDir dir;
};

TEST_P(WholeLevels, AreWonThroughTheTapHandlerWithTheStateCheckedAfterEveryMove) {
    const Mode mode = GetParam();
    Launch game(dir.Path(), [&mode](game::core::Tarn::Game& switches) {
        switches.isWaterBall = mode.waterBall;
        switches.isMultiTube = mode.multi;
    });
    for (int level = 0; level < 2; ++level) {
        if (level == 0) game.Screen().StartGame();
        game.Step(5);
        ASSERT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
        ASSERT_EQ(game.Record().level, level);
        Stacks expected = game.Tubes();
        const std::int64_t coinsBefore = game.Record().money;
        const auto moves = Solve(game);
        ASSERT_FALSE(moves.empty());
        int count = 0;
        for (const auto& move : moves) {
            // One tap pair moves one layer in water-ball mode, the whole run otherwise.
            const int pairs = mode.waterBall ? move.countBallMove : 1;
            for (int p = 0; p < pairs; ++p) {
                game.Controller().TubeClickAction(move.x);
                game.Settle();
                game.Controller().TubeClickAction(move.y);
                game.Settle();
            }
            Move(expected, move.x, move.y, move.countBallMove);
            count += pairs;
            ASSERT_EQ(game.Tubes(), expected) << mode.name << " after move " << count;
            // The state dump holds the board and its move log.
            const nlohmann::json state = game.State();
            ASSERT_EQ(state.at("tubes"), nlohmann::json(expected));
            ASSERT_EQ(state.at("moves").size(), static_cast<std::size_t>(count));
            ASSERT_EQ(state.at("moves").back(),
                      nlohmann::json({move.x, move.y, mode.waterBall ? 1 : move.countBallMove}));
            ASSERT_EQ(Pool::Get<game::core::Tarn::Game>().countMove, count);
        }
        EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::GameOver);
        EXPECT_TRUE(game.Controller().LevelWon());
        // The level-gift screen: the win and its coins (with a par reward
        // when the line found was as short as par) are stored as it shows;
        // its next button only starts the next level.
        fizzwell::testing::WaitForPar(game);
        game.Step(60);
        auto* screen = game.Find<meta::GroupGameOver>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->IsShown());
        const std::int64_t parReward = game.Node("TextParReward") ? Pool::Get<game::core::GameConfig>().parRewardCoins
                                                                  : 0;
        const std::int64_t gift = screen->moneyLevelGift + parReward;
        EXPECT_GE(gift, 15);
        EXPECT_EQ(game.Record().money, coinsBefore + gift);
        EXPECT_EQ(game.Record().level, level + 1);
        screen->buttonNext->Click();
        game.Step(120);
        EXPECT_EQ(game.Record().money, coinsBefore + gift);
    }
    EXPECT_EQ(game.Record().level, 2);
}

INSTANTIATE_TEST_SUITE_P(TapModes, WholeLevels,
                         ::testing::Values(Mode{"waterBall", true, true}, Mode{"multi", false, true},
                                           Mode{"single", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Later levels have more colours and rows; each is still won and paid.
TEST(ManyLevels, AreWonOneAfterAnotherWithTheirCoinsPaid) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) { switches.isWaterBall = false; });
    game.Screen().StartGame();
    constexpr int kLevels = 25;
    for (int level = 0; level < kLevels; ++level) {
        game.Step(5);
        ASSERT_EQ(game.Controller().stateGame, game::core::StateGame::Playing) << "level " << level;
        fizzwell::testing::PlayByTaps(game, Solve(game));
        ASSERT_TRUE(game.Controller().LevelWon()) << "level " << level;
        game.Step(60);
        auto* screen = game.Find<meta::GroupGameOver>();
        ASSERT_TRUE(screen && screen->IsShown()) << "level " << level;
        screen->buttonNext->Click();
        game.Step(90);
    }
    EXPECT_EQ(game.Record().level, kLevels);
    EXPECT_GE(game.Record().money, 15 * kLevels);
}

// Plays the level in play to its win through the tap handler.
void WinLevel(Launch& game) {
    const bool waterBall = Pool::Get<game::core::Tarn::Game>().isWaterBall;
    fizzwell::testing::PlayByTaps(game, Solve(game), waterBall);
    ASSERT_TRUE(game.Controller().LevelWon());
}

meta::GroupGameOver& EndScreen(Launch& game) {
    game.Step(60);  // its buttons come after a moment
    auto* screen = game.Find<meta::GroupGameOver>();
    EXPECT_TRUE(screen && screen->IsShown());
    return *screen;
}

// A player taps faster than the tubes move: the second tap of a pair lands
// while the first tube still rises, the next pair's first as soon as the
// pour has ended, while the tubes still settle. Not one may be lost.
TEST_P(WholeLevels, AreWonWithTapsAsFastAsTheRulesTakeThem) {
    const Mode mode = GetParam();
    Launch game(dir.Path(), [&mode](game::core::Tarn::Game& switches) {
        switches.isWaterBall = mode.waterBall;
        switches.isMultiTube = mode.multi;
    });
    game.Record().level = 4;
    game.Screen().StartGame();
    game.Step(5);
    int pairs = 0;
    for (const auto& move : Solve(game))
        for (int p = 0; p < (mode.waterBall ? move.countBallMove : 1); ++p, ++pairs) {
            game.UntilUnlocked();
            game.Controller().TubeClickAction(move.x);
            game.Step(3);
            game.Controller().TubeClickAction(move.y);
            game.Step();
        }
    game.Settle();
    EXPECT_TRUE(game.Controller().LevelWon()) << mode.name;
    EXPECT_EQ(Pool::Get<game::core::Tarn::Game>().countMove, pairs) << mode.name;
}

// Every press of the hint button plays the first moves of the play field's
// own solver's answer, one press after another (the solver's previous answer
// once came back for every second press, which then did nothing; and the
// hint once asked a solver of its own that the play field never had).
TEST(Hint, EveryPressPlaysTheNextMovesOfThePlayFieldsSolver) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    // A level small enough for the solver's few seconds on a busy machine,
    // long enough for several presses.
    game.Record().level = 12;
    game.Screen().StartGame();
    game.Step(5);
    auto* field = game.Find<view::GamePlayGroup>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->autoSolve, nullptr);
    int moves = 0, presses = 0;
    while (presses < 4 && !game.Controller().LevelWon()) {
        Stacks expected = game.Tubes();
        game.Screen().hintBtn->Click();
        game.WhileHintRuns();
        ++presses;
        const std::vector<puzzle::Solve::Move> answer = field->autoSolve->BestSolve();
        ASSERT_FALSE(answer.empty()) << "press " << presses;
        const std::size_t played = std::min<std::size_t>(answer.size(), game::play::GameController::kHintMaxMoves);
        for (std::size_t i = 0; i < played; ++i) Move(expected, answer[i].x, answer[i].y, answer[i].countBallMove);
        const int now = Pool::Get<game::core::Tarn::Game>().countMove;
        EXPECT_GT(now, moves) << "press " << presses;
        if (!game.Controller().LevelWon()) {
            EXPECT_EQ(game.Tubes(), expected) << "press " << presses;
        }
        moves = now;
    }
    EXPECT_GE(presses, 2);
}

// A free hint on a position without a way out says so.
TEST(Hint, AFreeHintThatFindsNothingSaysWhatToTry) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    puzzle::LevelData stuck;
    stuck.numberTube = 2;
    stuck.tubes = {{{0, 1, 0, 1}}, {{1, 0, 1, 0}}};
    game.Record().level = 6;
    game.Record().lastLevelHint = 7;
    game.Record().lastLevelHintData = stuck;
    game.Screen().StartGame();
    game.Step(5);
    ASSERT_EQ(game.Tubes(), (Stacks{{0, 1, 0, 1}, {1, 0, 1, 0}}));
    game.Screen().hintBtn->Click();
    game.WhileHintRuns();
    auto* banner = game.Find<meta::GroupInvalidMove>();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->content->text, "No hint: add a tube");
}

// The win and its coins are stored when the level is won: a game closed on
// the end screen keeps them.
TEST(GameRecord, AWinIsKeptWhenTheGameIsClosedOnTheEndScreen) {
    engine::testing::TempDir dir;
    std::int64_t coins = 0;
    {
        Launch first(dir.Path());
        first.Screen().StartGame();
        first.Step(5);
        WinLevel(first);
        EndScreen(first);
        coins = first.Record().money;
        EXPECT_GE(coins, 15);
    }
    Launch second(dir.Path());
    EXPECT_EQ(second.Record().level, 1);
    EXPECT_EQ(second.Record().money, coins);
}

// Giving up after an earlier win shows a loss: its next starts the same
// level again and pays nothing.
TEST(EndOfLevel, GivingUpAfterAnEarlierWinIsALossThatPaysNothing) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game.Screen().StartGame();
    game.Step(5);
    WinLevel(game);
    EndScreen(game).buttonNext->Click();
    game.Step(120);
    ASSERT_EQ(game.Record().level, 1);
    ASSERT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    const std::int64_t coins = game.Record().money;

    game.Screen().btnPause->Click();
    auto* pause = game.Find<meta::PopupPause>();
    ASSERT_TRUE(pause && pause->IsShown());
    pause->btnQuit->Click();
    pause->btnConfirm->Click();
    meta::GroupGameOver& screen = EndScreen(game);
    EXPECT_FALSE(game.Controller().LevelWon());
    EXPECT_EQ(screen.moneyLevelGift, 0);
    screen.buttonNext->Click();
    game.Step(120);
    EXPECT_EQ(game.Record().level, 1);
    EXPECT_EQ(game.Record().money, coins);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
}

// Keys press what a finger would: nothing under the end screen, no tube the
// tutorial locked. N presses the end screen's next.
TEST(Keys, PassTheSameGatesAsATap) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) { switches.isHaveTutorial = true; });
    game.Screen().StartGame();
    game.Step(5);
    ASSERT_TRUE(game.Controller().IsTutorial());
    game.Key("2");  // the tutorial's first step takes only the first tube
    game.Step(30);
    EXPECT_EQ(game.Controller().TubeOut(), nullptr);
    game.Key("1");
    game.Step(30);
    EXPECT_NE(game.Controller().TubeOut(), nullptr);
    game.Controller().TubeClickAction(0);
    game.Settle();

    WinLevel(game);
    EndScreen(game);
    const Stacks won = game.Tubes();
    const int moves = Pool::Get<game::core::Tarn::Game>().countMove;
    for (const char* key : {"ctrl+z", "h", "1", "2", "ctrl+r"}) {
        game.Key(key);
        game.Step(30);
        EXPECT_EQ(game.Tubes(), won) << key;
        EXPECT_EQ(Pool::Get<game::core::Tarn::Game>().countMove, moves) << key;
        EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::GameOver) << key;
    }
    game.Key("n");
    game.Step(120);
    EXPECT_EQ(game.Record().level, 1);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    EXPECT_EQ(Pool::Get<game::core::Tarn::Game>().countMove, 0);
}

// The engine's seeded source decides every draw of a run: two runs with the
// same seed pay the same coins for the same win.
TEST(Seed, TwoRunsWithTheSameSeedPayTheSameCoins) {
    std::vector<std::int64_t> gifts;
    for (int run = 0; run < 2; ++run) {
        engine::testing::TempDir dir;
        Launch game(dir.Path());
        game.Screen().StartGame();
        game.Step(5);
        WinLevel(game);
        gifts.push_back(EndScreen(game).moneyLevelGift);
    }
    EXPECT_EQ(gifts[0], gifts[1]);
}

// --verbose opens the log filter before the scene starts; the bus keeps it.
TEST(Verbose, TheLogFilterTheAppOpenedStaysOpenOnceTheBusStarts) {
    const engine::Severity before = engine::log::MinSeverity();
    engine::log::SetMinSeverity(engine::Severity::Debug);
    {
        engine::testing::TempDir dir;
        Launch game(dir.Path());
        EXPECT_EQ(engine::log::MinSeverity(), engine::Severity::Debug);
    }
    engine::log::SetMinSeverity(before);
}

// A screen whose hook the scene never sets fails silently for the player;
// only screens still to be built may wait, and those stay on their list
// only while they are really unset.
TEST(SceneHooks, AreAllSetExceptThoseOfScreensNotBuiltYet) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    const std::vector<std::string> unset = game.UnsetHooks();
    const auto& notBuilt = fizzwell::HooksNotBuiltYet();
    for (const std::string& hook : unset)
        EXPECT_NE(std::find(notBuilt.begin(), notBuilt.end(), hook), notBuilt.end())
            << hook << " is never set by the scene";
    for (const std::string& hook : notBuilt)
        EXPECT_NE(std::find(unset.begin(), unset.end(), hook), unset.end())
            << hook << " is set now: take it off the not-built-yet list";
}

TEST(GameRecord, ARestartOfTheGameResumesAtTheSameLevelWithTheSameCoins) {
    engine::testing::TempDir dir;
    {
        Launch first(dir.Path());
        EXPECT_EQ(first.Record().level, 0) << "a first launch starts at the first level";
        EXPECT_TRUE(first.Record().isSoundOn) << "the build's default sound setting applies to a new player";
        first.Record().money = 345;
        first.Record().level = 6;
        first.Quit();
    }
    Launch second(dir.Path());
    EXPECT_EQ(second.Record().level, 6);
    EXPECT_EQ(second.Record().money, 345);
    second.Screen().StartGame();
    second.Step(5);
    EXPECT_EQ(second.Controller().stateGame, game::core::StateGame::Playing);
}

// What a new player gets is the shipped A/B configuration's decision, and
// the state dump shows it.
TEST(NewPlayer, GetsSoundTheTutorialTheDifficultyTablesAndTheLevelGift) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    const nlohmann::json switches = game.State().at("switches");
    EXPECT_EQ(switches.at("isHaveSound"), true);
    EXPECT_EQ(switches.at("isSoundDefaultOn"), true);
    EXPECT_EQ(switches.at("isHaveTutorial"), true);
    EXPECT_EQ(switches.at("isDifficultyZeph"), true);
    EXPECT_EQ(switches.at("isHaveLevelGift"), true);
    EXPECT_TRUE(switches.at("attConfig").is_object());
    EXPECT_EQ(switches.size(), game::core::Tarn::GameSwitchNames().size() + 1) << "every switch and attConfig";
    EXPECT_TRUE(game.Record().isSoundOn);
    game.Screen().StartGame();
    game.Step(5);
    EXPECT_TRUE(game.Controller().IsTutorial());
}

}  // namespace
