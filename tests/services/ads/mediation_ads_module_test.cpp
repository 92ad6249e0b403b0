/*
 * Checks the module that turns load, show and hide requests into calls on a mediation SDK and SDK
 * events back into results. The SDK is scripted: its State records the calls made and holds the
 * callbacks, which the tests fire by hand. Results for the game go through the main-thread queue,
 * so each test drains it before looking at them. The module has to be initialized and the SDK has
 * to report its start before ads work.
 */
#include "services/ads/mediation_ads_module.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/dispatcher.h"
#include "tests/services/ads/scripted_mediation_sdk.h"

namespace {

using fizzwell::testing::ScriptedMediationSdk;
using services::AdsEnum;
using services::AdsEventArgs;

// What one callback was told, if anything.
struct Told {
    std::optional<AdsEventArgs> result;
    int times = 0;
    services::AdsCallback Callback() {
        return [this](const AdsEventArgs& r) {
            result = r;
            ++times;
        };
    }
    // All three fields are compared because FAIL and FAIL_NO_ID differ only in their message. It
    // is false when nothing was delivered.
    bool Was(const AdsEventArgs& expected) const {
        return result && result->isSuccess == expected.isSuccess && result->isSkip == expected.isSkip &&
               result->message == expected.message;
    }
};

// The blanks and the newline around the iOS ids are there to be trimmed. The Android ids are
// different words, so a mix-up of platforms would show.
services::AdsConfig Config(std::string appId = " app-key ") {
    services::AdsConfig config;
    config.ios = {std::move(appId), " inter ", "banner", "reward\n"};
    config.android = {"android-key", "a-inter", "a-banner", "a-reward"};
    return config;
}

class MediationAdsModuleTest : public ::testing::Test {
protected:
    // Plays a complete start: Init first, then the SDK's own report that it is ready. The check
    // covers an Init that never reached the SDK, which leaves onInitialized empty.
    void Start(const services::AdsConfig& config = Config(), bool isAutoReload = true) {
        module.Init(config, true, isAutoReload, [this](bool ok) { initReports.push_back(ok); });
        if (sdk.onInitialized) sdk.onInitialized();
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(sdk.calls.begin(), sdk.calls.end(), call));
    }

    // The scripted SDK refers to this state and the module refers to the queue, so both are
    // declared before the module and outlive it.
    ScriptedMediationSdk::State sdk;
    engine::Dispatcher mainThread;
    services::MediationAdsModule module{mainThread, std::make_unique<ScriptedMediationSdk>(sdk)};
    std::vector<bool> initReports;
};

TEST_F(MediationAdsModuleTest, StartsWithTheTrimmedIdsOfItsPlatformAndConsent) {
    Start();
    EXPECT_EQ(sdk.calls.front(), "key app-key");
    EXPECT_EQ(initReports, std::vector<bool>{true});
    EXPECT_TRUE(sdk.consent);
    EXPECT_EQ(module.GetInfo(AdsEnum::INTERSTITIAL), "inter");
    EXPECT_EQ(module.GetInfo(AdsEnum::REWARD), "reward");
    EXPECT_EQ(module.GetInfo(AdsEnum::BANNER_TOP), "banner");

    ScriptedMediationSdk::State androidSdk;
    // The last argument picks the Android ids. The key is already passed on during Init, so no
    // start report is needed here.
    services::MediationAdsModule android(mainThread, std::make_unique<ScriptedMediationSdk>(androidSdk), true);
    android.Init(Config(), true, true, {});
    EXPECT_EQ(androidSdk.calls.front(), "key android-key");
}

TEST_F(MediationAdsModuleTest, WithoutAnAppIdOrBeforeItsStartEverythingFails) {
    for (const bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "not started yet" : "blank app id");
        ScriptedMediationSdk::State state;
        services::MediationAdsModule early(mainThread, std::make_unique<ScriptedMediationSdk>(state));
        early.Init(Config(withKey ? "key" : "  "), true, true, {});
        // With a blank id the SDK is never touched. With a key it has been called but has not
        // reported its start, and the module must refuse requests in both situations.
        EXPECT_EQ(state.calls.empty(), !withKey);
        // The SDK claims to have an ad, so the false from IsLoaded below comes from the module not
        // having started.
        state.ready["inter"] = true;
        Told load, show;
        early.Load(AdsEnum::INTERSTITIAL, load.Callback());
        early.Show(AdsEnum::REWARD, show.Callback());
        early.Hide(AdsEnum::BANNER_BOTTOM);
        EXPECT_FALSE(early.IsLoaded(AdsEnum::INTERSTITIAL));
        EXPECT_FALSE(load.result) << "results arrive through the main-thread queue only";
        mainThread.Drain();
        EXPECT_TRUE(load.Was(AdsEventArgs::FAIL));
        EXPECT_TRUE(show.Was(AdsEventArgs::FAIL));
        EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "hide banner banner"), 0);
    }
}

