/*
 * Drives the advertising calls of a ServicesController against a scripted network and compares
 * three traces: the calls the network received, the callbacks noted in a journal and the event
 * lines in the log. A typical test starts a run, tells the script what is loaded and how a show
 * ends, makes the call and then steps a frame, because the network's results come back through a
 * queue handled in a later frame. Runs within one test share the fixture's store file, so counters
 * can be preset there. The last test assembles the controller by hand, since its queue has to
 * outlive the controller.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/events/event_list.h"
#include "tests/services/support/services_run.h"

namespace {

using fizzwell::testing::AdsScript;
using fizzwell::testing::MockEvents;
using fizzwell::testing::RunOptions;
using fizzwell::testing::ServicesRun;
using fizzwell::testing::StoreFile;
using game::core::EventList;
using services::AdsEnum;
using services::AdsEventArgs;
using Journal = std::vector<std::string>;

// The journal is captured by reference and must outlive the callback. The text is copied, so a
// temporary string may be passed.
std::function<void()> Note(Journal& journal, const std::string& what) {
    return [&journal, what] { journal.push_back(what); };
}

// The run is built on the store in file. Declaring file before run makes it outlive the run, as
// members are destroyed in reverse order.
class AdsFacadeTest : public ::testing::Test {
protected:
    // Clearing the calls after Start drops the network's start-up traffic, so a test compares just
    // what it caused itself. The new run is built before the assignment releases the old one;
    // loops therefore reset run first to keep two runs from overlapping.
    void StartRun(const RunOptions& options = {}) {
        run = std::make_unique<ServicesRun>(file, options);
        run->Start();
        run->ads.calls.clear();
    }
    services::ServicesController& Services() { return *run->controller; }
    AdsScript& Ads() { return run->ads; }
    // Keeps the calls that begin with "Show", so Load, Hide and Init entries do not disturb a
    // comparison. With position 0, rfind can match at the start of the string and nowhere else.
    std::vector<std::string> Shows() const {
        std::vector<std::string> shows;
        for (const std::string& call : run->ads.calls)
            if (call.rfind("Show", 0) == 0) shows.push_back(call);
        return shows;
    }
    // Counts over the whole log of the current run. The colon belongs to the prefix, so a longer
    // event name that starts with the same text is not counted.
    int MockEventCount(const std::string& name) const {
        int n = 0;
        for (const std::string& line : MockEvents(run->log.Text())) n += line.rfind(name + ":", 0) == 0 ? 1 : 0;
        return n;
    }

    StoreFile file;
    std::unique_ptr<ServicesRun> run;
    Journal journal;
};

// --- rewarded ads ---

struct RewardCase {
    const char* name;
    bool rewardLoaded;
    std::optional<AdsEventArgs> rewardResult;  // empty: closed before the reward
    // Goes into isInterFallbackForReward. It matters when no rewarded ad is loaded: an
    // interstitial is shown instead and its result picks close or skip.
    bool fallback;
    std::optional<AdsEventArgs> interResult;
    Journal expected;
    std::vector<std::string> shows;
};

// Close is the paying callback and skip the withholding one. A failed show counts as skipped,
// while an ad closed before the reward calls neither, so a caller must not count on hearing back.
TEST_F(AdsFacadeTest, ARewardedRequestPaysThroughCloseAndWithholdsThroughSkip) {
    const std::vector<RewardCase> cases = {
        {"watched", true, AdsEventArgs::DONE_NO_SKIP, false, std::nullopt, {"close"}, {"Show REWARD"}},
        {"skipped", true, AdsEventArgs::DONE_SKIP, false, std::nullopt, {"skip"}, {"Show REWARD"}},
        {"failed to show", true, AdsEventArgs::FAIL, false, std::nullopt, {"skip"}, {"Show REWARD"}},
        {"closed before the reward", true, std::nullopt, false, std::nullopt, {}, {"Show REWARD"}},
        {"nothing loaded", false, AdsEventArgs::DONE_NO_SKIP, false, std::nullopt, {"skip"}, {}},
        {"nothing loaded, interstitial instead",
         false,
         std::nullopt,
         true,
         AdsEventArgs::DONE,
         {"close"},
         {"Show INTERSTITIAL"}},
        {"nothing loaded, interstitial fails too",
         false,
         std::nullopt,
         true,
         AdsEventArgs::FAIL,
         {"skip"},
         {"Show INTERSTITIAL"}},
        {"loaded, the fallback stays unused",
         true,
         AdsEventArgs::DONE_NO_SKIP,
         true,
         AdsEventArgs::DONE,
         {"close"},
         {"Show REWARD"}},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal belongs to the fixture, not to the run, so it would carry the previous row's
        // entries over.
        journal.clear();
        StartRun();
        Ads().loaded[AdsEnum::REWARD] = c.rewardLoaded;
        Ads().showResult[AdsEnum::REWARD] = c.rewardResult;
        Ads().showResult[AdsEnum::INTERSTITIAL] = c.interResult;
        // Set in each pass, because this record can be stored in the file that the runs share.
        Services().GetServiceData().isInterFallbackForReward = c.fallback;

        Services().ShowRewardAds(Note(journal, "close"), Note(journal, "skip"), true);
        // One frame is enough to deliver a result. The second would bring a surplus callback to
        // light.
        run->Step(2);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(Shows(), c.shows);
        run.reset();
    }
}

// The script's show result is left at its default, which pays out here. The journal is still empty
// when the call returns and gets its entry in the next frame, so callers may finish their own work
// before a callback runs.
TEST_F(AdsFacadeTest, ResultsReachTheGameOnlyInALaterFrame) {
    StartRun();
    Ads().loaded[AdsEnum::REWARD] = true;
    Services().ShowRewardAds(Note(journal, "close"), Note(journal, "skip"));
    EXPECT_TRUE(journal.empty());
    run->Step();
    EXPECT_EQ(journal, Journal{"close"});
}

TEST_F(AdsFacadeTest, AShownRewardedAdIsCountedAndTheFifteenthPushesRewardFifteen) {
    StartRun();
    // The counter lives in the plain store under "EventCount." plus the event name. From 13 the
    // three shows count 14, 15 and 16, so reward_15 is passed once and must not be pushed again at
    // 16.
    Services().DataNormal().SetInt("EventCount.show_reward_ad", 13);
    Ads().loaded[AdsEnum::REWARD] = true;
    for (int i = 0; i < 3; ++i) {
        // Empty callbacks are accepted; the show is counted all the same.
        Services().ShowRewardAds({}, {});
        run->Step();
    }
    EXPECT_EQ(MockEventCount("show_reward_ad"), 3);
    EXPECT_EQ(MockEventCount("reward_15"), 1);
    EXPECT_EQ(Services().DataNormal().GetInt("EventCount.show_reward_ad", 0), 16);
}

// --- interstitials ---

TEST_F(AdsFacadeTest, AnInterstitialReportsShownOrNotThenAlwaysClose) {
    struct Case {
        AdsEventArgs result;
        Journal expected;
    };
    for (const Case& c :
         {Case{AdsEventArgs::DONE, {"canShow", "close"}}, Case{AdsEventArgs::FAIL, {"cantShow", "close"}}}) {
        journal.clear();
        StartRun();
        // The interstitial is not marked as loaded, yet ShowFullAds hands the request to the
        // network and reports what comes back.
        Ads().showResult[AdsEnum::INTERSTITIAL] = c.result;
        // The close callback is the first argument but runs last, after the one that reports shown
        // or not shown.
        Services().ShowFullAds(Note(journal, "close"), Note(journal, "canShow"), Note(journal, "cantShow"));
        run->Step();
        EXPECT_EQ(journal, c.expected);
        // The time is negative until an interstitial has been shown, and a failed show leaves it
        // so.
        EXPECT_EQ(Services().LastFullAdsTime() >= 0, c.result.isSuccess);
        run.reset();
    }
}

// The exception is caught and its text logged, so a game that waits for close to go on does not
// get stuck. The third callback is left out here, which is allowed.
TEST_F(AdsFacadeTest, AThrowingShownCallbackStillLetsCloseRun) {
    StartRun();
    Services().ShowFullAds(Note(journal, "close"), [] { throw std::runtime_error("boom"); });
    run->Step();
    EXPECT_EQ(journal, Journal{"close"});
    EXPECT_TRUE(run->log.Contains("boom"));
}

TEST_F(AdsFacadeTest, TheTimeGateCountsRealSecondsFromTheLastShownInterstitial) {
    StartRun();
    Ads().loaded[AdsEnum::INTERSTITIAL] = true;
    // Nothing shown in this run yet: any gap is over.
    EXPECT_TRUE(Services().IsCanShowFullAdsWithTime(1e6f));
    // True means that an ad was requested; its callbacks still wait for the next frame.
    EXPECT_TRUE(Services().ShowFullAdsWithTime(1e6f, Note(journal, "close"), Note(journal, "canShow")));
    run->Step();
    EXPECT_EQ(journal, (Journal{"canShow", "close"}));
    const double shownAt = Services().LastFullAdsTime();
    // The stamp is taken when the result is handled, in the frame just stepped, so it equals the
    // current real time.
    EXPECT_DOUBLE_EQ(shownAt, run->fixture.clock.RealTime());

    // Game time stands still; the gap runs on real time.
    run->fixture.clock.SetTimeScale(0);
    // 29.75 seconds is just short of the 30 asked for below, so the request is refused.
    run->StepSeconds(29.75);
    journal.clear();
    EXPECT_FALSE(Services().IsCanShowFullAdsWithTime(30));
    EXPECT_FALSE(Services().ShowFullAdsWithTime(30, Note(journal, "close"), Note(journal, "canShow")));
    EXPECT_EQ(journal, Journal{"close"});  // at once, without an ad
    EXPECT_EQ(Shows(), std::vector<std::string>{"Show INTERSTITIAL"});

    // 29.75 + 0.25 completes the gap of 30 seconds, and reaching it is enough.
    run->StepSeconds(0.25);
    EXPECT_TRUE(Services().IsCanShowFullAdsWithTime(30));
    EXPECT_TRUE(Services().ShowFullAdsWithTime(30, {}, {}));
    // The second show is listed without another frame: the network is asked during the call, and
    // just the result waits.
    EXPECT_EQ(Shows().size(), 2u);
}

// The script starts with nothing loaded. Even a gap of 0 seconds gives false then, because the
// timed question needs a loaded ad as well as an elapsed gap.
TEST_F(AdsFacadeTest, IsCanShowFullAdsAsksTheNetwork) {
    StartRun();
    EXPECT_FALSE(Services().IsCanShowFullAds());
    EXPECT_FALSE(Services().IsCanShowFullAdsWithTime(0));
    Ads().loaded[AdsEnum::INTERSTITIAL] = true;
    EXPECT_TRUE(Services().IsCanShowFullAds());
}

TEST_F(AdsFacadeTest, AShownRewardedAdDelaysTheNextInterstitialOnlyWhenAskedTo) {
    for (const bool isResetInterCD : {true, false}) {
        SCOPED_TRACE(isResetInterCD);
        StartRun();
        Ads().loaded[AdsEnum::REWARD] = true;
        Services().ShowRewardAds({}, {}, isResetInterCD);
        run->Step();
        run->StepSeconds(10);
        // With the reset the rewarded ad starts the gap, and 10 of 30 seconds is too early.
        // Without it no interstitial has been shown, so any gap is over. The interstitial is not
        // marked as loaded, so ShowFullAdsWithTime decides by the gap alone.
        EXPECT_EQ(Services().ShowFullAdsWithTime(30, {}, {}), !isResetInterCD);
        run.reset();
    }
}

TEST_F(AdsFacadeTest, TheFiftiethShownInterstitialOfTheInstallPushesInterFifty) {
    StartRun();
    // From 48 the three shows count 49, 50 and 51, so inter_50 is due exactly once, at the second
    // show.
    Services().DataNormal().SetInt("EventCount.show_full_ad", 48);
    for (int i = 0; i < 3; ++i) {
        Services().ShowFullAds({});
        run->Step();
    }
    EXPECT_EQ(MockEventCount("show_full_ad"), 3);
    EXPECT_EQ(MockEventCount("inter_50"), 1);
}

// --- without ads ---

TEST_F(AdsFacadeTest, WithoutAdsInterstitialsOnlyCloseAndRewardsArePaidAtOnce) {
    // Two separate settings must give the same behaviour: IsNoAds in the configuration and a
    // placeholder run.
    RunOptions noAds;
    noAds.config.IsNoAds = true;
    RunOptions placeholder;
    placeholder.isEditor = true;
    for (const auto& [name, options] : {std::pair{"IsNoAds", noAds}, std::pair{"placeholder run", placeholder}}) {
        SCOPED_TRACE(name);
        journal.clear();
        StartRun(options);
        // Both kinds are loaded, so a missing show cannot be put down to an empty network.
        Ads().loaded = {{AdsEnum::INTERSTITIAL, true}, {AdsEnum::REWARD, true}};

        Services().ShowFullAds(Note(journal, "close"), Note(journal, "canShow"), Note(journal, "cantShow"));
        // A gap of 0 would let the ad through. The call still returns false, and it runs close so
        // that the caller can go on.
        EXPECT_FALSE(Services().ShowFullAdsWithTime(0, Note(journal, "close 2"), Note(journal, "canShow 2")));
        Services().ShowRewardAds(Note(journal, "reward"), Note(journal, "skip"));
        // All of it during the calls, before any frame.
        EXPECT_EQ(journal, (Journal{"close", "close 2", "reward"}));
        run->Step(2);
        EXPECT_EQ(journal.size(), 3u);
        EXPECT_TRUE(Shows().empty());
        // -1 stands for no interstitial so far; neither the closed requests nor the paid reward
        // may stamp a time.
        EXPECT_EQ(Services().LastFullAdsTime(), -1);
        run.reset();
    }
}

// IsNoAds holds back interstitials and rewarded ads, while banner calls still reach the network,
// in the same call and without a frame.
TEST_F(AdsFacadeTest, IsNoAdsLeavesTheBannerAlone) {
    RunOptions options;
    options.config.IsNoAds = true;
    StartRun(options);
    Services().SetActiveBanner(AdsEnum::BANNER_BOTTOM, true);
    Services().SetActiveBanner(AdsEnum::BANNER_BOTTOM, false);
    EXPECT_EQ(Ads().calls, (std::vector<std::string>{"Show BANNER_BOTTOM", "Hide BANNER_BOTTOM"}));
}

TEST_F(AdsFacadeTest, EveryBannerTypeActsOnTheBottomBanner) {
    StartRun();
    Services().SetActiveBanner(AdsEnum::BANNER_TOP, true);
    Services().SetActiveBanner(AdsEnum::BANNER_TOP, false);
    EXPECT_EQ(Ads().calls, (std::vector<std::string>{"Show BANNER_BOTTOM", "Hide BANNER_BOTTOM"}));
}

TEST_F(AdsFacadeTest, ThePlaceholderRunAnswersLoadedFromItsSettings) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded);
        RunOptions options;
        options.isEditor = true;
        options.isRewardLoaded = loaded;
        // The two settings get opposite values, so an answer taken from the wrong one fails: in
        // the first pass the rewarded ad is loaded and the interstitial is not.
        options.config.IsEditorAdsLoaded = !loaded;
        StartRun(options);
        EXPECT_EQ(Services().IsRewardLoaded(), loaded);
        EXPECT_EQ(Services().IsCanShowFullAds(), !loaded);
        EXPECT_EQ(Services().Ads().GetInfo(AdsEnum::INTERSTITIAL), "AdsMock");
        run.reset();
    }
}

// --- network start ---

TEST_F(AdsFacadeTest, AStartedNetworkLoadsEveryKindThenReportsInitAdDone) {
    struct Case {
        bool initSucceeds;
        std::vector<std::string> calls;
        int initAdDone;
    };
    for (const Case& c : {Case{true, {"Init", "Load BANNER_BOTTOM", "Load INTERSTITIAL", "Load REWARD"}, 1},
                          Case{false, {"Init"}, 0}}) {
        SCOPED_TRACE(c.initSucceeds);
        // StartRun does not fit here: initSucceeds has to be set before Start, and the start-up
        // calls it would clear are what is compared.
        run = std::make_unique<ServicesRun>(file);
        run->ads.initSucceeds = c.initSucceeds;
        run->Start();
        run->Step();
        EXPECT_EQ(run->ads.calls, c.calls);
        EXPECT_EQ(run->events->Count(EventList::Service::INIT_AD_DONE), c.initAdDone);
        EXPECT_EQ(Services().Ads().GetInfo(AdsEnum::REWARD), "Scripted");
        run.reset();
    }
}

TEST_F(AdsFacadeTest, ThePlaceholderRunReportsItsAdsReadyDuringTheWakeUpStep) {
    RunOptions options;
    options.isEditor = true;
    run = std::make_unique<ServicesRun>(file, options);
    run->Wake();
    // Wake alone is enough, with no frame stepped. The assertion stops the test on failure, since
    // front() below needs an entry.
    ASSERT_EQ(run->events->Count(EventList::Service::INIT_AD_DONE), 1);
    EXPECT_EQ(run->events->entries.front().sender, run->controller);
    EXPECT_TRUE(run->ads.calls.empty());
}

TEST_F(AdsFacadeTest, ABannerClickIsPushedAsAnEvent) {
    StartRun();
    // The controller installs this handler during start-up. Calling an empty std::function would
    // throw, hence the assertion first.
    ASSERT_TRUE(Ads().bannerClick);
    Ads().bannerClick();
    EXPECT_EQ(MockEventCount("click_banner_ads"), 1);
}

TEST_F(AdsFacadeTest, AResultArrivingAfterTheControllerIsGoneIsDropped) {
    // Declared outside the block so that the queue, with the result still in it, outlives the
    // controller.
    engine::Dispatcher mainThread;
    {
        ServicesRun::ResetStatics();
        // The network factory refers to the script, which is declared before the fixture and so is
        // destroyed after the scene and its controller.
        AdsScript script;
        engine::testing::SceneFixture fixture;
        services::ServicesSetup setup{file.Store(), fizzwell::testing::TestSecuritySettings()};
        setup.isEditor = false;
        setup.config = fizzwell::testing::TestServicesConfig();
        setup.mainThread = &mainThread;
        setup.device.makeAdsNetwork = [&script](engine::Dispatcher& queue) {
            return std::make_unique<fizzwell::testing::ScriptedAdsNetwork>(queue, script);
        };
        auto& controller = fixture.scene.Root().AddChild("Services").AddComponent<services::ServicesController>(setup);
        controller.BehaviourAwake();
        // Handles the network's start report now, so that the interstitial's result is the one
        // task left in the queue later.
        mainThread.Drain();
        controller.ShowFullAds(Note(journal, "close"), Note(journal, "canShow"));
        ServicesRun::ResetStatics();
    }
    // The leftover task still runs, but it must notice that its controller is gone. The journal is
    // alive here, so a callback that ran would show up in it.
    EXPECT_EQ(mainThread.Drain(), 1u);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
