// The services in the shipped game scene: the one-second tick, ads and
// analytics as a played session meets them.
#include <gtest/gtest.h>

#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::Launch;

int Ticks(const Launch& game) { return game.State()["services"]["oneSecTicks"].get<int>(); }

// The lives countdowns run on this tick: it must follow real seconds, not
// frames or game time, from the start of the run.
TEST(OneSecondTick, ComesOncePerRealSecondOnTheBusWhateverTheTimeScale) {
    engine::testing::TempDir dir;
    Launch game(dir.Path());
    // The launch stepped two frames; the first tick is one second after the
    // first frame.
    game.Step(57);
    EXPECT_EQ(Ticks(game), 0);
    game.Step(2);
    EXPECT_EQ(Ticks(game), 1);
    game.StepSeconds(4);
    EXPECT_EQ(Ticks(game), 5);
    // A slowed or stopped game (a pour at a slow scale, a paused level)
    // leaves the tick alone.
    game.Clock().SetTimeScale(0);
    game.StepSeconds(10);
    EXPECT_EQ(Ticks(game), 15);
    game.Clock().SetTimeScale(1);
    game.Screen().StartGame();
    game.StepSeconds(5);
    EXPECT_EQ(Ticks(game), 20);
}

}  // namespace
