#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "tests/game/play/play_fixture.h"

namespace game::play::testing {
namespace {

class TapModes : public PlayFixture {
protected:
    void StartIn(TapMode mode, const LevelData& level, int levelIndex = 5) {
        SetMode(mode);
        Start();
        Play(level, levelIndex);
    }
    double TimeScale() { return f.scene.Tweens().TimeScale(); }
};

class EveryTapMode : public TapModes, public ::testing::WithParamInterface<TapMode> {};

TEST_P(EveryTapMode, ATapOnAnEmptyTubeWithNothingLiftedDoesNothing) {
    StartIn(GetParam(), Level({{1, 2}, {2, 1}, {}}));
    Tap(2);
    Seconds(1);
    EXPECT_EQ(controller->TubeOut(), nullptr);
    EXPECT_FALSE(controller->IsLockClick());
    EXPECT_FALSE(IsLifted(2));
    EXPECT_EQ(controller->WaterBall(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryTapMode, ::testing::Values(TapMode::Single, TapMode::Multi, TapMode::WaterBall),
                         [](const auto& p) { return std::string(Name(p.param)); });

// A third tube tapped while the only pour runs: ignored, unless taps may
// speed the pour up, which also lifts that tube at once.
class SinglePourThirdTap : public TapModes, public ::testing::WithParamInterface<bool> {};

TEST_P(SinglePourThirdTap, IsTakenOnlyWithDynamicPourSpeed) {
    const bool dynamic = GetParam();
    Switches().isHaveDynamicPourSpeed = dynamic;
    StartIn(TapMode::Single, Level({{1, 2}, {1}, {2}, {}}));
    Tap(0);
    Seconds(0.3);
    Tap(1);
    Seconds(0.2);
    ASSERT_TRUE(controller->IsLockClick()) << "the pour runs";
    Tap(2);
    Seconds(0.3);
    EXPECT_EQ(IsLifted(2), dynamic);
    EXPECT_EQ(controller->TubeOut(), dynamic ? &TubeAt(2) : nullptr);
    EXPECT_DOUBLE_EQ(TimeScale(), dynamic ? Switches().tweenScaleDynamicPouring : 1.0);
    Seconds(kFlight + kPerLayer + kBack);
    EXPECT_EQ(Colors(1), (std::vector<int>{1, 1}));
    EXPECT_EQ(Switches().countMove, 1);
    EXPECT_FALSE(controller->IsLockClick());
    EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Speed, SinglePourThirdTap, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Dynamic" : "Plain"; });

// Both pourers carry the target's colour: the target takes both at once,
// each pour counts when it starts, and the level is judged after the last.
TEST_F(TapModes, MultiPourRunsTwoPoursIntoOneTargetAndJudgesAfterTheLast) {
    StartIn(TapMode::Multi, Level({{1}, {1, 1}, {1}, {2, 2, 2, 2}}));
    Tap(0);
    Seconds(0.25);
    Tap(2);
    EXPECT_EQ(Switches().countMove, 1);
    Tap(1);
    Seconds(0.25);
    Tap(2);
    EXPECT_EQ(Switches().countMove, 2);
    EXPECT_EQ(controller->ListTubePouring().size(), 2u);
    EXPECT_EQ(controller->ListTubeIn(), (std::vector<view::Tube*>{&TubeAt(2)}));

    Seconds(kFlight + kPerLayer + kBack + 0.05);  // the first pour is back
    EXPECT_EQ(controller->ListTubePouring(), (std::vector<view::Tube*>{&TubeAt(1)}));
    EXPECT_EQ(events->Count(EventList::GamePlay::GAME_OVER), 0);
    EXPECT_TRUE(controller->IsLockClick());

    Seconds(1.5);
    EXPECT_EQ(Colors(2), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(controller->isPouringAllDone());
    EXPECT_EQ(events->Count(EventList::GamePlay::GAME_OVER), 1);
    EXPECT_TRUE(controller->LevelWon());
    EXPECT_EQ(controller->stateGame, core::StateGame::GameOver);
    EXPECT_EQ(screen.endScreens, (std::vector<std::pair<EndScreen, bool>>{{EndScreen::LevelGift, true}}));
    EXPECT_EQ(events->Count(EventList::Leaderboard::PUSH_PLAYER_DATA), 1);
    EXPECT_FALSE(controller->IsLockClick());
}

TEST_F(TapModes, MoveModeWithNoMovesLeftKeepsTheTubeLiftedAndPoursNothing) {
    controller->modeGame = core::ModeGame::Move;
    StartIn(TapMode::Multi, Level({{1, 2}, {1}, {2}, {}}));
    Switches().countMove = Switches().levelMove;
    Tap(0);
    Seconds(0.3);
    Tap(1);
    Seconds(kFlight + kPerLayer + kBack + 0.2);
    EXPECT_EQ(controller->TubeOut(), &TubeAt(0));
    EXPECT_TRUE(IsLifted(0));
    EXPECT_EQ(Colors(1), (std::vector<int>{1}));
    EXPECT_EQ(Switches().countMove, Switches().levelMove);
    EXPECT_TRUE(controller->Board().Log().empty());
    EXPECT_FALSE(controller->IsLockClick()) << "the buttons still answer";
}

// After two refused pours the next lift dims the tubes that cannot take
// the lifted colour; an accepted pour brings them back.
TEST_F(TapModes, TwoRefusedPoursDimTheTubesThatCannotTakeTheColour) {
    StartIn(TapMode::Single, Level({{1, 2}, {2, 1}, {3, 3, 3, 3}, {}}));
    const auto refuse = [this](int target) {
        Tap(0);
        Seconds(0.3);
        Tap(target);
        Seconds(0.3);
    };
    refuse(1);
    refuse(2);
    EXPECT_EQ(screen.invalidMoves, (std::vector<std::string>{"Wrong Color", "Tube Is Full"}));
    EXPECT_EQ(controller->NumWrongMove(), 2);
    EXPECT_FALSE(IsLifted(0));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(IsDimmed(i)) << i;

    Tap(0);
    Seconds(0.3);
    EXPECT_TRUE(IsDimmed(1));
    EXPECT_TRUE(IsDimmed(2));
    EXPECT_FALSE(IsDimmed(0)) << "the lifted tube";
    EXPECT_FALSE(IsDimmed(3)) << "an empty tube takes any colour";

    Tap(3);
    EXPECT_EQ(controller->NumWrongMove(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(IsDimmed(i)) << i;
    Seconds(kFlight + kPerLayer + kBack + 0.1);
    EXPECT_EQ(Colors(3), (std::vector<int>{1}));
}

// From level 20 on a refused pour shows no banner and dims nothing; in
// single-pour mode the tapped tube is lifted in place of the first.
TEST_F(TapModes, FromLevelTwentyARefusedPourLiftsTheTappedTubeWithoutHelp) {
    Player().level = 19;
    StartIn(TapMode::Single, Level({{1, 2}, {2, 1}, {3, 3, 3, 3}, {}}), 19);
    EXPECT_FALSE(Switches().isHaveInvalidMove);
    Tap(0);
    Seconds(0.3);
    Tap(1);
    Seconds(0.3);
    EXPECT_EQ(controller->TubeOut(), &TubeAt(1));
    EXPECT_TRUE(IsLifted(1));
    EXPECT_FALSE(IsLifted(0));
    Tap(2);  // top colour 2 onto a full tube: refused again
    Seconds(0.3);
    EXPECT_EQ(controller->TubeOut(), &TubeAt(2));
    EXPECT_FALSE(IsLifted(1));
    EXPECT_TRUE(screen.invalidMoves.empty());
    EXPECT_EQ(controller->NumWrongMove(), 2);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(IsDimmed(i)) << i;
}

// A ball holds one layer: it drops into a tube that takes its colour, and
// a refused drop sends it home and lifts the tapped tube's top layer.
TEST_F(TapModes, WaterBallMovesOneLayerPerDrop) {
    StartIn(TapMode::WaterBall, Level({{1, 1, 2}, {2, 2}, {}}));
    Tap(0);
    Seconds(0.3);
    ASSERT_NE(controller->WaterBall(), nullptr);
    Tap(1);  // colour 1 onto colour 2
    Seconds(0.4);
    EXPECT_EQ(controller->TubeOut(), &TubeAt(1));
    EXPECT_EQ(Colors(0), (std::vector<int>{1, 1, 2})) << "the ball went home";
    Tap(2);
    Seconds(0.5);
    EXPECT_EQ(Colors(1), (std::vector<int>{2}));
    EXPECT_EQ(Colors(2), (std::vector<int>{2}));
    EXPECT_EQ(Switches().countMove, 1);
    EXPECT_EQ(controller->Board().Log().size(), 1u);
    EXPECT_FALSE(controller->IsLockClick());
    EXPECT_EQ(controller->WaterBall(), nullptr);
}

// The first tutorial level leads the finger: only tube 0 answers first,
// then only tube 1, whose pour ends the tutorial's hints.
TEST_F(TapModes, TheFirstTutorialLevelTakesItsTwoTapsInOrder) {
    Switches().isHaveTutorial = true;
    Config().listLevelTutorial.data = {Level({{1, 1}, {1, 1}, {2, 2, 2, 2}})};
    SetMode(TapMode::Multi);
    Start();
    PlayDealt(0);
    ASSERT_TRUE(controller->IsTutorial());
    EXPECT_EQ(controller->TutIndex(), 1);
    Tap(1);
    Seconds(0.3);
    EXPECT_EQ(controller->TubeOut(), nullptr) << "tube 1 waits for its turn";
    Tap(0);
    Seconds(0.3);
    EXPECT_EQ(controller->TutIndex(), 2);
    EXPECT_EQ(controller->TubeOut(), &TubeAt(0));
    EXPECT_FALSE(TubeAt(0).tubeBtn->interactable);
    EXPECT_TRUE(TubeAt(1).tubeBtn->interactable);
    Tap(1);
    Seconds(kFlight + 2 * kPerLayer + kBack + 0.1);
    EXPECT_EQ(Colors(1), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(controller->LevelWon());
}

// A level started while a pour runs (the developer menu's level jump) is
// not touched by that pour's report, cut short by the new set-up.
TEST_F(TapModes, APourCutShortByANewLevelDoesNotReachIt) {
    StartIn(TapMode::Single, Level({{1, 2}, {1}, {2}, {}}));
    Tap(0);
    Seconds(0.3);
    Tap(1);
    Seconds(0.5);
    ASSERT_TRUE(controller->IsLockClick());
    Play(Level({{1}, {2}, {1, 1, 1}, {2, 2, 2}}));
    EXPECT_FALSE(controller->IsLockClick());
    EXPECT_EQ(Switches().countMove, 0);
    Seconds(3);
    EXPECT_EQ(Switches().countMove, 0);
    EXPECT_EQ(events->Count(EventList::GamePlay::GAME_OVER), 0);
    EXPECT_EQ(Position(), (std::vector<std::vector<int>>{{1}, {2}, {1, 1, 1}, {2, 2, 2}}));
    Tap(0);
    Seconds(0.3);
    EXPECT_EQ(controller->TubeOut(), &TubeAt(0)) << "the new level answers taps";
}

}  // namespace
}  // namespace game::play::testing
