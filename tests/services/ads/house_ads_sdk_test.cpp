/*
 * Runs the house ad network against a fake screen and a clock moved by hand. Poll(seconds)
 * advances the time, so start and load delays pass without real waiting. The network reports
 * through callbacks that Reports turns into a list of names, and hands the view closures that the
 * test calls in the player's place. Callbacks are set before Initialize, and an ad has to be
 * loaded before it can be shown.
 */
#include "services/ads/house_ads_sdk.h"

#include <gtest/gtest.h>

namespace {

using services::HouseAdsFailMode;
using services::HouseAdsSdk;

// The screen as the network sees it: what it was asked to show, and the
// player's hand on the close button.
class RecordingView final : public services::IHouseAdsView {
public:
    // Keeps the two callbacks instead of running them, so the test decides when the reward is
    // earned and when the ad is closed. A new ad overwrites those of the one before.
    void ShowFullScreen(const services::HouseFullScreenAd& ad, std::function<void()> onRewardEarned,
                        std::function<void()> onClosed) override {
        shown.push_back(ad);
        earn = std::move(onRewardEarned);
        close = std::move(onClosed);
        showing = true;
    }
    bool IsShowingFullScreen() const override { return showing; }
    void ShowBanner(const services::HouseAdCard& card, services::BannerPosition, unsigned, float heightPixels,
                    std::function<void()> onClick) override {
        banner = card.title;
        bannerHeight = heightPixels;
        bannerClick = std::move(onClick);
    }
    void HideBanner() override { banner.clear(); }

    // The flag is cleared before the callback, so code run by it that asks IsShowingFullScreen
    // already finds the screen free. An ad must have been shown first: calling an empty
    // std::function throws.
    void Close() {
        showing = false;
        close();
    }

