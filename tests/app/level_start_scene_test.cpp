// Level start in the shipped scene: a solver-made level is made ahead on a
// worker, and the level that starts is the one made on the spot before.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/registry/pool.h"
#include "game/play/game_controller.h"
#include "meta/end_level/group_game_over.h"
#include "view/tube/tube.h"
#include "puzzle/level_choice.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using game::core::Pool;

// Level 386 of the first difficulty table is solver-made.
constexpr int kSolverMadeIndex = 385;

// The level choice's input for the level, with the game's switches and
// tables, and no maker: a level the solver makes is made on the spot.
puzzle::LevelChoiceInput ChoiceInput(int levelIndex) {
    const auto& game = Pool::Get<game::core::Tarn::Game>();
    const auto& config = Pool::Get<game::core::GameConfig>();
    puzzle::LevelChoiceInput input;
    input.levelIndex = levelIndex;
    input.switches = {game.isHaveTutorial,      game.isDifficultyZeph,       game.difficultyVersion,
                      game.isNewLevelGenerator, game.isHavePseudoRandomTube, game.isHavePseudoRandomColor};
    input.tutorials = &config.listLevelTutorial;
    input.levelDesigns = &config.listLevelDesignConfig;
    return input;
}

puzzle::LevelChoice ChosenOnTheSpot(int levelIndex) { return puzzle::ChooseLevel(ChoiceInput(levelIndex)); }

const puzzle::LevelPrefetch& Prefetch(Launch& game) { return game.Controller().Flow().Prefetch(); }

// The level before is dealt; while it is played the next, solver-made, is
// made on the worker, and after the win it starts ready-made.
TEST(LevelStart, TheNextSolverMadeLevelIsMadeWhileTheLevelBeforeIsPlayed) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& switches) { switches.isWaterBall = false; });
    const puzzle::LevelChoice expected = ChosenOnTheSpot(kSolverMadeIndex);
    ASSERT_EQ(expected.source, puzzle::LevelSource::TableSolverMade);
    game.Record().level = kSolverMadeIndex - 1;
    game.Screen().StartGame();
    game.Step(5);
    ASSERT_EQ(game.Controller().Session().Level(), ChosenOnTheSpot(kSolverMadeIndex - 1).level);
    fizzwell::testing::PlayByTaps(game, fizzwell::testing::Solve(game));
    ASSERT_TRUE(game.Controller().LevelWon());
    game.Step(60);
    auto* screen = game.Find<meta::GroupGameOver>();
    ASSERT_TRUE(screen && screen->IsShown());
    screen->buttonNext->Click();
    game.Step(30);
    ASSERT_EQ(game.Record().level, kSolverMadeIndex);
    EXPECT_EQ(game.Controller().Session().Level(), expected.level);
    EXPECT_EQ(game.Controller().NumberLiquidPerTube(), expected.capacity);
    EXPECT_EQ(Prefetch(game).MadeHere(), 0) << "nothing made on the main thread";
    EXPECT_EQ(Prefetch(game).MadeAhead(), 1);
    // A restart takes the same level again, still without making it.
    ASSERT_TRUE(game.Press("ReplayBtn"));
    game.Step(30);
    EXPECT_EQ(game.Controller().Session().Level(), expected.level);
    EXPECT_EQ(Prefetch(game).MadeHere(), 0);
}

// A game launched at a solver-made level makes it while the menu shows.
TEST(LevelStart, TheLevelOfALaunchIsMadeBeforeThePlayerStartsIt) {
    engine::testing::TempDir dir;
    {
        Launch first(dir.Path());
        first.Record().level = kSolverMadeIndex;
        first.Quit();
    }
    Launch game(dir.Path());
    const auto request = puzzle::SolverLevelRequestFor(ChoiceInput(kSolverMadeIndex));
    ASSERT_TRUE(request);
    // Made on the worker while the menu shows: before the level starts.
    for (int i = 0; i < 5000 && !Prefetch(game).IsMade(*request); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Prefetch(game).IsMade(*request));
    game.Screen().StartGame();
    game.Step(5);
    EXPECT_EQ(game.Controller().Session().Level(), ChosenOnTheSpot(kSolverMadeIndex).level);
    EXPECT_EQ(Prefetch(game).MadeHere(), 0);
    EXPECT_EQ(Prefetch(game).MadeAhead(), 1);
}

