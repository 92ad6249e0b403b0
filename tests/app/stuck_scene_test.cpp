// The stuck banner in the shipped game: played into a dead end or a loop by
// taps, it says so and offers its ways out; a level played the solver's way
// never shows it.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "game/play/stuck_watch.h"
#include "meta/end_level/popup_stuck.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using fizzwell::testing::Stacks;
using game::play::StuckWatch;

// A saved position for level 7, shown as the level's start.
void StartAt(Launch& game, const Stacks& tubes) {
    puzzle::LevelData level;
    level.numberTube = static_cast<int>(tubes.size());
    for (const auto& tube : tubes) level.tubes.push_back({tube});
    game.Record().level = 6;
    game.Record().lastLevelHint = 7;
    game.Record().lastLevelHintData = level;
    game.Screen().StartGame();
    game.Step(30);
    game.Settle();
    ASSERT_EQ(game.Tubes(), tubes);
}

// Until the pours have settled and the check that follows them has answered
// (it runs on its own thread, in real time).
void SettleAndCheck(Launch& game) {
    game.Settle();
    for (int i = 0; i < 600 && game.Controller().Stuck().IsChecking(); ++i) {
        std::this_thread::yield();
        game.Step();
    }
    game.Step(3);
}

// A finger's tap in the middle of the tube.
void TapTube(Launch& game, int index) {
    game.TapAt(game.CanvasMiddle(game.Controller().ListTubeActive()[static_cast<std::size_t>(index)]->GetNode()));
    game.Step(2);
}

void Pour(Launch& game, int from, int to) {
    TapTube(game, from);
    game.UntilUnlocked();
    TapTube(game, to);
    SettleAndCheck(game);
}

meta::PopupStuck& Banner(Launch& game) { return *game.Find<meta::PopupStuck>(); }

bool Shows(Launch& game, const char* node) {
    engine::Node* found = Banner(game).GetNode().FindDeep(node, false);
    return found && found->ActiveInHierarchy();
}

// Two pours from a position with a way forward (the solver solves it) into
// one where no tube can take another's top.
const Stacks kBeforeDeadEnd{{1, 0}, {3, 0, 1}, {1, 0, 2, 0}, {3, 2, 3}, {3, 2, 1, 2}};
// Two pours from a position with a way forward into a loop: the only pour
// left hands a layer of 3 back and forth between tubes 2 and 4.
const Stacks kBeforeLoop{{0, 2, 0, 1}, {3, 1}, {3, 0, 2}, {2, 1, 1, 3}, {3, 0, 2}};

TEST(StuckBanner, ADeadEndShowsItAndUndoTakesItAway) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    StartAt(game, kBeforeDeadEnd);
    Pour(game, 2, 0);
    EXPECT_FALSE(game.PopupShows("PopupStuck")) << "a pour still leads somewhere new";
    Pour(game, 3, 1);
    ASSERT_EQ(game.State()["activePopups"], nlohmann::json::array({"PopupStuck"}));
    EXPECT_EQ(Banner(game).txtMessage->text, StuckWatch::kNoPour);
    EXPECT_TRUE(Shows(game, "BtnUndo"));
    EXPECT_TRUE(Shows(game, "BtnAddTube"));
    EXPECT_TRUE(Shows(game, "BtnRestart"));

    ASSERT_TRUE(game.TapNode("BtnUndo"));
    game.StepSeconds(1);
    EXPECT_FALSE(game.PopupShows("PopupStuck"));
    EXPECT_EQ(game.Tubes(), (Stacks{{1, 1, 0}, {3, 0, 1}, {0, 2, 0}, {3, 2, 3}, {3, 2, 1, 2}}));
}

TEST(StuckBanner, TheExtraTubeIsAWayOutOnlyWhileItIsThere) {
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used ? "extra tube used" : "extra tube still there");
        engine::testing::TempDir dir;
        Launch game(dir.Path());
        game.Record().isAddOneTube = used;
        StartAt(game, kBeforeDeadEnd);
        Pour(game, 2, 0);
        Pour(game, 3, 1);
        ASSERT_TRUE(game.PopupShows("PopupStuck"));
        EXPECT_EQ(Shows(game, "BtnAddTube"), !used);
        if (used) continue;
        ASSERT_TRUE(game.TapNode("BtnAddTube"));
        game.StepSeconds(1);
        EXPECT_FALSE(game.PopupShows("PopupStuck"));
        EXPECT_EQ(game.Tubes().size(), 6u) << "the extra tube is in play";
    }
}

TEST(StuckBanner, ALoopShowsItOnceEveryPourLeadsBack) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    StartAt(game, kBeforeLoop);
    Pour(game, 1, 2);
    EXPECT_FALSE(game.PopupShows("PopupStuck")) << "the loop's other end has not been seen yet";
    Pour(game, 2, 4);
    ASSERT_TRUE(game.PopupShows("PopupStuck"));
    EXPECT_EQ(Banner(game).txtMessage->text, StuckWatch::kOnlyLoops);
    // Round the loop: the banner goes with the pour and comes back after it.
    TapTube(game, 4);
    game.UntilUnlocked();
    TapTube(game, 2);
    EXPECT_FALSE(game.Controller().Stuck().IsBannerShown());
    SettleAndCheck(game);
    EXPECT_TRUE(game.PopupShows("PopupStuck"));

    ASSERT_TRUE(game.TapNode("BtnRestart"));
    game.StepSeconds(2);
    EXPECT_FALSE(game.PopupShows("PopupStuck"));
    EXPECT_EQ(game.Controller().Board().Moves(), 0);
}

// The solver's way through a level: no position on it is ever called stuck.
TEST(StuckBanner, NeverShowsOnTheWayTheSolverPlays) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    game.Record().level = 12;
    game.Screen().StartGame();
    game.Step(30);
    game.Settle();
    const auto moves = fizzwell::testing::Solve(game);
    ASSERT_FALSE(moves.empty());
    int pours = 0;
    for (const auto& move : moves) {
        if (game.Controller().LevelWon()) break;
        Pour(game, move.x, move.y);
        ++pours;
        EXPECT_FALSE(game.PopupShows("PopupStuck")) << "after pour " << pours;
    }
    EXPECT_GE(pours, 5);
    EXPECT_GE(game.Controller().Stuck().Seen().Size(), static_cast<std::size_t>(pours));
}

}  // namespace
