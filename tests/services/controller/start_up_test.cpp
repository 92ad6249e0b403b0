/*
 * Follows a controller from assembly through the wake-up step into its first frames. It looks at
 * what is sent or decided at each stage: readiness events held until the first frame, the tick
 * once per second, the new-install flag and the advertising id. Wake stops before the first frame,
 * while Start is used where the stages in between do not matter. Runs in one test share a store
 * file, so a second run sees what the first one saved.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/events/event_list.h"
#include "tests/services/support/services_run.h"

namespace {

using fizzwell::testing::RunOptions;
using fizzwell::testing::ServicesRun;
using fizzwell::testing::StoreFile;
using game::core::EventList;
using Names = std::vector<std::string>;

class StartUpTest : public ::testing::Test {
protected:
    StoreFile file;
};

TEST_F(StartUpTest, ReadinessEventsWaitForTheFirstFrameAndKeepTheirOrder) {
    ServicesRun run(file);
    // Stops before any frame, so the events raised below must be held back.
    run.Wake();
    // The placeholder social SDK reported during the wake-up step.
    run.controller->RaiseInitEvent("Service.TEST_A");
    run.controller->RaiseInitEvent("Service.TEST_B");
    EXPECT_EQ(run.events->Names("Service.").size(), 0u);

    run.Step();
    // Held events leave in the order in which they were raised, before those that arise during the
    // frame itself.
    EXPECT_EQ(run.events->Names("Service."),
              (Names{EventList::Service::SOCIAL_SDK_LOADED, "Service.TEST_A", "Service.TEST_B",
                     // The scripted network's start report, handled in that frame.
                     EventList::Service::INIT_AD_DONE,
                     // The server clock's first automatic check, on the frame
                     // after the wake-up step (the default kind trusts the device).
                     EventList::Service::UPDATE_TIME_SERVER}));
    for (const auto& entry : run.events->entries) EXPECT_EQ(entry.sender, run.controller) << entry.name;

    // Later ones go out at once.
    run.controller->RaiseInitEvent("Service.TEST_C");
    // No frame lies between raising and checking, unlike before the first frame.
    EXPECT_EQ(run.events->Names("Service.").back(), "Service.TEST_C");
    run.Step();
    // The held events were sent once; another frame must not repeat them.
    EXPECT_EQ(run.events->Count("Service.TEST_A"), 1);
}

TEST_F(StartUpTest, ThePlaceholderAnalyticsSdkSendsNoReadinessEvent) {
    ServicesRun run(file);
    run.Start();
    // Some extra frames, so that a late event would still be caught.
    run.Step(3);
    EXPECT_EQ(run.events->Count(EventList::Service::SOCIAL_SDK_LOADED), 1);
    EXPECT_EQ(run.events->Count(EventList::Service::ANALYTICS_SDK_LOADED), 0);
    EXPECT_EQ(run.events->Count(EventList::Service::REMOTE_CONFIG_LOADED), 0);
}

TEST_F(StartUpTest, CountOneSecComesOncePerRealSecondWhateverTheTimeScale) {
    ServicesRun run(file);
    run.Start();
    run.fixture.clock.SetTimeScale(0.25);
    const std::string tick = EventList::Service::COUNT_ONE_SEC;
    // 60 frames make one real second: none after 59, one after 60, two after 120 and twelve after
    // 720. On game time, slowed to a quarter, 720 frames would give 3 ticks.
    run.Step(59);
    EXPECT_EQ(run.events->Count(tick), 0);
    run.Step(1);
    EXPECT_EQ(run.events->Count(tick), 1);
    run.Step(60);
    EXPECT_EQ(run.events->Count(tick), 2);
    run.Step(600);
    EXPECT_EQ(run.events->Count(tick), 12);
    for (const auto& entry : run.events->entries)
        if (entry.name == tick) {
            EXPECT_EQ(entry.sender, run.controller);
        }
}

TEST_F(StartUpTest, AFailingTickListenerDoesNotStopTheTick) {
    ServicesRun run(file);
    run.Start();
    // Throws at each tick. The 180 frames must still bring three ticks, with the listener's error
    // written to the log.
    run.events->onEvent = [](const std::string& name) {
        if (name == EventList::Service::COUNT_ONE_SEC) throw std::runtime_error("listener broke");
    };
    run.Step(180);
    EXPECT_EQ(run.events->Count(EventList::Service::COUNT_ONE_SEC), 3);
    EXPECT_TRUE(run.log.Contains("listener broke"));
}

TEST_F(StartUpTest, OnlyTheFirstRunIsANewInstall) {
    for (const bool expected : {true, false}) {
        ServicesRun run(file);
        run.Start();
        EXPECT_EQ(run.controller->IsNewInstall(), expected);
        // The fallback is true, so a missing key would fail: the first run must have stored false.
        EXPECT_FALSE(run.controller->DataNormal().GetBool("ServiceFirstTime", true));
        // Writes the flag out, so that the second pass finds it and is no new install.
        run.controller->SaveData();
    }
}

TEST_F(StartUpTest, TheAdvertisingIdComesFromThePreferencesOrThePlatformAndIsNeverStored) {
    int asked = 0;
    RunOptions options;
    // Answers during the request itself, with the id, a flag and an error text; the three appear
    // in this order in the log line.
    options.requestAdvertisingId = [&asked](auto answer) {
        ++asked;
        answer("ad-123", true, "");
    };
    {
        ServicesRun run(file, options);
        run.Start();
        run.Step();
        EXPECT_EQ(run.controller->UserIDFA(), "ad-123");
        EXPECT_TRUE(run.log.Contains("advertisingId ad-123 , true , "));
        EXPECT_FALSE(run.controller->DataNormal().HasKey("UserIDFA")) << "kept in memory only";
        run.controller->SaveData();
    }
    ServicesRun stored(file, options);
    // Set before Start, because start-up decides there whether to ask the platform. The count of
    // requests therefore stays at 1 from the first run.
    stored.controller->DataNormal().SetString("UserIDFA", "from-prefs");
    stored.Start();
    stored.Step();
    EXPECT_EQ(stored.controller->UserIDFA(), "from-prefs");
    EXPECT_EQ(asked, 1) << "a stored id is used without asking the platform";
}

TEST_F(StartUpTest, TheWakeUpStepRunsOnce) {
    ServicesRun run(file);
    run.Start();
    // A second wake-up must do nothing: the network would otherwise be started twice and readiness
    // be reported again.
    run.controller->BehaviourAwake();
    run.Step();
    EXPECT_EQ(run.ads.calls.front(), "Init");
    EXPECT_EQ(std::count(run.ads.calls.begin(), run.ads.calls.end(), "Init"), 1);
    EXPECT_EQ(run.events->Count(EventList::Service::SOCIAL_SDK_LOADED), 1);
}

// A device run needs a network factory, and a sink factory unless analytics go to the log. The
// constructor throws when one is absent, so a wrong setup fails before the scene runs.
TEST_F(StartUpTest, ADeviceRunWithoutItsModulesIsRefusedAtAssembly) {
    struct Case {
        const char* name;
        bool withNetwork;
        bool withSinks;
        bool isTestNoAnalytic;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"no network", false, true, false, true},
        {"no sinks", true, false, false, true},
        {"no sinks, analytics to the log", true, false, true, false},
        {"both", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services::ServicesSetup setup{file.Store(), fizzwell::testing::TestSecuritySettings()};
        setup.isEditor = false;
        setup.config.IsTestNoAnalytic = c.isTestNoAnalytic;
        // What counts is that a factory is set: this one returns null, and the construction is
        // still accepted.
        if (c.withNetwork) setup.device.makeAdsNetwork = [](engine::Dispatcher&) { return nullptr; };
        if (c.withSinks)
            setup.device.makeAnalyticsSinks = [] { return std::vector<std::unique_ptr<services::IAnalyticEvent>>{}; };
        if (c.refused)
            EXPECT_THROW(services::ServicesController{setup}, std::invalid_argument);
        else
            EXPECT_NO_THROW(services::ServicesController{setup});
    }
}

}  // namespace
