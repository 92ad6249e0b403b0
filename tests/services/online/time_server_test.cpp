// The server clock against the game's own server on loopback.
#include "services/online/time_server.h"

#include <gtest/gtest.h>

#include "game/core/record/date_time.h"
#include "tests/engine/scene_fixture.h"
#include "tests/game/support/engine_log_capture.h"
#include "tests/services/online/loopback_server.h"

namespace services {
namespace {

using game::core::DateTime;

// Keeps two times apart: the device clock is frozen at 1700000000 and the server starts at
// 1600000000, so a test can tell which of them an answer came from.
class TimeServerTest : public ::testing::Test {
protected:
    TimeServerTest() {
        scene.clock.FreezeWall(std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)));
        DateTime::UseClock(&scene.clock);
    }
    // Must happen before the scene goes, as the clock belongs to it.
    ~TimeServerTest() override { DateTime::UseClock(nullptr); }

    // Each call builds a new module on a new node and destroys the previous module, so a reference
    // from an earlier call must not be used again.
    TimeServerModule& Module(const std::string& url) {
        engine::Node& node = scene.scene.Root().AddChild("Coroutiner");
        coroutiner = &node.AddComponent<Coroutiner>();
        module = std::make_unique<TimeServerModule>(&server.http, *coroutiner, url);
        return *module;
    }
    std::string TimeUrl() const { return server.Url() + TimeServerModule::PATH; }
    // One frame of the game: the engine's routines, then the network.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The step comes first, so a request started by a routine in this frame is already
            // polled in the same frame.
            scene.Step();
            server.http.Poll();
        }
    }

    // An empty component; the module only needs one in the scene to run its routines on.
    struct Coroutiner : engine::ComponentOf<Coroutiner> {};
    fizzwell::testing::LoopbackGameServer server;
    engine::testing::SceneFixture scene;
    Coroutiner* coroutiner = nullptr;
    // Declared after the server and the scene, so it is destroyed before the client and the
    // component it was given.
    std::unique_ptr<TimeServerModule> module;
    std::vector<bool> results;
    // Each callback adds one entry, so results shows how many requests reported back, in which
    // order and with what outcome.
    ITimeServer::Callback Keep() {
        return [this](bool ok) { results.push_back(ok); };
    }
};

TEST_F(TimeServerTest, TheServersAnswerSetsTheTime) {
    TimeServerModule& clock = Module(TimeUrl());
    clock.SetCheckType(TimeCheckType::AllOnline);
    fizzwell::testing::EngineLogCapture log;
    clock.RequestTimeNow(Keep());
    // Nothing has been polled yet, so the request must still be open.
    EXPECT_TRUE(clock.IsRequesting());
    server.PollUntilDone();
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(clock.IsHaveTimeNow());
    // The ISO form of 1600000000, the server's time and not the device's.
    EXPECT_EQ(clock.GetTimeNow().ToIso8601(), "2020-09-13T12:26:40Z");
    // The local variant has the same ticks and differs only in its kind; no offset is added.
    EXPECT_EQ(clock.GetTimeNowToLocal().UtcTicks(), clock.GetTimeNow().UtcTicks());
    EXPECT_EQ(clock.GetTimeNowToLocal().kind, game::core::DateTimeKind::Local);
    EXPECT_TRUE(log.Contains("TimeServer: 1600000000"));
    EXPECT_TRUE(log.Contains("Time Server now:"));
    // The held answer does not advance by itself.
    scene.clock.AdvanceWall(std::chrono::seconds(30));
    EXPECT_EQ(clock.GetTimeNow().ToIso8601(), "2020-09-13T12:26:40Z");
}

