/*
 * Checks how a grant of free lives turns the stored end time, the current time and a number of
 * seconds into a new stored end time.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/play/free_lives.h"

namespace game::play {
namespace {

using core::DateTime;
using core::DateTimeKind;

TEST(FreeLives, AGrantLengthensARunningWindowAndRestartsAnEndedOne) {
    const DateTime now = DateTime::FromCivil(2024, 3, 10, 12, 0, 0, DateTimeKind::Local);
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        DateTime expectedEnd;
    };
    // A window with 300 seconds left ends 300 + 1200 = 1500 seconds from now. One that ended 300
    // seconds ago counts from now, giving 1200, as do absent, empty and unreadable texts.
    const Case cases[] = {
        {"none yet", std::nullopt, now.AddSeconds(1200)},
        {"empty text", std::string(), now.AddSeconds(1200)},
        {"still running", now.AddSeconds(300).ToIso8601(), now.AddSeconds(1500)},
        {"already over", now.AddSeconds(-300).ToIso8601(), now.AddSeconds(1200)},
        {"unreadable", std::string("yesterday"), now.AddSeconds(1200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DateTime> end = DateTime::ParseIso8601(ExtendFreeLives(c.stored, now, 1200));
        ASSERT_TRUE(end);
        EXPECT_DOUBLE_EQ(end->SecondsSince(c.expectedEnd), 0);
    }
}

}  // namespace
}  // namespace game::play
