#include <optional>

#include <gtest/gtest.h>

#include "tests/game/play/play_fixture.h"

namespace game::play::testing {
namespace {

class Hints : public PlayFixture {
protected:
    // Steps until the hint has run to its end; false if it never does.
    bool RunHint(const std::function<void()>& eachFrame = {}) {
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (!controller->IsHintRunning()) return true;
            FrameAfterSolver();
            if (eachFrame) eachFrame();
        }
        return false;
    }
    void UseHintSkills() {
        Switches().isHaveHintUseImmediately = true;
        Player().AddHintSkill(core::HintSkillType::Hint, 1);
    }
    int HintStock() { return Player().GetHintSkillData(core::HintSkillType::Hint)->amount; }
};

// The level dealt first has an eight-move solution; a hint plays its first
// five through the tap handler while the click blocker stays up.
TEST_F(Hints, AHintReplaysAtMostFiveMovesBehindTheBlocker) {
    SetMode(TapMode::Multi);
    Start();
    PlayDealt(0);
    ASSERT_EQ(Position(), (std::vector<std::vector<int>>{{2, 1, 0, 1}, {0, 2, 0, 0}, {1, 1, 2, 2}, {}, {}}));
    controller->OnHintClick();
    EXPECT_TRUE(screen.BlockerUp());
    bool replaying = false;
    int framesDown = 0;
    ASSERT_TRUE(RunHint([&] {
        replaying = replaying || Switches().countMove > 0;
        if (replaying && controller->IsHintRunning() && !screen.BlockerUp()) ++framesDown;
    }));
    EXPECT_EQ(framesDown, 0);
    EXPECT_FALSE(screen.BlockerUp());
    EXPECT_EQ(Switches().countMove, 5);
    EXPECT_EQ(Position(), (std::vector<std::vector<int>>{{1}, {0, 0, 0, 0}, {1, 1, 2, 2}, {2, 2}, {1}}));
    EXPECT_FALSE(controller->LevelWon());
}

// Nothing to solve: the paid hint comes back, and the player is offered
// the extra tube, or a restart once the extra tube is in play.
class HintWithoutSolution : public Hints, public ::testing::WithParamInterface<bool> {};

TEST_P(HintWithoutSolution, OffersTheExtraTubeOrARestart) {
    const bool extraTubeInUse = GetParam();
    UseHintSkills();
    pressPopupUse = false;
    SetMode(TapMode::Multi);
    Start();
    Play(Level({{1, 2, 1, 2}, {2, 1, 2, 1}}));
    Player().isAddOneTube = extraTubeInUse;
    controller->OnHintClick();
    EXPECT_EQ(HintStock(), 0);
    ASSERT_TRUE(RunHint());
    EXPECT_EQ(HintStock(), 1) << "given back";
    ASSERT_EQ(screen.hintPopups.size(), 1u);
    const auto expected = extraTubeInUse
                              ? std::tuple{core::HintSkillType::Restart, HintBtnType::Use, std::string("offer restart")}
                              : std::tuple{core::HintSkillType::AddTube, HintBtnType::Buy, std::string("offer tube")};
    EXPECT_EQ(screen.hintPopups.front(), expected);
    EXPECT_FALSE(screen.BlockerUp());
    EXPECT_EQ(Switches().countMove, 0);
}

INSTANTIATE_TEST_SUITE_P(ExtraTube, HintWithoutSolution, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "InUse" : "NotInUse"; });

// No tube is full, but every colour fills one: solved as the tubes are
// played, with the play field's capacity and not the fullest tube's count.
TEST_F(Hints, APositionWithNoFullTubeIsSolvedForThePlayFieldsCapacity) {
    SetMode(TapMode::Multi);
    Start();
    Play(Level({{1, 1, 2}, {2, 2, 1}, {1}, {2}, {}}));
    std::optional<HintResult> result;
    bool replayed = false;
    controller->Hint([&](HintResult r) { result = r; }, [&] { replayed = true; });
    ASSERT_TRUE(RunHint());
    EXPECT_EQ(result, HintResult::HaveResult);
    EXPECT_TRUE(replayed);
    EXPECT_GT(Switches().countMove, 0);
    EXPECT_EQ(controller->LevelWon(), Solver().BestSolveSteps() <= GameController::kHintMaxMoves);
}

// A water ball carries one layer, so a solution's two-layer moves take two
// tap pairs each; the five-move limit still counts moves.
TEST_F(Hints, TheWaterBallReplayTapsOnePairPerLayer) {
    SetMode(TapMode::WaterBall);
    Start();
    Play(Level({{1, 1, 2, 2}, {2, 2, 1, 1}, {}, {}}));
    controller->OnHintClick();
    ASSERT_TRUE(RunHint());
    const std::vector<puzzle::Solve::Move> moves = Solver().BestSolve();
    ASSERT_LE(moves.size(), static_cast<std::size_t>(GameController::kHintMaxMoves));
    int layers = 0;
    for (const puzzle::Solve::Move& move : moves) layers += move.countBallMove;
    ASSERT_GT(layers, GameController::kHintMaxMoves) << "the case needs more pairs than moves allowed";
    EXPECT_TRUE(controller->LevelWon());
    EXPECT_EQ(Switches().countMove, layers);
}

TEST_F(Hints, ThePositionAfterAPaidHintIsWhereARestartBegins) {
    UseHintSkills();
    Switches().isHaveResetLevelHint = true;
    SetMode(TapMode::Multi);
    Start();
    PlayDealt(0);
    controller->OnHintClick();
    ASSERT_TRUE(RunHint());
    const auto reached = Position();
    EXPECT_EQ(Player().lastLevelHint, 1);
    ASSERT_TRUE(Player().lastLevelHintData);
    EXPECT_EQ(Player().lastLevelHintData->numberTube, 5);

    controller->OnRestartClick();
    EXPECT_EQ(Switches().countMove, 0);
    EXPECT_EQ(Position(), reached);
}

}  // namespace
}  // namespace game::play::testing