TEST_F(TimeServerTest, WithTheDefaultKindNothingIsSentAndEveryMinuteSucceeds) {
    TimeServerModule& clock = Module(TimeUrl());
    // The test relies on this default and sets no kind itself.
    ASSERT_EQ(clock.CheckType(), TimeCheckType::AllOffline);
    clock.RequestTimeAuto(60, Keep());
    EXPECT_TRUE(results.empty());  // first on the next frame
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(server.http.Pending(), 0u);
    // A minute of frames, give or take the rounding of summed frame times.
    Frames(60 * 60 - 10);
    // 3591 frames have run, just short of a minute, so there is still one result. The next 20
    // bring the count to 3611 and the second result.
    EXPECT_EQ(results.size(), 1u);
    Frames(20);
    EXPECT_EQ(results.size(), 2u);
    Frames(60 * 60 * 2);
    // Two more minutes of frames add two results to the two before.
    EXPECT_EQ(results, std::vector<bool>(4, true));
    // Success does not mean a server time is held: offline, the module gives the device's clock.
    EXPECT_FALSE(clock.IsHaveTimeNow());
    EXPECT_EQ(clock.GetTimeNow().ToTimePoint(), scene.clock.Now());
}

TEST_F(TimeServerTest, WithoutTheServerOnlyAllOnlineReportsTheFailure) {
    const std::string url = TimeUrl();
    server.Stop();
    // Both kinds meet the same refused connection and log it, but Mix still reports success
    // because the device's time will do.
    for (const auto& [kind, expected] :
         {std::pair{TimeCheckType::AllOnline, false}, std::pair{TimeCheckType::Mix, true}}) {
        results.clear();
        TimeServerModule& clock = Module(url);
        clock.SetCheckType(kind);
        fizzwell::testing::EngineLogCapture log;
        clock.RequestTimeNow(Keep());
        server.PollUntilDone();
        EXPECT_EQ(results, std::vector<bool>{expected});
        EXPECT_TRUE(log.Contains("Error get time server: "));
        // The device's clock stands in.
        EXPECT_FALSE(clock.IsHaveTimeNow());
        EXPECT_EQ(clock.GetTimeNow().ToTimePoint(), scene.clock.Now());
    }
}

TEST_F(TimeServerTest, AnAnswerThatIsNotATimeIsAFailureAndDropsTheHeldOne) {
    TimeServerModule& clock = Module(TimeUrl());
    clock.SetCheckType(TimeCheckType::AllOnline);
    clock.RequestTimeNow(Keep());
    server.PollUntilDone();
    ASSERT_TRUE(clock.IsHaveTimeNow());
    // A JSON document where the seconds should be.
    clock.SetServerURL(server.Url() + "/getRankTable.php");
    fizzwell::testing::EngineLogCapture log;
    clock.RequestTimeNow(Keep());
    server.PollUntilDone();
    // The failed request does more than report false: it also drops the time held from the first
    // one.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("error to long"));
    EXPECT_FALSE(clock.IsHaveTimeNow());
}

TEST_F(TimeServerTest, OneRequestAtATime) {
    TimeServerModule& clock = Module(TimeUrl());
    clock.SetCheckType(TimeCheckType::Mix);
    clock.RequestTimeNow(Keep());
    clock.RequestTimeNow(Keep());  // in flight: this callback never runs
    server.PollUntilDone();
    // Two calls but one result, so the second was ignored, not queued. Once the first is done, a
    // new request goes through.
    EXPECT_EQ(results, std::vector<bool>{true});
    clock.RequestTimeNow(Keep());
    server.PollUntilDone();
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(TimeServerTest, TheAutomaticRequestAsksAgainOnlyAfterTheDelay) {
    TimeServerModule& clock = Module(TimeUrl());
    clock.SetCheckType(TimeCheckType::AllOnline);
    clock.RequestTimeAuto(60, Keep());
    Frames(1);
    // Polls the network without stepping the scene, so the wait for the next request does not move
    // on meanwhile.
    server.PollUntilDone();
    ASSERT_EQ(results, std::vector<bool>{true});
    // Moves the server a minute ahead, so that the second answer can be told from the first.
    server.serverSeconds = 1600000060;
    // 59 seconds of frames at 60 a second, one short of the delay, so no new request is due. The
    // 120 frames that follow carry it past 60.
    Frames(60 * 59);
    server.PollUntilDone();
    EXPECT_EQ(results.size(), 1u);
    Frames(60 * 2);
    server.PollUntilDone();
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(clock.GetTimeNow().ToIso8601(), "2020-09-13T12:27:40Z");
}

}  // namespace
}  // namespace services
