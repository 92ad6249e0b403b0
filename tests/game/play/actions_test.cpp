/*
 * Drives the player's actions, namely undo, extra tube, restart and shuffle, through the
 * controller and checks the board, the counters and what the screen was told. Time moves only as
 * the tests step it with Seconds, so a tap that depends on a finished lift or pour must come after
 * enough of it. Levels are either written out to reach a state in few taps or dealt by index,
 * where the expected level is computed with the same generator.
 */
#include <gtest/gtest.h>

#include "puzzle/level_choice.h"
#include "puzzle/level_generator.h"
#include "tests/game/play/play_fixture.h"
#include "view/layout/tube_layout.h"

namespace game::play::testing {
namespace {

class PlayerActions : public PlayFixture {
protected:
    // Lift, pour, and wait until the pourer is back.
    void Pour(int from, int to, int layers = 1) {
        // The 0.05 added to both waits carries the clock just past the end of the animation, so
        // the next tap doesn't meet a tube still moving.
        Tap(from);
        Seconds(kLift + 0.05);
        Tap(to);
        Seconds(kFlight + kPerLayer * layers + kBack + 0.05);
    }
};

TEST_F(PlayerActions, FiveUndosAreFreeAndTheSixthAsksForARewardedAd) {
    AddServices();
    SetMode(TapMode::Single);
    Start();
    Play(Level({{1}, {}}));
    // The single layer goes 0 to 1, then 1 to 0, and so on, giving six logged pours. Five undos
    // leave only the first, so tube 1 holds the layer and one move remains counted.
    for (int i = 0; i < 6; ++i) Pour(i % 2, (i + 1) % 2);
    ASSERT_EQ(controller->Board().Log().size(), 6u);

    for (int i = 0; i < 5; ++i) controller->OnUndoClick();
    EXPECT_EQ(controller->NumUndo(), 0);
    EXPECT_EQ(screen.undoCount, 0);
    EXPECT_EQ(Colors(0), (std::vector<int>{}));
    EXPECT_EQ(Colors(1), (std::vector<int>{1})) << "back to after the first pour";
    EXPECT_EQ(Switches().countMove, 1);
    EXPECT_FALSE(Logged("show_reward_ad_undo"));

    controller->OnUndoClick();
    EXPECT_EQ(controller->NumUndo(), GameController::kFreeUndos) << "the ad paid out";
    EXPECT_EQ(screen.undoCount, GameController::kFreeUndos);
    // The sixth click only refills the stock; the pour still in the log needs another click.
    EXPECT_EQ(controller->Board().Log().size(), 1u) << "without undoing";
    EXPECT_EQ(Colors(1), (std::vector<int>{1}));
    EXPECT_TRUE(Logged("show_reward_ad_undo"));
    EXPECT_TRUE(Logged("show_reward_ad_at_level"));
}

// Each undo step holds the receiver as the pour found it, the layers of a
// pour still on its way included.
TEST_F(PlayerActions, UndoAfterTwoPoursIntoOneTubeRestoresOnlyTheSecond) {
    SetMode(TapMode::Multi);
    Start();
    Play(Level({{1}, {1}, {1}, {2, 2, 2, 2}, {}}));
    Tap(0);
    Seconds(0.25);
    // Tube 1 is tapped right after the first pour is sent off, so both pours head for tube 2 at
    // once and it goes from one layer to three.
    Tap(2);
    Tap(1);
    Seconds(0.25);
    Tap(2);
    Seconds(3);
    ASSERT_EQ(Colors(2), (std::vector<int>{1, 1, 1}));
    controller->OnUndoClick();
    EXPECT_EQ(Colors(0), (std::vector<int>{}));
    EXPECT_EQ(Colors(1), (std::vector<int>{1}));
    // Two layers stay: the original and the one from tube 0. A step recorded without the layer in
    // flight would bring back only one and lose a layer.
    EXPECT_EQ(Colors(2), (std::vector<int>{1, 1}));
    EXPECT_EQ(Switches().countMove, 1);
}

TEST_F(PlayerActions, TheExtraTubeTakesTheNextSlotAndLastsUntilTheNextLevel) {
    AddServices();
    SetMode(TapMode::Multi);
    Start();
    PlayDealt(0);  // five tubes
    ASSERT_EQ(controller->ListTubeActive().size(), 5u);
    controller->OnAddTubeClick();
    EXPECT_TRUE(Player().isAddOneTube);
    ASSERT_EQ(controller->ListTubeActive().size(), 6u);
    EXPECT_EQ(controller->ListTubeActive().back(), &TubeAt(5));
    EXPECT_TRUE(TubeAt(5).GetNode().ActiveSelf());
    EXPECT_EQ(TubeAt(5).liquidCount(), 0);
    EXPECT_EQ(TubeAt(5).Id(), 5);
    // The expected positions are computed for six tubes, so the five old tubes must move to the
    // new arrangement as well, not just the added one appear.
    const std::vector<int> rows = view::GetLineUpTube(6, false);
    for (int i = 0; i < 6; ++i) {
        const engine::Vec2 at = view::GamePlayGroup::ToAnchored(view::GetPosByLineCount(rows, i, 6, false));
        EXPECT_EQ(TubeAt(i).GetNode().transform.anchoredPosition, at) << i;
    }
    EXPECT_EQ(controller->LevelData().numberTube, 5) << "the level itself keeps its count";

    controller->OnRestartClick();
    EXPECT_EQ(controller->ListTubeActive().size(), 6u);
    EXPECT_EQ(TubeAt(5).liquidCount(), 0);

    // A win counts the level; going on starts the next one.
    controller->ShowGameOver(true);
    // The win itself clears the flag, before the next level is asked for; the tube's node is
    // checked only once that level has started.
    EXPECT_FALSE(Player().isAddOneTube);
    controller->OnClickNextGameOver();
    EXPECT_EQ(Player().level, 1);
    EXPECT_EQ(controller->ListTubeActive().size(), 5u);
    EXPECT_FALSE(TubeAt(5).GetNode().ActiveSelf());
}

// Each restart counts; the count reorders and renames the dealt level from
// the fourth level on, and a win sets it back to zero.
TEST_F(PlayerActions, RestartsCountAndVaryTheLevelUntilAWin) {
    Switches().isHavePseudoRandomTube = true;
    Switches().isHavePseudoRandomColor = true;
    SetMode(TapMode::Multi);
    Start();
    PlayDealt(5);
    // Generating level 5 again gives the same level the controller dealt, so it can serve as the
    // base for the expected variation.
    const LevelData dealt = puzzle::LevelGenerator::SimpleGenerateValidLevel(5, puzzle::GetNumLiquid(5), 4);
    ASSERT_EQ(controller->LevelData(), dealt);

    controller->OnRestartClick();
    EXPECT_EQ(controller->resetLevelTimes, 1);
    EXPECT_EQ(events->Count(EventList::GamePlay::INIT_LEVEL), 2);
    LevelData varied = dealt;
    // The restart count, 1 here, is an input of the variation, so the expected level must be built
    // with the count the controller holds after its first restart.
    puzzle::PseudoRandomLevel(varied, 5, 1, {false, false, 0, false, true, true});
    EXPECT_EQ(controller->LevelData(), varied);
    // Without this, the comparison above would also pass if the variation changed nothing.
    EXPECT_NE(varied, dealt);
    controller->OnRestartClick();
    EXPECT_EQ(controller->resetLevelTimes, 2);

    // One layer on top of three of the same colour fills a tube of four, so a single pour wins.
    Play(Level({{1}, {1, 1, 1}}));
    Pour(0, 1);
    EXPECT_TRUE(controller->LevelWon());
    EXPECT_EQ(controller->resetLevelTimes, 0);
}

TEST_F(PlayerActions, TheShuffleBoosterReordersOnlyAMixedTubeAndIsNoMove) {
    SetMode(TapMode::Multi);
    Start();
    Play(Level({{1, 2, 1, 2}, {3, 3, 3, 3}, {2}, {}}));
    std::vector<std::pair<bool, float>> reports;
    // The callback writes to reports by reference, so reports has to outlive the selection. An
    // empty list means the booster is still waiting for a tube.
    controller->SelectShuffleTube([&](bool shuffled, float seconds) { reports.emplace_back(shuffled, seconds); });
    EXPECT_EQ(controller->usedSkill, core::TypeBooster::Shuffle);
    const auto glows = [this](int i) { return TubeAt(i).tubeImage->glowTube->GetNode().ActiveSelf(); };
    EXPECT_TRUE(glows(0));
    EXPECT_FALSE(glows(1)) << "complete";
    EXPECT_FALSE(glows(2)) << "one colour";

    Tap(2);
    Seconds(0.3);
    EXPECT_FALSE(IsLifted(2)) << "taps pick a tube, they do not lift";
    EXPECT_TRUE(reports.empty());
    Tap(0);
    // The report comes with the tap itself and carries the duration; the booster is cleared only
    // after that time has run.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, float>>{{true, GameController::kShuffleSeconds}}));
    Seconds(GameController::kShuffleSeconds + 0.2);
    EXPECT_EQ(controller->usedSkill, core::TypeBooster::None);
    EXPECT_NE(Colors(0).back(), 2) << "a new bottom colour";
    // Sorting drops the order, so this shows that the shuffle moved the four layers without
    // adding, losing or recolouring one.
    std::vector<int> sorted = Colors(0);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_FALSE(glows(0));
    EXPECT_TRUE(controller->Board().Log().empty());
    EXPECT_EQ(Switches().countMove, 0);

    // With nothing to shuffle the booster hears so and taps pour again.
    Play(Level({{3, 3, 3, 3}, {2}, {}}));
    // No tube is mixed here, so the callback is called with false and zero seconds inside this
    // call, before any tap.
    controller->SelectShuffleTube([&](bool shuffled, float seconds) { reports.emplace_back(shuffled, seconds); });
    EXPECT_EQ(reports.back(), (std::pair<bool, float>{false, 0}));
    EXPECT_EQ(controller->usedSkill, core::TypeBooster::None);
}

}  // namespace
}  // namespace game::play::testing
