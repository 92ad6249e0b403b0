/*
 * Keeps a countdown as one end moment and works out the rest from the clock at each call. Delta
 * feeds both the displayed text and the loop count, and SetTimeDone is the one place here that
 * moves the end. The two formatters depend on nothing but the seconds given to them.
 */
#include "game/core/record/time_count_down.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace game::core {

std::string FormatCountdown(double seconds) {
    // Clamping comes before rounding down, so a span past its end shows 00:00, and 59.9 seconds
    // shows 00:59.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    char text[32];
    if (whole < 3600) {
        std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    } else if (whole < 86400) {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        return {};
    }
    return text;
}

std::string FormatTimeSpan(double seconds) {
    const auto ticks = static_cast<long long>(std::llround(seconds * DateTime::kTicksPerSecond));
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest long long,
    // whose signed negation would overflow.
    const unsigned long long magnitude = ticks < 0 ? 0ULL - static_cast<unsigned long long>(ticks)
                                                   : static_cast<unsigned long long>(ticks);
    const unsigned long long perSecond = DateTime::kTicksPerSecond;
    const unsigned long long totalSeconds = magnitude / perSecond;
    const unsigned long long fraction = magnitude % perSecond;
    // Whole days go in front and the hours wrap at 24: 93784 seconds gives 1.02:03:04.
    const unsigned long long days = totalSeconds / 86400;
    char text[64];
    std::string out = ticks < 0 ? "-" : "";
    if (days > 0) out += std::to_string(days) + ".";
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", totalSeconds / 3600 % 24, totalSeconds / 60 % 60,
                  totalSeconds % 60);
    out += text;
    if (fraction != 0) {
        std::snprintf(text, sizeof text, ".%07llu", fraction);
        out += text;
    }
    return out;
}

double TimeCountDown::Delta() const { return timeDone.SecondsSince(DateTime::Now()); }

std::string TimeCountDown::TimeShow() const { return FormatCountdown(Delta()); }

void TimeCountDown::SetTimeDone(double seconds) { timeDone = DateTime::Now().AddSeconds(seconds); }

// Reading a finished loop moves its end, so the caller must use the count it gets: asking again at
// once normally gives 0. A finished one-shot keeps answering 1 until a new end is set.
int TimeCountDown::GetCountDoneTimes(double period) {
    const double delta = Delta();
    if (delta > 0) return 0;
    if (!isCountLoop) return 1;
    // A period of zero would count forever; one finished period is all it can mean.
    if (!(period > 0)) return 1;
    const double over = -delta;
    // With a period of 10 and an end 25 seconds ago, floor(2.5) + 1 gives 3 periods, and the new
    // end is 10 - 5 = 5 seconds away, in step with the old rhythm.
    const double periods = std::floor(over / period) + 1;
    SetTimeDone(period - std::fmod(over, period));
    // The limit is tested while the count is still a double, because converting an out-of-range
    // double to int is undefined.
    return periods >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(periods);
}

}  // namespace game::core