// The developer sweep deals what a level start deals, leaving out a saved
// position, and nothing for a level the solver makes.
TEST(LevelStart, TheSweepsDealIsALevelStartsDeal) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    game::play::LevelFlow& flow = game.Controller().Flow();
    ASSERT_EQ(ChosenOnTheSpot(kSolverMadeIndex).source, puzzle::LevelSource::TableSolverMade);
    EXPECT_FALSE(flow.DealtLevel(kSolverMadeIndex));
    puzzle::LevelData saved;
    saved.numberTube = 2;
    saved.tubes = {{{0, 0, 0, 0}}, {}};
    game.Record().lastLevelHint = 11;
    game.Record().lastLevelHintData = saved;
    const auto dealt = flow.DealtLevel(10);
    ASSERT_TRUE(dealt);
    EXPECT_EQ(dealt->level, ChosenOnTheSpot(10).level);
    EXPECT_NE(dealt->level, saved);
    EXPECT_EQ(Prefetch(game).MadeHere(), 0);
}

// A finger taps the first tube in play (a full one on a dealt board):
// answers whether the tap lifted it.
bool TapLiftsTheFirstTube(Launch& game) {
    game.TapNode(game.Controller().ListTubeActive().front()->tubeBtn->GetNode());
    game.Step(10);
    return game.Controller().Taps().Lifted() != nullptr;
}

// The tables in which the solver makes nearly every level.
void SolverTables(game::core::Tarn::Game& switches) {
    switches.isWaterBall = false;
    switches.difficultyVersion = 7;
    switches.isNewLevelGenerator = true;
}

// The first solver-made level indices from `from` on.
std::vector<int> SolverMadeFrom(int from, int count) {
    std::vector<int> found;
    for (int index = from; static_cast<int>(found.size()) < count; ++index)
        if (puzzle::SolverLevelRequestFor(ChoiceInput(index))) found.push_back(index);
    return found;
}

// A level start whose level is not made yet waits for the worker: the level
// before stays, taps are held off, "Making level..." shows after a moment,
// and the level starts once made. A second start asked for meanwhile takes
// the place of the first, whose level is then never made.
TEST(LevelStart, ALevelNotMadeYetStartsWhenTheWorkerHasMadeIt) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), SolverTables);
    game.Record().level = SolverMadeFrom(2000, 1).front();
    game.Screen().StartGame();
    game.UntilLevelStarts();
    game.Settle();
    const auto levelBefore = game.Controller().Session().Level();
    // A backlog on the worker, as many levels made ahead, so that the
    // choices below wait far longer than the frames stepped.
    for (int index : SolverMadeFrom(3000, 1000)) game.Controller().Flow().PrefetchLevel(index);
    const std::vector<int> chosen = SolverMadeFrom(6000, 2);
    const auto& prefetch = Prefetch(game);
    const int madeBefore = prefetch.MadeAhead();

    game.Record().level = chosen[0];
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::INIT_LEVEL);
    game.Step(2);
    game.Record().level = chosen[1];
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::INIT_LEVEL);
    game.Step(2);
    // Before "Making level..." shows (and its dim catches taps).
    EXPECT_FALSE(game.PopupShows("PopupMakingLevel"));
    EXPECT_FALSE(TapLiftsTheFirstTube(game)) << "taps are held off while the level is made";
    game.Step(10);
    ASSERT_TRUE(game.Controller().Flow().IsWorkerMakingLevel()) << "the backlog should outlast 24 frames";
    EXPECT_EQ(game.Controller().Flow().MakingLevelNumber(), chosen[1] + 1);
    EXPECT_EQ(game.Controller().Session().Level(), levelBefore) << "the level before stays until the next is made";
    EXPECT_TRUE(game.PopupShows("PopupMakingLevel"));

    game.UntilLevelStarts();
    game.Settle();
    EXPECT_EQ(game.Controller().Session().Level(), ChosenOnTheSpot(chosen[1]).level);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
    EXPECT_FALSE(game.PopupShows("PopupMakingLevel"));
    EXPECT_TRUE(TapLiftsTheFirstTube(game)) << "the new level takes taps";
    EXPECT_FALSE(prefetch.IsMade(*puzzle::SolverLevelRequestFor(ChoiceInput(chosen[0]))))
        << "the first choice, given up while queued, is never made";
    EXPECT_EQ(prefetch.MadeHere(), 0) << "nothing made on the main thread";
    EXPECT_GT(prefetch.MadeAhead(), madeBefore);
}

}  // namespace
