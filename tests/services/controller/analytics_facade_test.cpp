/*
 * Pushes events and user properties through a ServicesController and compares the lines that the
 * placeholder sink writes to the log. A line holds the event name and its parameters as JSON with
 * sorted keys, where the controller has added the standard entries and a running count per event
 * name. The counts are kept in the plain store, so a run that reopens the same file goes on from
 * the saved number.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/analytics/analytic_event.h"
#include "tests/services/support/services_run.h"

namespace {

using fizzwell::testing::MockEvents;
using fizzwell::testing::RunOptions;
using fizzwell::testing::ServicesRun;
using fizzwell::testing::StoreFile;
using services::AnalyticParams;
using Lines = std::vector<std::string>;

// An event the way the game's event classes are written: its base's map
// plus its own entries.
class LevelEvent : public services::AnalyticEvent {
public:
    std::string Name() const override { return "play_level"; }
    AnalyticParams Params() const override {
        AnalyticParams params = AnalyticEvent::Params();
        params["level"] = 7;
        return params;
    }
};

class AnalyticsFacadeTest : public ::testing::Test {
protected:
    StoreFile file;
};

TEST_F(AnalyticsFacadeTest, ThePlaceholderRunLogsEveryPushWithTheStandardParameters) {
    for (const bool isEditor : {true, false}) {
        SCOPED_TRACE(isEditor);
        RunOptions options;
        options.isEditor = isEditor;
        // The second pass is not a placeholder run, but this setting sends its events to the log
        // too, so both passes expect the same lines.
        options.config.IsTestNoAnalytic = !isEditor;
        ServicesRun run(file, options);
        run.Start();
        // Both passes use one store file, so the counters are put back to 0 to make each first
        // push count 1.
        run.controller->DataNormal().SetInt("EventCount.play_level", 0);
        run.controller->DataNormal().SetInt("EventCount.win", 0);

        // An event object and a push by name share the counter of their name: these two give count
        // 1 and 2.
        run.controller->PushEvent(LevelEvent{});
        run.controller->PushEvent("play_level", 1, {{"level", 8}});
        // The gold value does not fit into 32 bits and must come through whole. The enum value is
        // logged as its number, 108 for Ocean.
        run.controller->PushEvent("win", 1,
                                  {{"move", 12},
                                   {"gold", std::int64_t{5'000'000'000}},
                                   {"ratio", 0.5f},
                                   {"theme", services::EnumParam(game::core::ThemeType::Ocean)},
                                   {"text", "a b"}});
        EXPECT_EQ(
            MockEvents(run.log.Text()),
            (Lines{
                R"(play_level: {"Dx":1,"Dy":1,"count":1,"level":7})",
                R"(play_level: {"Dx":1,"Dy":1,"count":2,"level":8})",
                R"(win: {"Dx":1,"Dy":1,"count":1,"gold":5000000000,"move":12,"ratio":0.5,"text":"a b","theme":108})"}));
    }
}

TEST_F(AnalyticsFacadeTest, UserPropertiesAreLogged) {
    ServicesRun run(file);
    run.Start();
    run.controller->SetUserProperty("Gold", "120");
    EXPECT_TRUE(run.log.Contains("AnalyticMock SetUserProperty: Gold; 120"));
}

// The provider is asked at each push of its event, and its entries win over those of the push:
// level 3 becomes 99. The push of win neither calls it nor gets its entries.
TEST_F(AnalyticsFacadeTest, ACustomParameterProviderAddsToEveryPushOfItsEventOnly) {
    ServicesRun run(file);
    run.Start();
    services::ServiceData& data = run.controller->GetServiceData();
    int calls = 0;
    data.SetDictEventParam("play_level", [&calls] {
        ++calls;
        return AnalyticParams{{"level", 99}, {"skin", "glass"}};
    });
    data.SetDictEventParam("play_level", nullptr);  // ignored: the provider stays

    run.controller->PushEvent("play_level", 1, {{"level", 3}});
    run.controller->PushEvent("win");
    EXPECT_EQ(calls, 1);
    const Lines lines = MockEvents(run.log.Text());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"(play_level: {"Dx":1,"Dy":1,"count":1,"level":99,"skin":"glass"})");
    EXPECT_EQ(lines[1], R"(win: {"Dx":1,"Dy":1,"count":1})");
}

// Pushes and user properties made before the wake-up step are held back, not lost, and keep their
// count.
TEST_F(AnalyticsFacadeTest, PushesBeforeTheSinksExistAreHandedOutAtStartUp) {
    ServicesRun run(file);
    run.controller->PushEvent("early");
    run.controller->SetUserProperty("Gold", "5");
    EXPECT_TRUE(MockEvents(run.log.Text()).empty());
    run.Wake();
    EXPECT_EQ(MockEvents(run.log.Text()), Lines{R"(early: {"Dx":1,"Dy":1,"count":1})"});
    EXPECT_TRUE(run.log.Contains("AnalyticMock SetUserProperty: Gold; 5"));
    // From now on a push is logged at once. Two lines in total also show that the held one was not
    // handed out twice.
    run.controller->PushEvent("early");
    EXPECT_EQ(MockEvents(run.log.Text()).size(), 2u);
}

TEST_F(AnalyticsFacadeTest, CountsPersistAcrossRuns) {
    {
        ServicesRun run(file);
        run.Start();
        run.controller->PushEvent("win");
        run.controller->PushEvent("win");
        // Writes the count of 2 to disk before the file is reopened, so the next push is the
        // third.
        run.controller->SaveData();
    }
    file.Reopen();
    ServicesRun run(file);
    run.Start();
    run.controller->PushEvent("win");
    EXPECT_EQ(MockEvents(run.log.Text()).back(), R"(win: {"Dx":1,"Dy":1,"count":3})");
}

}  // namespace
