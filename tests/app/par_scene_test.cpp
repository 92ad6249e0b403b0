// Par on the end screen of the shipped scene: levels won by taps in every
// tap mode, set against the fewest moves the level takes.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/game_over_group.h"
#include "meta/end_level/group_game_over.h"
#include "meta/end_level/par_line.h"
#include "puzzle/solver/optimal_solve.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using game::core::Pool;

struct Mode {
    const char* name;
    bool waterBall, multi;
};

constexpr int kLevelIndex = 9;

void ParSearchEnds(Launch& game) {
    fizzwell::testing::WaitForPar(game);
    ASSERT_FALSE(game.Controller().Par().IsSearching());
}

// The fewest moves for the level as the play field shows it.
puzzle::Solve::OptimalResult Optimal(Launch& game) {
    const puzzle::Board& board = game.Controller().Board();
    return puzzle::Solve::FindOptimalSolution(
        puzzle::Solve::SolverState::FromLevel(board.ToLevelData(), board.Capacity()));
}

// Plays the moves by taps: in water-ball mode a tap pair moves one layer.
void Play(Launch& game, const std::vector<puzzle::Solve::Move>& moves) {
    const bool waterBall = Pool::Get<game::core::Tarn::Game>().isWaterBall;
    fizzwell::testing::PlayByTaps(game, moves, waterBall);
}

meta::ParLine* ShownParLine(Launch& game) {
    engine::Node* node = game.Node("ParLine");
    return node ? node->GetComponent<meta::ParLine>() : nullptr;
}

std::string ParText(Launch& game) { return game.Text<engine::Text>("TextPar").text; }

class ParByTapMode : public ::testing::TestWithParam<Mode> {
protected:
    engine::testing::TempDir dir;
};

// A pour taken back by undo is not part of the winning line; the line
// itself is the optimal one, played one layer per tap pair in water-ball
// mode and a whole run per pair otherwise: par is reached in every mode.
TEST_P(ParByTapMode, AnOptimalWinReachesParAndPaysItsRewardOnce) {
    const Mode mode = GetParam();
    Launch game(dir.Path(), [&mode](game::core::Tarn::Game& switches) {
        switches.isWaterBall = mode.waterBall;
        switches.isMultiTube = mode.multi;
    });
    game.Record().level = kLevelIndex;
    game.Screen().StartGame();
    game.Step(5);
    const puzzle::Solve::OptimalResult optimal = Optimal(game);
    ASSERT_EQ(optimal.status, puzzle::Solve::OptimalStatus::Solved);
    const std::int64_t coinsBefore = game.Record().money;

    const auto& first = optimal.moves.front();
    TapPair(game, first.x, first.y);
    game.Controller().Undo();
    game.Settle();
    ASSERT_EQ(game.Controller().Board().Moves(), 0);
    Play(game, optimal.moves);
    ASSERT_TRUE(game.Controller().LevelWon());
    if (mode.waterBall) {
        EXPECT_GT(Pool::Get<game::core::Tarn::Game>().countMove, optimal.par) << "the move counter counts layers";
    }
    ParSearchEnds(game);
    game.Step(60);

    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown());
    ASSERT_NE(ShownParLine(game), nullptr) << mode.name;
    const std::string par = std::to_string(optimal.par);
    EXPECT_EQ(ParText(game), par + " / " + par);
    const std::int64_t reward = Pool::Get<game::core::GameConfig>().parRewardCoins;
    ASSERT_GT(reward, 0);
    EXPECT_EQ(game.Text<engine::Text>("TextParReward").text, "Par! +" + std::to_string(reward) + " <sprite name=coin>");
    // Stored with the win's other coins, and paid once.
    EXPECT_EQ(game.Record().money, coinsBefore + screen->moneyLevelGift + reward);
    screen->buttonNext->Click();
    game.Step(120);
    EXPECT_EQ(game.Record().money, coinsBefore + screen->moneyLevelGift + reward);
    EXPECT_EQ(ShownParLine(game), nullptr) << "the next level starts without one";
}

