// The lives stock's rules on a bare record, and its texts.
#include "meta/lives/lives_stock.h"

#include <gtest/gtest.h>

#include "game/core/record/player_secret.h"

namespace {

using game::core::DateTime;
using meta::lives::LivesStock;

// One fixed UTC instant serves as the clock, so elapsed times and expected texts never depend on
// when or where the tests run.
const DateTime kNow = DateTime::FromCivil(2026, 6, 1, 12, 0, 0, game::core::DateTimeKind::Utc);

TEST(LivesStockRules, APeriodUnderASecondCountsAsOneInsteadOfDividingByZero) {
    game::core::PlayerSecret record;
    record.curentLives = 0;
    record.oldTimeLives = kNow.AddSeconds(-3).ToIso8601();
    // The period of 0.25 seconds counts as 1, so the 3 seconds since the start text give 3 / 1 = 3
    // lives. That is below the maximum of 5, so the cap cannot hide a wrong count.
    LivesStock stock(record, 5, 0.25);
    const auto status = stock.Refresh(kNow);
    EXPECT_EQ(status.lives, 3);
    EXPECT_EQ(stock.WholePeriod(), 1);
}

TEST(LivesStockRules, UnreadableOrMissingStartTextIsTreatedAsNotSetAndStartsNow) {
    // The last text has the right shape but an impossible month, day and hour, so matching the
    // layout alone is not enough.
    for (const char* text : {"", "yesterday", "2026-13-45T99:00:00Z"}) {
        game::core::PlayerSecret record;
        record.curentLives = 3;
        record.oldTimeLives = text;
        LivesStock stock(record, 5, 900);
        const auto status = stock.Refresh(kNow);
        EXPECT_EQ(status.lives, 3) << text;
        EXPECT_EQ(status.secondsLeft, 900) << text;
        EXPECT_EQ(record.oldTimeLives, kNow.ToIso8601()) << text;
    }
}

TEST(LivesStockRules, TheStartRuleTakesNothingFromAnEmptyStockAndNothingInAFreeWindow) {
    game::core::PlayerSecret record;
    record.curentLives = 0;
    LivesStock stock(record, 5, 900);
    EXPECT_FALSE(stock.TakeLifeForLevel(kNow));
    EXPECT_EQ(record.curentLives, 0);
    // With the window open for another 60 seconds the same call answers true although the stock is
    // 0. The answer therefore means that the level may start, not that a life was taken.
    record.endTimeFreeLives = kNow.AddSeconds(60).ToIso8601();
    EXPECT_TRUE(stock.TakeLifeForLevel(kNow));
    EXPECT_EQ(record.curentLives, 0);
}

TEST(LivesStockRules, WinsInAFreeWindowMayRaiseTheStockAboveTheMaximumUntilItIsChecked) {
    game::core::PlayerSecret record;
    record.curentLives = 7;
    LivesStock stock(record, 5, 900);
    // Refresh trims 7 to 5 and writes that back to the record.
    EXPECT_TRUE(stock.Refresh(kNow).isFull);
    EXPECT_EQ(record.curentLives, 5);
}

TEST(LivesTexts, CountdownsAndTheFreeWindowsForms) {
    struct Case {
        long long seconds;
        const char* refill;
        const char* window;
    };
    // At 30 hours the refill text keeps counting hours, while the window text switches to whole
    // days: 108000 / 86400 gives 1. Negative seconds read as zero in both.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},
        {700, "11:40", "00:11:40"},
        {3599, "59:59", "00:59:59"},
        {3600, "01:00:00", "01:00:00"},
        {7200, "02:00:00", "02:00:00"},
        {86399, "23:59:59", "23:59:59"},
        {30LL * 3600, "30:00:00", "<size=90>1</size> <size=60>D</size>"},
        {-5, "00:00", "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meta::lives::FormatRefill(c.seconds), c.refill) << c.seconds;
        EXPECT_EQ(meta::lives::FormatFreeWindow(c.seconds), c.window) << c.seconds;
    }
}

}  // namespace
