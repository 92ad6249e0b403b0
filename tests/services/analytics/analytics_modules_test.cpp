/*
 * Checks the event counter, the retention counter and the logging event sink. The two counters run
 * over a real preferences store on a test file, so the tests can look at the stored keys, plant
 * damaged values and build a second module over the same data. The sink keeps to itself and is
 * judged by what appears in the captured engine log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/data/json_service.h"
#include "game/core/data/player_prefs_module.h"
#include "services/analytics/analytic_event_mock.h"
#include "services/analytics/event_count_module.h"
#include "services/analytics/retention_module.h"
#include "tests/game/data/store_test_support.h"
#include "tests/game/support/engine_log_capture.h"

namespace {

using fizzwell::testing::StoreFile;
using game::core::DateTime;

// The order of the members matters: store is built from json and file, so both must come before it
// and outlive it.
class AnalyticsModulesTest : public ::testing::Test {
protected:
    StoreFile file;
    game::core::JsonService json;
    game::core::PlayerPrefsModule store{json, file.Store()};
};

TEST_F(AnalyticsModulesTest, EventCountsLiveInThePlainStorePerEvent) {
    services::EventCountModule counts(store);
    EXPECT_EQ(counts.GetCount("win"), 0);
    EXPECT_EQ(counts.IncreaseCount("win"), 1);
    EXPECT_EQ(counts.IncreaseCount("win"), 2);
    EXPECT_EQ(counts.IncreaseCount("lose"), 1);
    // Reads the store directly to pin the key, "EventCount." plus the event name; a changed key
    // would lose the counts players already have.
    EXPECT_EQ(store.GetInt("EventCount.win", 0), 2);
    counts.ResetCount("win");
    EXPECT_EQ(counts.GetCount("win"), 0);
    EXPECT_EQ(counts.GetCount("lose"), 1);
}

TEST_F(AnalyticsModulesTest, DayCountersFollowCalendarDatesAndWholeDays) {
    struct Step {
        int day;
        int hour;
        int dx;
        int dy;
    };
    // Day 0 is 2024-03-01.
    const std::vector<Step> steps = {
        {0, 8, 1, 1},
        {1, 9, 2, 2},
        {1, 23, 2, 2},
        // Nothing on day 2; only two whole 24-hour periods since day 0, 08:00.
        {3, 7, 3, 3},
        {3, 8, 3, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day) + " " + std::to_string(s.hour) + ":00");
        // A fresh module each time, as after a restart: the counts come from the store.
        services::RetentionModule retention(store);
        // Before UpdateTimeNow a new module reports 1, whatever the store holds from earlier
        // steps.
        EXPECT_EQ(retention.GetCountDate(), 1);
        // Day 3 becomes 4 March, as the offset is added to the first of the month.
        retention.UpdateTimeNow(DateTime::FromCivil(2024, 3, 1 + s.day, s.hour, 0, 0, game::core::DateTimeKind::Local));
        // GetCountDate counts the different dates seen: days 0, 1 and 3 make 3, and the second
        // visit on day 1 adds nothing.
        EXPECT_EQ(retention.GetCountDate(), s.dx);
        // GetCountDay is one more than the whole 24-hour periods since the first visit: day 3 at
        // 07:00 is 71 hours, so 2 + 1 = 3, and an hour later 72 hours give 4.
        EXPECT_EQ(retention.GetCountDay(), s.dy);
    }
}

TEST_F(AnalyticsModulesTest, DamagedStoredTimesCountFromNow) {
    store.SetString("Retention.FirstTime", "yesterday");
    // This one does parse as a number, so a check for digits alone would not be enough; a negative
    // time has to be refused too.
    store.SetString("Retention.LastTime", "-5");
    services::RetentionModule retention(store);
    const DateTime now = DateTime::FromCivil(2024, 3, 9, 12, 0, 0, game::core::DateTimeKind::Local);
    retention.UpdateTimeNow(now);
    EXPECT_EQ(retention.GetCountDate(), 1);
    EXPECT_EQ(retention.GetCountDay(), 1);
    // The damaged text is replaced by the current ticks as decimal text, so the next run starts
    // from a good value.
    EXPECT_EQ(store.GetString("Retention.LastTime", ""), std::to_string(now.ticks));
}

TEST(AnalyticEventMock, LogsUnlessDisabledAndSurvivesTextThatIsNotUtf8) {
    fizzwell::testing::EngineLogCapture log;
    services::AnalyticEventMock sink;
    sink.PushEvent("win", 1, {{"move", 3}});
    EXPECT_TRUE(log.Contains(R"(AnalyticMockEvent win: {"move":3})"));
    // The bytes FF and FE cannot occur in UTF-8, and a strict JSON writer may throw on them; the
    // event must still reach the log under its name.
    EXPECT_NO_THROW(sink.PushEvent("odd", 1, {{"text", std::string("\xff\xfe")}}));
    EXPECT_TRUE(log.Contains("AnalyticMockEvent odd: "));

    sink.SetIsDisable(true);
    sink.PushEvent("dropped", 1, {});
    EXPECT_FALSE(log.Contains("dropped"));
}

}  // namespace