INSTANTIATE_TEST_SUITE_P(TapModes, ParByTapMode,
                         ::testing::Values(Mode{"waterBall", true, true}, Mode{"multi", false, true},
                                           Mode{"single", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The hint search's first solution is longer than par here: the plain end
// screen shows its count against par and pays no reward. Moves played
// before a restart are not counted: the optimal line after it reaches par.
TEST(Par, AWinOverParPaysNothingAndARestartStartsTheCountAgain) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) {
        switches.isWaterBall = false;
        switches.isHaveLevelGift = false;
        switches.isHaveProgressAge = false;
    });
    game.Record().level = kLevelIndex;
    game.Screen().StartGame();
    game.Step(5);
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "two moves, restart, optimal line" : "the first solution found");
        const puzzle::Solve::OptimalResult optimal = Optimal(game);
        ASSERT_EQ(optimal.status, puzzle::Solve::OptimalStatus::Solved);
        const std::vector<puzzle::Solve::Move> found = fizzwell::testing::Solve(game);
        ASSERT_GT(found.size(), static_cast<std::size_t>(optimal.par));
        const std::int64_t coinsBefore = game.Record().money;
        if (restart) {
            Play(game, {found[0], found[1]});
            ASSERT_TRUE(game.Press("ReplayBtn"));
            game.Settle();
            ASSERT_EQ(game.Controller().Board().Moves(), 0);
            Play(game, optimal.moves);
        } else {
            Play(game, found);
        }
        ASSERT_TRUE(game.Controller().LevelWon());
        ParSearchEnds(game);
        game.Step(60);
        auto* screen = game.Find<meta::GameOverGroup>();
        ASSERT_TRUE(screen && screen->IsShown());
        const std::string par = std::to_string(optimal.par);
        const std::int64_t reward = Pool::Get<game::core::GameConfig>().parRewardCoins;
        if (restart) {
            EXPECT_EQ(ParText(game), par + " / " + par);
            EXPECT_EQ(game.Record().money, coinsBefore + screen->coinFinish + reward);
        } else {
            EXPECT_EQ(ParText(game), std::to_string(found.size()) + " / " + par);
            EXPECT_EQ(game.Node("TextParReward"), nullptr);
            EXPECT_EQ(game.Record().money, coinsBefore + screen->coinFinish);
        }
        ASSERT_TRUE(game.Press("NextBtn"));
        game.Step(40);
        // The booster popup stands before the next level.
        ASSERT_TRUE(game.Press("BtnPlay"));
        game.Step(60);
        ASSERT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    }
}

// A restart while par is still being proven (a large level: some 30 ms of
// search) leaves the old search to end on its own thread and proves par
// again for the new start; winning then reaches it.
TEST(Par, ARestartDuringTheSearchProvesParForTheNewStart) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) {
        switches.isWaterBall = false;
        switches.difficultyVersion = 7;
        switches.isNewLevelGenerator = true;
    });
    game.Record().level = 21943;
    game.Screen().StartGame();
    game.UntilLevelStarts();  // solver-made: made on the worker first
    game.Step(2);
    // Usually still searching here; on a fast run the search may be over,
    // and the restart below must prove par for the new start either way.
    if (!game.Controller().Par().IsSearching())
        std::cerr << "note: par was proven before the restart; the restart path ran without a live search\n";
    ASSERT_TRUE(game.Press("ReplayBtn"));
    game.Step(2);
    const puzzle::Solve::OptimalResult optimal = Optimal(game);
    ASSERT_EQ(optimal.status, puzzle::Solve::OptimalStatus::Solved);
    ParSearchEnds(game);
    const std::int64_t coinsBefore = game.Record().money;
    Play(game, optimal.moves);
    ASSERT_TRUE(game.Controller().LevelWon());
    game.Step(60);
    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown());
    const std::string par = std::to_string(optimal.par);
    EXPECT_EQ(ParText(game), par + " / " + par);
    EXPECT_EQ(game.Record().money,
              coinsBefore + screen->moneyLevelGift + Pool::Get<game::core::GameConfig>().parRewardCoins);
}

// A search that cannot prove par within its node cap shows no par and pays
// no reward; the win is paid as ever.
TEST(Par, NotProvenWithinTheNodeCapShowsNoParAndPaysNoReward) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) { switches.isWaterBall = false; });
    Pool::Get<game::core::GameConfig>().parMaxNodes = 2;
    game.Record().level = kLevelIndex;
    game.Screen().StartGame();
    game.Step(5);
    const std::int64_t coinsBefore = game.Record().money;
    Play(game, Optimal(game).moves);
    ASSERT_TRUE(game.Controller().LevelWon());
    ParSearchEnds(game);
    game.Step(60);
    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown());
    EXPECT_EQ(ShownParLine(game), nullptr);
    EXPECT_EQ(game.Record().money, coinsBefore + screen->moneyLevelGift);
}

}  // namespace
