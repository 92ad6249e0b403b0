// The services in the shipped game scene: the one-second tick, ads and
// analytics as a played session meets them.
#include <gtest/gtest.h>

#include "engine/input/widgets.h"
#include "services/config/services_config.h"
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

namespace {

// Ads on, quick: the network starts at once and fills every load after
// half a second.
void QuickAds(services::ServicesConfig& config) {
    config.IsNoAds = false;
    config.houseAds.initDelaySeconds = 0;
    config.houseAds.loadDelaySeconds = 0.5;
    config.houseAds.fillRate = 1;
}

// Taps a button of the scene by its node name; false when it is not shown.
bool Tap(Launch& game, const std::string& name) {
    engine::Node* node = game.Scene().Root().FindDeep(name, false);
    if (!node || !node->ActiveInHierarchy()) return false;
    auto* button = node->GetComponent<engine::Button>();
    if (!button) return false;
    button->Click();
    return true;
}

nlohmann::json Ads(const Launch& game) { return game.State()["services"]; }

TEST(HouseAds, ARewardedAdHoldsTheGameAndPaysOnlyWhenWatchedToTheEnd) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), {}, nullptr, QuickAds);
    // Past the tutorial, which holds the extra tube back.
    game.Record().level = 4;
    game.Screen().StartGame();
    game.StepSeconds(1);
    EXPECT_TRUE(Ads(game)["bannerShown"]) << "the banner shows once a level starts";
    const std::size_t tubes = game.Tubes().size();

    // Closed early: the close button is there after two seconds, the ad
    // pays nothing.
    ASSERT_TRUE(Tap(game, "AdsOneTubeBtn"));
    game.Step(2);
    ASSERT_EQ(Ads(game)["adShowing"], "reward");
    const double gameTime = game.Clock().GameTime();
    EXPECT_FALSE(Tap(game, "BtnCloseAd")) << "no close button before its delay";
    game.StepSeconds(2.5);
    EXPECT_EQ(game.Clock().GameTime(), gameTime) << "the game holds still behind the ad";
    EXPECT_TRUE(Tap(game, "BtnCloseAd"));
    game.Step(2);
    EXPECT_TRUE(Ads(game)["adShowing"].is_null());
    EXPECT_GT(game.Clock().GameTime(), gameTime) << "and runs again after it";
    EXPECT_EQ(game.Tubes().size(), tubes);
    EXPECT_LT(Ads(game)["lastFullAdsTime"].get<double>(), 0) << "an unpaid ad does not restart the interstitial gap";

    // Watched to the end: the extra tube.
    game.StepSeconds(3.5);  // the three-second routine loads the next one
    ASSERT_TRUE(Tap(game, "AdsOneTubeBtn"));
    game.StepSeconds(5.2);
    EXPECT_TRUE(Tap(game, "BtnCloseAd"));
    game.StepSeconds(1);
    EXPECT_EQ(game.Tubes().size(), tubes + 1);
    EXPECT_GT(Ads(game)["lastFullAdsTime"].get<double>(), 0);
}

TEST(HouseAds, WithoutAFilledAdTheRewardedButtonPaysNothingAndTheGameGoesOn) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), {}, nullptr, [](services::ServicesConfig& config) {
        QuickAds(config);
        config.houseAds.fillRate = 0;
    });
    game.Record().level = 4;
    game.Screen().StartGame();
    game.StepSeconds(4);
    const std::size_t tubes = game.Tubes().size();
    ASSERT_TRUE(Tap(game, "AdsOneTubeBtn"));
    game.StepSeconds(1);
    EXPECT_TRUE(Ads(game)["adShowing"].is_null());
    EXPECT_EQ(game.Tubes().size(), tubes);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
}

}  // namespace
