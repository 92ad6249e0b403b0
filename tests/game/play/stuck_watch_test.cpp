// The stuck check's hand-off: run on its worker after a settled pour, its
// answer shown through the screens' hooks, with the pour rule of the tap
// mode in play.
#include <gtest/gtest.h>

#include <thread>

#include "tests/game/play/play_fixture.h"

namespace game::play::testing {
namespace {

class StuckWatchTest : public PlayFixture {
protected:
    void StartIn(TapMode mode, const LevelData& level) {
        SetMode(mode);
        controller->hooks.hud.showStuck = [this](const std::string& text, bool, bool) { shown.push_back(text); };
        controller->hooks.hud.hideStuck = [this] { ++hidden; };
        Start();
        Play(level);
    }
    // Two taps, the pour to its end, and the check after it to its answer.
    void Pour(int from, int to) {
        Tap(from);
        Seconds(0.5);
        Tap(to);
        Seconds(5);
        while (controller->Stuck().IsChecking()) {
            std::this_thread::yield();
            Frames(1);
        }
        Frames(2);
    }

    std::vector<std::string> shown;
    int hidden = 0;
};

class StuckInEveryMode : public StuckWatchTest, public ::testing::WithParamInterface<TapMode> {};

TEST_P(StuckInEveryMode, ADeadEndIsToldAfterThePourThatMadeItAndUndoHidesIt) {
    StartIn(GetParam(), Level({{1, 0}, {3, 0, 1}, {1, 0, 2, 0}, {3, 2, 3}, {3, 2, 1, 2}}));
    Pour(2, 0);
    EXPECT_TRUE(shown.empty()) << "a pour still leads somewhere new";
    Pour(3, 1);
    EXPECT_EQ(shown, std::vector<std::string>{StuckWatch::kNoPour});
    controller->Undo();
    Frames(1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(controller->Stuck().IsBannerShown());
}

INSTANTIATE_TEST_SUITE_P(Modes, StuckInEveryMode,
                         ::testing::Values(TapMode::Single, TapMode::Multi, TapMode::WaterBall),
                         [](const auto& p) { return std::string(Name(p.param)); });

// After 1 > 0 completes tube 0, its only pour left is onto tube 4: where
// completed tubes are sealed (multi-pour taps) that pour is not there.
TEST_F(StuckWatchTest, ASealedTubesPourDoesNotCountAsAWayForward) {
    const LevelData level = Level({{0, 0, 0}, {0, 1}, {2, 1, 2, 1}, {2, 2, 1, 1}, {0, 2}});
    for (const bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "sealed" : "not sealed");
        Switches().isHaveSealCompletedTube = sealed;
        if (sealed) {
            Play(level);
        } else {
            StartIn(TapMode::Multi, level);
        }
        shown.clear();
        Pour(1, 0);
        EXPECT_EQ(shown.size(), sealed ? 1u : 0u);
    }
}

}  // namespace
}  // namespace game::play::testing
