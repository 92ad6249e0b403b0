/*
 * Checks the shared ad results, the mock ad provider and SafeInvoke, the helper that hands a
 * result to a callback. Results travel through an engine::Dispatcher: a call queues the callback,
 * and it runs when the test drains the queue. The tests therefore look at the state before and
 * after Drain, and at how many entries were queued.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/ads/ads_mock.h"
#include "services/ads/safe_invoke.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using services::AdsEnum;
using services::AdsEventArgs;
using services::AdsMock;

constexpr AdsEnum kKinds[] = {AdsEnum::BANNER_TOP, AdsEnum::BANNER_BOTTOM, AdsEnum::INTERSTITIAL, AdsEnum::REWARD};

TEST(AdsEventArgs, TheSharedResultsCarryTheirFlags) {
    struct Case {
        const char* name;
        const AdsEventArgs& args;
        bool isSuccess;
        bool isSkip;
        std::string message;
    };
    // The failures count as skipped too; DONE_NO_SKIP alone has isSkip false. FAIL_NOT_LOADED is
    // compared with its own message, which leaves its wording free, and the check after the loop
    // asks only that it is not empty.
    const std::vector<Case> cases = {
        {"FAIL", AdsEventArgs::FAIL, false, true, ""},
        {"FAIL_NO_ID", AdsEventArgs::FAIL_NO_ID, false, true, "Empty ads ID"},
        {"FAIL_NOT_LOADED", AdsEventArgs::FAIL_NOT_LOADED, false, true, AdsEventArgs::FAIL_NOT_LOADED.message},
        {"DONE", AdsEventArgs::DONE, true, true, ""},
        {"DONE_SKIP", AdsEventArgs::DONE_SKIP, true, true, ""},
        {"DONE_NO_SKIP", AdsEventArgs::DONE_NO_SKIP, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.args.isSuccess, c.isSuccess);
        EXPECT_EQ(c.args.isSkip, c.isSkip);
        EXPECT_EQ(c.args.message, c.message);
    }
    EXPECT_FALSE(AdsEventArgs::FAIL_NOT_LOADED.message.empty());
}

TEST(AdsMock, AnswersAsItWasMadeAndOnlyThroughTheMainThreadQueue) {
    for (const bool loaded : {true, false}) {
        for (const AdsEnum kind : kKinds) {
            SCOPED_TRACE(std::to_string(loaded) + " kind " + std::to_string(static_cast<int>(kind)));
            engine::Dispatcher mainThread;
            AdsMock ads(mainThread, loaded);
            std::optional<AdsEventArgs> loadResult;
            std::optional<AdsEventArgs> showResult;
            ads.Load(kind, [&](const AdsEventArgs& r) { loadResult = r; });
            ads.Show(kind, [&](const AdsEventArgs& r) { showResult = r; });
            // Neither callback may run inside Load or Show. Drain then returns the number of
            // entries it ran, one for each call.
            EXPECT_FALSE(loadResult || showResult);
            EXPECT_EQ(mainThread.Drain(), 2u);
            ASSERT_TRUE(loadResult && showResult);
            EXPECT_EQ(loadResult->isSuccess, loaded);
            // Every show is a full watch, loaded or not.
            EXPECT_TRUE(showResult->isSuccess);
            EXPECT_FALSE(showResult->isSkip);
            EXPECT_EQ(ads.IsLoaded(kind), loaded);
            EXPECT_EQ(ads.GetInfo(kind), "AdsMock");
            EXPECT_EQ(ads.GetEcpm(kind), 0);
        }
    }
}

TEST(AdsMock, TheBannerIsFiftyPointsHighAtTheScreensDensity) {
    engine::Dispatcher mainThread;
    EXPECT_FLOAT_EQ(AdsMock(mainThread, false).GetBannerHeight(), 50);
    // The height grows with density over 160: 480 / 160 = 3, and 3 x 50 = 150. The default density
    // gives the plain 50.
    EXPECT_FLOAT_EQ(AdsMock(mainThread, false, 480).GetBannerHeight(), 150);
    EXPECT_TRUE(AdsMock(mainThread, false).IsAcceptGDPR());
}

TEST(SafeInvoke, AThrowingCallbackDoesNotStopTheResultsQueuedAfterIt) {
    fizzwell::testing::EngineLogCapture log;
    engine::Dispatcher mainThread;
    std::vector<std::string> delivered;
    services::SafeInvoke(
        mainThread, [](const AdsEventArgs&) { throw std::runtime_error("game code broke"); }, AdsEventArgs::DONE);
    // An int is not a std::exception, so a handler for that type alone would let it escape from
    // Drain and lose the result queued behind it.
    services::SafeInvoke(
        mainThread, [](const AdsEventArgs&) { throw 42; }, AdsEventArgs::DONE);
    services::SafeInvoke(mainThread, {}, AdsEventArgs::DONE);
    services::SafeInvoke(
        mainThread, [&](const AdsEventArgs& r) { delivered.push_back(r.isSuccess ? "done" : "fail"); },
        AdsEventArgs::FAIL);
    // The null callback is not queued at all.
    EXPECT_EQ(mainThread.Pending(), 3u);
    EXPECT_NO_THROW(mainThread.Drain());
    EXPECT_EQ(delivered, std::vector<std::string>{"fail"});
    EXPECT_TRUE(log.Contains("game code broke"));
}

TEST(SafeInvoke, TheResultIsCopiedWhenQueued) {
    engine::Dispatcher mainThread;
    std::string seen;
    {
        // Destroyed before Drain runs. Had the queue kept a reference, the callback would read a
        // dead object.
        const AdsEventArgs shortLived(false, "gone soon");
        services::SafeInvoke(
            mainThread, [&](const AdsEventArgs& r) { seen = r.message; }, shortLived);
    }
    mainThread.Drain();
    EXPECT_EQ(seen, "gone soon");
}

}  // namespace
