// The services in the shipped game scene: the one-second tick, ads and
// analytics as a played session meets them.
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/input/widgets.h"
#include "services/analytics/analytics_summary.h"
#include "services/config/services_config.h"
#include "tests/app/game_launch.h"
#include "tests/services/online/loopback_server.h"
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

// Escape while an ad covers the level goes to the ad alone: nothing before
// its close button shows, then it closes the ad; the level is not paused.
TEST(HouseAds, EscapeReachesTheAdAndNotTheLevelBehindIt) {
    engine::testing::TempDir dir;
    Launch game(dir.Path(), {}, nullptr, QuickAds);
    game.Record().level = 4;
    game.Screen().StartGame();
    game.StepSeconds(1);
    ASSERT_TRUE(Tap(game, "AdsOneTubeBtn"));
    game.Step(2);
    ASSERT_EQ(Ads(game)["adShowing"], "reward");
    game.Key("escape");
    game.Step(30);
    EXPECT_EQ(Ads(game)["adShowing"], "reward") << "no close button yet";
    game.StepSeconds(2.5);
    game.Key("escape");
    game.Step(30);
    EXPECT_TRUE(Ads(game)["adShowing"].is_null());
    EXPECT_TRUE(game.ActivePopups().empty()) << "the pause popup stays closed";
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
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

namespace {

// Wins the level in play through the controller's taps, then waits for the
// end screen.
void WinLevel(Launch& game) {
    fizzwell::testing::PlayByTaps(game, fizzwell::testing::Solve(game));
    game.StepSeconds(1.5);
}

// Watches the full-screen ad showing now to its end and closes it.
void WatchAd(Launch& game, double seconds) {
    game.StepSeconds(seconds + 0.2);
    ASSERT_TRUE(Tap(game, "BtnCloseAd"));
    game.Step(3);
}

TEST(PlayedSession, FiveLevelsShowPacedInterstitialsRewardedAdsAndLeaveAnAnalyticsLog) {
    engine::testing::TempDir dir;
    Launch game(
        dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; }, nullptr, QuickAds);
    const float delay = game::core::Pool::Get<game::core::Tarn::Game>().DelayInterstitial();
    game.Screen().StartGame();
    std::vector<int> interstitialAfter;
    std::vector<double> interstitialAt;
    int rewarded = 0;
    for (int level = 1; level <= 5; ++level) {
        game.StepSeconds(1);
        ASSERT_EQ(game.Controller().stateGame, game::core::StateGame::Playing) << "level " << level;
        if (level == 5) {
            // The extra tube (past the tutorial levels), for a rewarded ad
            // watched to the end.
            const std::size_t tubes = game.Tubes().size();
            ASSERT_TRUE(Tap(game, "AdsOneTubeBtn"));
            game.Step(2);
            ASSERT_EQ(Ads(game)["adShowing"], "reward");
            WatchAd(game, 5);
            EXPECT_EQ(game.Tubes().size(), tubes + 1);
            ++rewarded;
        }
        // The player thinks a while on the fourth level: long enough for the
        // next interstitial to be due.
        if (level == 4) game.StepSeconds(delay);
        WinLevel(game);
        if (level == 5) {
            game::core::Pool::Get<game::core::PlayerSecret>().giftProgressValue = 1.0f;
        }
        if (Tap(game, "ButtonGetGift")) {
            game.Step(2);
            ASSERT_EQ(Ads(game)["adShowing"], "reward") << "the gift is paid for a rewarded ad";
            WatchAd(game, 5);
            ++rewarded;
        }
        ASSERT_TRUE(Tap(game, "ButtonNext")) << "level " << level;
        game.Step(3);
        if (Ads(game)["adShowing"] == "interstitial") {
            interstitialAfter.push_back(level);
            interstitialAt.push_back(game.Clock().RealTime());
            WatchAd(game, 3);
        }
        EXPECT_TRUE(Ads(game)["adShowing"].is_null());
    }
    // None before the third level; the first at once, the next only once
    // the gap since the last ad (a rewarded ad counts too) is over.
    EXPECT_EQ(interstitialAfter, (std::vector<int>{2, 4}));
    EXPECT_GE(rewarded, 2);
    EXPECT_EQ(game.Record().level, 5);
    game.Quit();

    const services::AnalyticsSummary summary = services::SummariseAnalytics(dir.Path(), 10);
    const auto count = [&summary](const std::string& name) {
        const auto found = summary.eventCounts.find(name);
        return found == summary.eventCounts.end() ? std::size_t{0} : found->second;
    };
    EXPECT_EQ(count("play_level"), 6u) << "the sixth level has started";
    EXPECT_EQ(count("win"), 5u);
    EXPECT_EQ(count("show_full_ad"), 2u);
    EXPECT_EQ(count("show_reward_ad"), static_cast<std::size_t>(rewarded));
    EXPECT_EQ(count("show_reward_ad_add_tube"), 1u);
    EXPECT_EQ(count("show_reward_ad_gift_box"), static_cast<std::size_t>(rewarded - 1));
    EXPECT_EQ(summary.skipped, 0u);
    const std::string text = services::FormatAnalyticsSummary(summary);
    EXPECT_NE(text.find("count=5 level=5 move="), std::string::npos) << text;
}

}  // namespace

namespace {

// The game's analytics reach its own server's collector, and the log on
// disk, while it plays; when the data directory cannot be written the game
// plays on all the same.
TEST(AnalyticsScene, EventsReachTheGamesOwnCollectorWhileTheGamePlays) {
    fizzwell::testing::LoopbackGameServer server;
    engine::testing::TempDir dir;
    const std::string url = server.Url();
    Launch game(
        dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; }, nullptr,
        [url](services::ServicesConfig& config) {
            Launch::NoAds(config);
            config.analytics.collector.url = url;
            config.analytics.collector.flushSeconds = 0.5;
        },
        &server.http);
    game.Record().level = 4;
    game.Screen().StartGame();
    for (int frame = 0; frame < 3000 && server.Store().EventCount() < 2; ++frame) {
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool sawLevelStart = false;
    for (const std::string& line : server.Store().LatestEvents(50))
        sawLevelStart = sawLevelStart || line.find("\"play_level\"") != std::string::npos;
    EXPECT_TRUE(sawLevelStart) << "the level start reached the collector";
    const services::AnalyticsSummary onDisk = services::SummariseAnalytics(dir.Path(), 0);
    EXPECT_EQ(onDisk.eventCounts.at("play_level"), 1u);
}

TEST(AnalyticsScene, AnAnalyticsFolderThatCannotBeWrittenDoesNotStopTheGame) {
    engine::testing::TempDir dir;
    // A plain file where the folder should be: nothing can be written there.
    std::ofstream(dir / "analytics") << "in the way";
    Launch game(dir.Path(), [](game::core::Tarn::Game& s) { s.isWaterBall = false; });
    game.Screen().StartGame();
    game.StepSeconds(1);
    WinLevel(game);
    EXPECT_TRUE(game.Controller().LevelWon());
    ASSERT_TRUE(Tap(game, "ButtonNext"));
    game.StepSeconds(1);
    EXPECT_EQ(game.Record().level, 1);
    EXPECT_EQ(game.Controller().stateGame, game::core::StateGame::Playing);
}

}  // namespace