TEST_F(MediationAdsModuleTest, ALaterLoadRequestReplacesTheWaitingCallback) {
    Start();
    Told first, second;
    module.Load(AdsEnum::INTERSTITIAL, first.Callback());
    module.Load(AdsEnum::INTERSTITIAL, second.Callback());
    EXPECT_EQ(Count("load inter"), 1) << "a load already running is not started again";
    sdk.ready["inter"] = true;
    // Fires what the SDK would report when the running load ends. Only the callback stored last
    // hears of it.
    sdk.callbacks.onInterstitialLoaded();
    mainThread.Drain();
    EXPECT_EQ(first.times, 0);
    EXPECT_TRUE(second.Was(AdsEventArgs::DONE));
    EXPECT_TRUE(module.IsLoaded(AdsEnum::INTERSTITIAL));

    // Once loaded, a load answers at once for the interstitial, and not at
    // all for the rewarded ad.
    Told again, reward;
    module.Load(AdsEnum::INTERSTITIAL, again.Callback());
    sdk.ready["reward"] = true;
    module.Load(AdsEnum::REWARD, reward.Callback());
    mainThread.Drain();
    EXPECT_TRUE(again.Was(AdsEventArgs::DONE));
    // Callers that load a rewarded ad cannot wait for the callback alone: when an ad is already
    // there it never comes, so IsLoaded has to be asked.
    EXPECT_EQ(reward.times, 0);
    EXPECT_EQ(Count("load reward"), 0);
}

TEST_F(MediationAdsModuleTest, EachKindReloadsAtOnceAfterItsFirstThreeFailuresOnly) {
    Start();
    for (const AdsEnum kind : {AdsEnum::INTERSTITIAL, AdsEnum::REWARD}) {
        const bool inter = kind == AdsEnum::INTERSTITIAL;
        const std::string call = inter ? "load inter" : "load reward";
        const auto fail = [&] {
            inter ? sdk.callbacks.onInterstitialLoadFailed(204) : sdk.callbacks.onRewardedLoadFailed(204);
        };
        // The expected count runs 1 for the request, then 2, 3 and 4 after the first three
        // failures. The fourth failure leaves it at 4, the request after it makes 5, and the fifth
        // failure leaves it at 5.
        Told told;
        module.Load(kind, told.Callback());
        int expected = 1;
        for (int failure = 1; failure <= 5; ++failure) {
            fail();
            // The first three failures start a new load at once; from the
            // fourth on only the next request does.
            if (failure <= 3) ++expected;
            EXPECT_EQ(Count(call), expected) << "failure " << failure;
            if (failure > 3) {
                // An empty callback is allowed here. The request starts a load but does not
                // restore the quick reloads.
                module.Load(kind, {});
                ++expected;
            }
        }
        mainThread.Drain();
        EXPECT_TRUE(told.Was(AdsEventArgs::FAIL));
        EXPECT_EQ(told.times, 1) << "only the waiting caller is told, once";
        // The counters stay at 3 however many failures follow. Each kind has its own: the rewarded
        // ad still gets three reloads after the interstitial has used up its share.
        EXPECT_EQ(inter ? module.LoadFullAdCount() : module.LoadRewardCount(), 3);
    }
}

TEST_F(MediationAdsModuleTest, AnInterstitialReportsItsCloseAndLoadsTheNextOne) {
    Start();
    sdk.ready["inter"] = true;
    Told shown;
    module.Show(AdsEnum::INTERSTITIAL, shown.Callback());
    EXPECT_EQ(Count("show inter"), 1);
    EXPECT_TRUE(module.FullAdsState().isWaitToShow);
    // A shown ad is used up, so the SDK stops calling it ready before it reports the close. The
    // automatic reload then has something to load.
    sdk.ready["inter"] = false;
    sdk.callbacks.onInterstitialHidden();
    mainThread.Drain();
    EXPECT_TRUE(shown.Was(AdsEventArgs::DONE));
    EXPECT_EQ(Count("load inter"), 1) << "auto-reload";

    // A failed display fails the show and loads again too.
    sdk.callbacks.onInterstitialLoaded();
    sdk.ready["inter"] = true;
    Told failed;
    module.Show(AdsEnum::INTERSTITIAL, failed.Callback());
    sdk.ready["inter"] = false;
    sdk.callbacks.onInterstitialDisplayFailed(-23);
    mainThread.Drain();
    EXPECT_TRUE(failed.Was(AdsEventArgs::FAIL));
    EXPECT_EQ(Count("load inter"), 2);
}