    std::vector<services::HouseFullScreenAd> shown;
    std::function<void()> earn, close, bannerClick;
    bool showing = false;
    std::string banner;
    float bannerHeight = 0;
};

// What the network reported, as names.
struct Reports {
    std::vector<std::string> names;
    // The lambdas hold `this`, so a Reports object must stay in place and outlive the network it
    // listens to.
    services::MediationCallbacks Callbacks() {
        services::MediationCallbacks c;
        c.onInterstitialLoaded = [this] { names.push_back("inter loaded"); };
        c.onInterstitialLoadFailed = [this](int code) { names.push_back("inter failed " + std::to_string(code)); };
        c.onInterstitialDisplayFailed = [this](int) { names.push_back("inter display failed"); };
        c.onInterstitialHidden = [this] { names.push_back("inter hidden"); };
        c.onRewardedLoaded = [this] { names.push_back("reward loaded"); };
        c.onRewardedLoadFailed = [this](int code) { names.push_back("reward failed " + std::to_string(code)); };
        c.onRewardedHidden = [this] { names.push_back("reward hidden"); };
        c.onRewardReceived = [this] { names.push_back("reward received"); };
        c.onBannerClicked = [this] { names.push_back("banner clicked"); };
        return c;
    }
};

// With these delays Poll(0.5) completes the start and Poll(2) completes a load. The default fill
// rate of 1 lets each load find an ad.
services::HouseAdsSettings Settings(double fillRate = 1, HouseAdsFailMode mode = HouseAdsFailMode::None) {
    services::HouseAdsSettings settings;
    settings.initDelaySeconds = 0.5;
    settings.loadDelaySeconds = 2;
    settings.fillRate = fillRate;
    settings.failMode = mode;
    settings.cards = {{"Card A", "a", "art/a.svg"}, {"Card B", "b", "art/b.svg"}};
    return settings;
}

struct Network {
    explicit Network(services::HouseAdsSettings settings) : sdk(std::move(settings), view, 1) {
        sdk.SetCallbacks(reports.Callbacks());
        sdk.Initialize([this] { started = true; });
    }
    // The order of these members matters. The view is built before the sdk that receives it, and
    // the reports are destroyed after the sdk whose callbacks point to them.
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    Reports reports;
    HouseAdsSdk sdk;
    bool started = false;
};

TEST(HouseAdsSdk, StartsAndFillsAfterItsDelays) {
    Network run(Settings());
    // 0.4 falls short of the 0.5 start delay and the next 0.1 reaches it, so time adds up across
    // polls. The load below is checked the same way, with 1.9 + 0.1 against its delay of 2.
    run.sdk.Poll(0.4);
    EXPECT_FALSE(run.started);
    run.sdk.Poll(0.1);
    EXPECT_TRUE(run.started);
    run.sdk.LoadInterstitial("inter");
    run.sdk.LoadInterstitial("inter");
    run.sdk.Poll(1.9);
    EXPECT_FALSE(run.sdk.IsInterstitialReady("inter"));
    run.sdk.Poll(0.1);
    EXPECT_TRUE(run.sdk.IsInterstitialReady("inter"));
    EXPECT_EQ(run.reports.names, std::vector<std::string>{"inter loaded"})
        << "a second load while one runs is the same";
}

TEST(HouseAdsSdk, TheFillRateDecidesHowManyLoadsFindAnAd) {
    for (const double rate : {0.0, 0.5, 1.0}) {
        Network run(Settings(rate));
        int filled = 0;
        constexpr int kLoads = 400;
        for (int i = 0; i < kLoads; ++i) {
            run.sdk.LoadRewardedAd("reward");
            run.sdk.Poll(2);
            if (run.sdk.IsRewardedAdReady("reward")) {
                ++filled;
                // Shown and closed, so the next load starts afresh.
                run.sdk.ShowRewardedAd("reward");
                // Without the close the fake screen would go on reporting an ad as showing.
                run.view->Close();
            }
        }
        // At rate 0.5 the tolerance accepts 168 to 232 fills out of 400. The standard deviation of
        // the share is 0.025 there, so 0.08 is a little over three of them.
        EXPECT_NEAR(static_cast<double>(filled) / kLoads, rate, 0.08) << "fill rate " << rate;
    }
}

TEST(HouseAdsSdk, ARewardedAdPaysWhenItsCountdownEndsAndAnInterstitialOnlyCloses) {
    Network run(Settings());
    run.sdk.Poll(0.5);
    run.sdk.LoadRewardedAd("reward");
    run.sdk.LoadInterstitial("inter");
    run.sdk.Poll(2);
    // Drops the two load reports, so the final list holds only what came from showing the ads.
    run.reports.names.clear();

    run.sdk.ShowRewardedAd("reward");
    ASSERT_EQ(run.view->shown.size(), 1u);
    EXPECT_TRUE(run.view->shown[0].isRewarded);
    EXPECT_EQ(run.view->shown[0].countdownSeconds, 5);
    EXPECT_EQ(run.view->shown[0].closeDelaySeconds, 2);
    run.view->earn();
    run.view->Close();
    EXPECT_FALSE(run.sdk.IsRewardedAdReady("reward")) << "a shown ad is used up";

    run.sdk.ShowInterstitial("inter");
    EXPECT_FALSE(run.view->shown[1].isRewarded);
    // The rewarded ad before it took Card A, so the turn is shared by both kinds of ad.
    EXPECT_EQ(run.view->shown[1].card.title, "Card B") << "the cards take turns";
    // Earning on an interstitial must leave no trace: the list below has a single "reward
    // received", from the rewarded ad.
    run.view->earn();
    run.view->Close();
    EXPECT_EQ(run.reports.names, (std::vector<std::string>{"reward received", "reward hidden", "inter hidden"}));
}

TEST(HouseAdsSdk, FailureModesFailWhereTheySay) {
    {
        Network run(Settings(1, HouseAdsFailMode::Init));
        // Far beyond the 0.5 second start delay, so a start that was merely late would show.
        run.sdk.Poll(10);
        EXPECT_FALSE(run.started);
    }
    {
        Network run(Settings(1, HouseAdsFailMode::Load));
        run.sdk.Poll(1);
        run.sdk.LoadInterstitial("inter");
        run.sdk.Poll(2);
        EXPECT_EQ(run.reports.names, std::vector<std::string>{"inter failed 204"});
    }
    {
        Network run(Settings(1, HouseAdsFailMode::Offline));
        run.sdk.Poll(1);
        EXPECT_FALSE(run.sdk.HasNetworkConnection());
        run.sdk.LoadRewardedAd("reward");
        run.sdk.Poll(2);
        EXPECT_EQ(run.reports.names, std::vector<std::string>{"reward failed -1009"});
    }
    {
        Network run(Settings());
        run.sdk.Poll(1);
        run.sdk.LoadInterstitial("inter");
        run.sdk.Poll(2);
        // Switched only after the load has succeeded, so the ad is ready and it is the display
        // that fails. The view is never asked to show it.
        run.sdk.SetFailMode(HouseAdsFailMode::Display);
        run.sdk.ShowInterstitial("inter");
        EXPECT_TRUE(run.view->shown.empty());
        // A zero-length poll gives the network a turn without moving its clock, and the failure is
        // read after it.
        run.sdk.Poll(0);
        EXPECT_EQ(run.reports.names.back(), "inter display failed");
    }
}

TEST(HouseAdsSdk, WithoutAScreenNothingShows) {
    // A null view is allowed: loading goes on as usual, and showing ends in a display failure
    // instead of a crash. The empty start callback is accepted as well.
    services::HouseAdsSdk sdk(Settings(), nullptr, 1);
    Reports reports;
    sdk.SetCallbacks(reports.Callbacks());
    sdk.Initialize({});
    sdk.Poll(1);
    sdk.LoadInterstitial("inter");
    sdk.Poll(2);
    sdk.ShowInterstitial("inter");
    sdk.Poll(0);
    EXPECT_EQ(reports.names.back(), "inter display failed");
}

TEST(HouseAdsSdk, TheBannerShowsACardAtTheDensitysHeightAndReportsClicks) {
    auto settings = Settings();
    // 50 points at density 320 are 50 x 320 / 160 = 100 pixels. The density is set before the
    // network is built because the settings are handed over by value.
    settings.dpi = 320;
    Network run(settings);
    // No poll comes before this: a banner can be created and shown without waiting for the start
    // or load delay.
    run.sdk.CreateBanner("banner", services::BannerPosition::BottomCenter, 0xFFFFFF);
    run.sdk.ShowBanner("banner");
    EXPECT_EQ(run.view->banner, "Card A");
    EXPECT_FLOAT_EQ(run.view->bannerHeight, 100);
    run.view->bannerClick();
    EXPECT_EQ(run.reports.names.back(), "banner clicked");
    run.sdk.HideBanner("banner");
    EXPECT_TRUE(run.view->banner.empty());
}

}  // namespace
