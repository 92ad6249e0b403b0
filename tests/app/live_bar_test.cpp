// The live-bar mode (switch isHaveLive) through the shipped scene: the level
// preview, the restart that costs a life, the refill, the once-a-second tick
// and the life a quit during a level costs.
#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/record/live_data.h"
#include "tests/app/game_launch.h"
#include "tests/engine/temp_dir.h"

namespace {

using fizzwell::testing::DeviceClock;
using fizzwell::testing::Launch;

// Every launch here uses this same switch set, so a second launch on a directory left by a first
// one reads its record back in the same mode.
const Launch::Switches kLiveBar = [](game::core::Tarn::Game& g) {
    g.isHaveLive = true;
    g.isWaterBall = false;
};

// Hands out a reference into the running game's record, so a test that writes through it changes
// the stock the game itself ticks and shows.
game::core::LiveData& Live(Launch& game) { return *game.Record().liveData; }
std::string BarCountdown(Launch& game) {
    return game.Node("LiveBar")->Find("TxtCountdown")->GetComponent<engine::Text>()->text;
}

// The level started through its preview.
void StartThroughThePreview(Launch& game) {
    // The ASSERT checks below return only from this helper. The calling test goes on, with the
    // failure recorded.
    game.Screen().StartGame();
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupLevelPreview"));
    ASSERT_TRUE(game.Press("BtnStart"));
    game.Step(40);
}

class LiveBar : public ::testing::Test {
protected:
    // Both members outlive the Launch objects local to a test body. That matters for the clock,
    // which is passed to them by address.
    engine::testing::TempDir dir;
    DeviceClock device;
};

TEST_F(LiveBar, TheLevelPreviewCommitsALifeAndTheBarShowsAFullStock) {
    Launch game(dir.Path(), kLiveBar, &device);
    StartThroughThePreview(game);
    EXPECT_FALSE(game.PopupShows("PopupLevelPreview"));
    EXPECT_TRUE(Live(game).isIngame);
    ASSERT_NE(game.Node("LiveBar"), nullptr);
    EXPECT_EQ(BarCountdown(game), "FULL");
}

TEST_F(LiveBar, ARestartCostsALifeAndTheTickGivesItBackAfterItsPeriod) {
    Launch game(dir.Path(), kLiveBar, &device);
    StartThroughThePreview(game);
    ASSERT_TRUE(game.Press("ReplayBtn"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupLive"));
    ASSERT_TRUE(game.Press("BtnRestart"));
    game.Step(40);
    const int max = game::core::LiveData::LiveConfig().maxLive;
    EXPECT_EQ(Live(game).liveAmount, max - 1);
    // A second and a half is longer than the once-a-second tick's interval, so at least one tick
    // runs before the bar is read.
    game.StepSeconds(1.5);
    EXPECT_NE(BarCountdown(game), "FULL") << "the bar counts down to the next life";
    // Only the clock jumps here, by one whole period. The life comes back in the steps that
    // follow, when a tick sees the new time.
    device.Advance(game::core::LiveData::LiveConfig().countdownTime);
    game.StepSeconds(1.5);
    EXPECT_EQ(Live(game).liveAmount, max);
}

TEST_F(LiveBar, AtZeroLivesARestartIsRefusedAndTheRefillOpens) {
    Launch game(dir.Path(), kLiveBar, &device);
    StartThroughThePreview(game);
    // Every life spent: the refill countdown has a full period to go.
    Live(game).liveAmount = 0;
    // The order matters: the stock is emptied first, then the countdown is set for that empty
    // stock.
    Live(game).SetTimeDone();
    game.Record().money = 1000;
    // Kept from before the popup opens, so the last check can show that buying a refill leaves the
    // player on the same level.
    const int level = game.Record().level;
    Live(game).UseLife();
    EXPECT_EQ(Live(game).liveAmount, 0) << "never below zero";
    ASSERT_TRUE(game.Press("ReplayBtn"));
    game.Step(40);
    ASSERT_TRUE(game.PopupShows("PopupLive"));
    EXPECT_EQ(game.Node("BtnRestart"), nullptr) << "no restart without a life";
    EXPECT_EQ(game.Text<engine::Text>("TxtBuyLiveTitle").text, "OUT OF LIVES!");
    ASSERT_TRUE(game.Press("BtnBuy"));
    game.Step(40);
    EXPECT_EQ(Live(game).liveAmount, game::core::LiveData::LiveConfig().maxLive);
    EXPECT_EQ(game.Record().money, 1000 - game::core::LiveData::LiveConfig().goldRefill);
    EXPECT_NE(game.Node("FullLiveGroup"), nullptr);
    EXPECT_EQ(game.Record().level, level);
}

TEST_F(LiveBar, LeavingTheGameDuringALevelCostsALife) {
    {
        // The inner block destroys this launch before the second one opens the same directory, so
        // the two never run on one record together.
        Launch first(dir.Path(), kLiveBar, &device);
        StartThroughThePreview(first);
        first.Quit();
    }
    Launch second(dir.Path(), kLiveBar, &device);
    EXPECT_EQ(Live(second).liveAmount, game::core::LiveData::LiveConfig().maxLive - 1);
    EXPECT_FALSE(Live(second).isIngame);
}

// An infinite period (the developer menu's switch): the bar shows the
// infinity mark, restarts cost nothing, and the tick ends it on time with a
// full bar.
TEST_F(LiveBar, AnInfinitePeriodCostsNothingAndEndsOnTheDeviceClock) {
    Launch game(dir.Path(), kLiveBar, &device);
    StartThroughThePreview(game);
    // The stock is lowered first so that the full reading below has to come from the infinite
    // period and not from the fresh record.
    Live(game).liveAmount = 3;
    Live(game).SetInfinite(true);
    game.Step(2);
    EXPECT_NE(game.Node("LiveBar")->Find("InfiniteIcon"), nullptr);
    EXPECT_TRUE(game.Node("LiveBar")->Find("InfiniteIcon")->ActiveSelf());
    const int full = game::core::LiveData::LiveConfig().maxLive;
    EXPECT_EQ(Live(game).liveAmount, full);
    Live(game).UseLife();
    EXPECT_EQ(Live(game).liveAmount, full) << "nothing is taken";
    device.Advance(game::core::LiveData::LiveConfig().countdownInfiniteTime);
    game.StepSeconds(1.5);
    EXPECT_FALSE(Live(game).isInfinite);
    // Find still returns the icon when it is switched off, so the check asks for its active state
    // and not for its absence.
    EXPECT_FALSE(game.Node("LiveBar")->Find("InfiniteIcon")->ActiveSelf());
    EXPECT_EQ(BarCountdown(game), "FULL");
}

}  // namespace