TEST_F(MediationAdsModuleTest, ARewardedAdPaysOnlyWhenTheRewardArrives) {
    Start();
    sdk.ready["reward"] = true;
    Told watched;
    module.Show(AdsEnum::REWARD, watched.Callback());
    // The reward arrives before the close, as in a full watch. The close that follows must not
    // tell the game a second time.
    sdk.callbacks.onRewardReceived();
    sdk.ready["reward"] = false;
    sdk.callbacks.onRewardedHidden();
    mainThread.Drain();
    EXPECT_TRUE(watched.Was(AdsEventArgs::DONE_NO_SKIP));
    EXPECT_EQ(watched.times, 1);

    // Closed before the reward: the game is told nothing, and the next ad
    // is loaded.
    sdk.ready["reward"] = true;
    Told early;
    module.Show(AdsEnum::REWARD, early.Callback());
    sdk.ready["reward"] = false;
    sdk.callbacks.onRewardedHidden();
    mainThread.Drain();
    EXPECT_EQ(early.times, 0);
    EXPECT_EQ(Count("load reward"), 2);

    // Nothing loaded, or no network: the show fails at once.
    for (const bool network : {true, false}) {
        sdk.network = network;
        // Each round breaks one condition only: first there is a network but no ad, then an ad but
        // no network. IsLoaded is false in both, even though the SDK calls the ad ready in the
        // second.
        sdk.ready["reward"] = !network;
        Told none;
        module.Show(AdsEnum::REWARD, none.Callback());
        mainThread.Drain();
        EXPECT_TRUE(none.Was(AdsEventArgs::FAIL_NOT_LOADED)) << "network " << network;
        EXPECT_FALSE(module.IsLoaded(AdsEnum::REWARD));
    }
}

TEST_F(MediationAdsModuleTest, TheBannerIsCreatedWhiteAtItsEdgeAndMissingIdsFail) {
    Start();
    Told bottom, top;
    module.Load(AdsEnum::BANNER_BOTTOM, bottom.Callback());
    module.Load(AdsEnum::BANNER_TOP, top.Callback());
    module.Show(AdsEnum::BANNER_BOTTOM, {});
    module.Hide(AdsEnum::BANNER_BOTTOM);
    // Hiding is for banners: this call must not reach the banner, whose hide is counted exactly
    // once below.
    module.Hide(AdsEnum::INTERSTITIAL);
    mainThread.Drain();
    EXPECT_TRUE(bottom.Was(AdsEventArgs::DONE));
    EXPECT_EQ(Count("banner banner bottom white"), 1);
    EXPECT_EQ(Count("banner banner top white"), 1);
    EXPECT_EQ(Count("show banner banner"), 1);
    EXPECT_EQ(Count("hide banner banner"), 1);

    ScriptedMediationSdk::State state;
    services::MediationAdsModule noIds(mainThread, std::make_unique<ScriptedMediationSdk>(state));
    services::AdsConfig config;
    // The app key alone lets the module start, so the loads below fail for want of their own ids
    // and not because the start is missing.
    config.ios.appID = "key";
    noIds.Init(config, true, true, {});
    state.onInitialized();
    // Sized in advance because the callbacks point into the elements, and growing the vector would
    // move them.
    std::vector<Told> told(3);
    noIds.Load(AdsEnum::BANNER_BOTTOM, told[0].Callback());
    noIds.Load(AdsEnum::INTERSTITIAL, told[1].Callback());
    noIds.Load(AdsEnum::REWARD, told[2].Callback());
    mainThread.Drain();
    for (const Told& t : told) EXPECT_TRUE(t.Was(AdsEventArgs::FAIL_NO_ID));
}

TEST_F(MediationAdsModuleTest, TheBannerIsFiftyOrNinetyPointsAtTheScreenDensity) {
    // 320 / 160 doubles the points: 50 becomes 100 on a phone and 90 becomes 180 on a tablet.
    // Start is not called, so the height is available before the module runs.
    sdk.dpi = 320;
    EXPECT_FLOAT_EQ(module.GetBannerHeight(), 100);
    sdk.tablet = true;
    EXPECT_FLOAT_EQ(module.GetBannerHeight(), 180);
}

}  // namespace
