// The tutorial levels as a new player meets them: the hand shows which tube
// to tap, and taps that follow it win the level.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/scene_renderer.h"
#include "meta/end_level/group_game_over.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;
using fizzwell::testing::Stacks;

class Tutorial : public ::testing::Test {
protected:
    engine::testing::TempDir dir;
    Launch game{dir.Path()};
    engine::InputSystem input{game.Scene().Root()};
    engine::CanvasFit fit = engine::CanvasFit::Compute(540, 960);

    void SetUp() override { input.SetFit(fit); }

    // Where a node's centre shows, in canvas units.
    engine::Vec2 OnCanvas(const engine::Node& node) const {
        const engine::Rect r = node.LocalRect();
        return fit.ToCanvas(engine::ScreenMatrix(node, fit).Apply({r.x + r.w / 2, r.y + r.h / 2}));
    }
    engine::Node* Hand() { return game.Scene().Root().FindDeep("TutHand", false); }

    // The index of the tube standing over the hand, or -1.
    int TubeUnderHand() {
        engine::Node* hand = Hand();
        if (!hand || !hand->ActiveInHierarchy()) return -1;
        const float x = OnCanvas(*hand).x;
        const auto& tubes = game.Controller().ListTubeActive();
        for (std::size_t i = 0; i < tubes.size(); ++i) {
            const engine::Node& tube = tubes[i]->GetNode();
            const engine::Rect r = tube.LocalRect();
            const engine::Affine m = engine::ScreenMatrix(tube, fit);
            const float left = fit.ToCanvas(m.Apply({r.x, r.y})).x, right = fit.ToCanvas(m.Apply({r.x + r.w, r.y})).x;
            if (x >= std::min(left, right) && x <= std::max(left, right)) return static_cast<int>(i);
        }
        return -1;
    }
    // A player's tap on a tube, through its button.
    void TapTube(int index) {
        input.Tap(OnCanvas(game.Controller().ListTubeActive()[static_cast<std::size_t>(index)]->GetNode()));
        game.StepSeconds(0.2);
        game.Settle();
    }
    // Pours by taps until the level is won, with the solver's moves.
    void FinishBySolving() {
        for (const auto& move : fizzwell::testing::Solve(game)) {
            const int pairs = move.countBallMove;  // the shipped tap mode moves one layer a pair
            for (int p = 0; p < pairs; ++p) {
                TapTube(move.x);
                TapTube(move.y);
            }
        }
    }
};

TEST_F(Tutorial, TheFirstLevelIsWonByFollowingTheHand) {
    game.Screen().StartGame();
    game.Step(5);
    ASSERT_TRUE(game.Controller().IsTutorial());
    // Taps away from the hand do nothing.
    TapTube(2);
    EXPECT_EQ(game.Controller().TubeOut(), nullptr);
    const Stacks start = game.Tubes();

    ASSERT_EQ(TubeUnderHand(), 0);
    TapTube(0);
    ASSERT_EQ(TubeUnderHand(), 1) << "the hand moves on to where the layer goes";
    TapTube(1);
    game.StepSeconds(1);
    EXPECT_NE(game.Tubes(), start) << "the guided pour was made";
    EXPECT_EQ(TubeUnderHand(), -1) << "the hand has gone";
    EXPECT_EQ(game.Controller().Board().Log().size(), 1u);

    // The rest is the player's, every tube answering again.
    FinishBySolving();
    game.StepSeconds(1);
    EXPECT_TRUE(game.Controller().LevelWon());
}

TEST_F(Tutorial, TheLaterTutorialLevelsAreWonByTaps) {
    game.Record().level = 1;
    game.Screen().StartGame();
    for (int level = 1; level <= 2; ++level) {
        game.Step(5);
        ASSERT_EQ(game.Record().level, level);
        ASSERT_TRUE(game.Controller().IsTutorial()) << level;
        EXPECT_EQ(TubeUnderHand(), -1) << "only the colour rule's text shows";
        FinishBySolving();
        game.StepSeconds(1);
        ASSERT_TRUE(game.Controller().LevelWon()) << level;
        game.Step(60);
        auto* screen = game.Find<meta::GroupGameOver>();
        ASSERT_TRUE(screen && screen->IsShown());
        screen->buttonNext->Click();
        game.StepSeconds(2);
    }
}

}  // namespace
