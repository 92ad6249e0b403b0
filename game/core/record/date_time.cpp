/*
 * Converts between calendar fields, ISO 8601 text, system clock instants and DateTime, a count of
 * 100-nanosecond ticks from 0001-01-01 plus a kind. The ticks hold the reading of the kind's own
 * clock, so a local value must pass through UtcTicks() before it is compared or turned into an
 * instant. The zone offset is looked up afresh for the instant concerned, since daylight saving
 * changes it. Floor division is used where dates before 1970 or before year 1 give negative
 * counts.
 */
#include "game/core/record/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/clock.h"

namespace game::core {

namespace {

using std::chrono::system_clock;

// Borrowed, not owned: the clock must outlive its use here or be replaced through UseClock(). Null
// selects the system clock.
const engine::Clock* g_Clock = nullptr;

system_clock::time_point WallNow() { return g_Clock ? g_Clock->Now() : system_clock::now(); }

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Counts days from 0001-01-01, which is day 0; 1970-01-02 gives 1 + 719162 = 719163. The date is
// not validated here, so ParseIso8601 checks it first.
std::int64_t DaysFromCivil(int y, int m, int d) {
    const auto ymd = std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(m)} /
                     std::chrono::day{static_cast<unsigned>(d)};
    return std::chrono::sys_days(ymd).time_since_epoch().count() + kUnixEpochDays;
}

std::int64_t UnixTicks(system_clock::time_point at) {
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    // Rounds down on both sides of 1970: -1 ns gives -(100 / 100) = -1 tick, where plain division
    // would give 0.
    const std::int64_t hundreds = since >= 0 ? since / 100 : -((-since + 99) / 100);
    return hundreds + kUnixEpochDays * DateTime::kTicksPerDay;
}

// The multiplication by 100 can overflow for distant dates, so callers must bound the ticks first,
// as ToTimePoint() does.
system_clock::time_point FromUnixTicks(std::int64_t ticks) {
    const auto since = std::chrono::nanoseconds((ticks - kUnixEpochDays * DateTime::kTicksPerDay) * 100);
    return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(since));
}

// The local zone's offset from UTC at a UTC instant, in seconds.
long LocalOffsetAt(std::time_t utc) {
    std::tm local{};
    localtime_r(&utc, &local);
    return local.tm_gmtoff;
}

// Rounds towards minus infinity: FloorDiv(-1, 86400) is 0 - 1 = -1, so a moment just before
// midnight stays in the earlier day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool ReadInt(std::string_view text, std::size_t at, std::size_t length, int& out) {
    if (at + length > text.size()) return false;
    // from_chars alone would accept a minus sign and stop quietly at a stray character, reading
    // "1x" as 1.
    for (std::size_t i = at; i < at + length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return std::from_chars(text.data() + at, text.data() + at + length, out).ec == std::errc{};
}

}  // namespace

void DateTime::UseClock(const engine::Clock* clock) { g_Clock = clock; }

DateTime DateTime::Now() { return FromTimePoint(WallNow(), DateTimeKind::Local); }
DateTime DateTime::UtcNow() { return FromTimePoint(WallNow(), DateTimeKind::Utc); }

DateTime DateTime::FromTimePoint(system_clock::time_point at, DateTimeKind kind) {
    std::int64_t value = UnixTicks(at);
    // Every kind but Utc gets the local wall reading.
    if (kind != DateTimeKind::Utc) {
        value += static_cast<std::int64_t>(LocalOffsetAt(system_clock::to_time_t(at))) * kTicksPerSecond;
    }
    return {value, kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 +
                                 second;
    return {DaysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond, kind};
}

std::int64_t DateTime::UtcTicks() const {
    if (kind == DateTimeKind::Utc) return ticks;
    // Local wall time to an instant: guess with the offset at the wall time
    // read as UTC, then correct once with the offset at the guess (enough
    // for every real zone, also across a daylight-saving change).
    const std::int64_t wallSeconds = FloorDiv(ticks - kUnixEpochDays * kTicksPerDay, kTicksPerSecond);
    const long first = LocalOffsetAt(static_cast<std::time_t>(wallSeconds));
    // Example: a zone goes from +1 h to +2 h at 01:00 UTC. Wall time 01:30 read as UTC lies after
    // the change, so the first offset is 7200; 01:30 minus 2 h is 23:30 UTC, where the offset is
    // 3600, giving the correct 00:30 UTC.
    const long second = LocalOffsetAt(static_cast<std::time_t>(wallSeconds - first));
    return ticks - static_cast<std::int64_t>(second) * kTicksPerSecond;
}

system_clock::time_point DateTime::ToTimePoint() const {
    // The clock's nanoseconds reach only a few centuries around 1970; dates
    // outside (the zero date) saturate.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
    const std::int64_t sinceEpoch = UtcTicks() - kUnixEpochDays * kTicksPerDay;
    // Beyond this limit the conversion to nanoseconds would overflow. The zero date lies about
    // 6.2e17 ticks before 1970, past the limit of about 9.2e16, and gives min().
    if (sinceEpoch >= kLimit) return system_clock::time_point::max();
    if (sinceEpoch <= -kLimit) return system_clock::time_point::min();
    return FromUnixTicks(UtcTicks());
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick instead of truncating, and keeps the kind.
    return {ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)), kind};
}

double DateTime::SecondsSince(const DateTime& other) const {
    // Both sides go through UTC, so values of different kinds can be subtracted; the result is
    // negative when other is later.
    return static_cast<double>(UtcTicks() - other.UtcTicks()) / kTicksPerSecond;
}

std::string DateTime::ToIso8601() const {
    const std::int64_t days = FloorDiv(ticks, kTicksPerDay);
    const std::int64_t inDay = ticks - days * kTicksPerDay;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days - kUnixEpochDays}}};
    const std::int64_t secondsInDay = inDay / kTicksPerSecond;
    const std::int64_t fraction = inDay % kTicksPerSecond;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                               static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                               static_cast<int>(secondsInDay / 3600), static_cast<int>(secondsInDay / 60 % 60),
                               static_cast<int>(secondsInDay % 60));
    std::string out(text, static_cast<std::size_t>(length));
    if (fraction != 0) {
        // Padded to seven digits, then trimmed: 5000000 ticks become ".5000000" and then ".5". A
        // nonzero fraction guarantees that trimming stops before the point.
        std::snprintf(text, sizeof text, ".%07lld", static_cast<long long>(fraction));
        std::string digits(text);
        while (digits.back() == '0') digits.pop_back();
        out += digits;
    }
    if (kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind == DateTimeKind::Local) {
        const long offset = LocalOffsetAt(
            static_cast<std::time_t>(FloorDiv(UtcTicks() - kUnixEpochDays * kTicksPerDay, kTicksPerSecond)));
        // Split without its sign, so that an offset of -19800 s prints as "-05:30" with a single
        // minus.
        const long magnitude = offset < 0 ? -offset : offset;
        length = std::snprintf(text, sizeof text, "%c%02ld:%02ld", offset < 0 ? '-' : '+', magnitude / 3600,
                               magnitude / 60 % 60);
        out.append(text, static_cast<std::size_t>(length));
    }
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test comes first because the others index into the text.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!ReadInt(text, 0, 4, year) || !ReadInt(text, 5, 2, month) || !ReadInt(text, 8, 2, day) ||
        !ReadInt(text, 11, 2, hour) || !ReadInt(text, 14, 2, minute) || !ReadInt(text, 17, 2, second))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return std::nullopt;

    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 and 5 * 100000,
        // making 2500000 ticks. An eighth digit is refused, being finer than a tick.
        std::int64_t scale = kTicksPerSecond;
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (at - start >= 7) return std::nullopt;
            scale /= 10;
            fraction += (text[at] - '0') * scale;
            ++at;
        }
        if (at == start) return std::nullopt;
    }
    DateTime result = FromCivil(year, month, day, hour, minute, second);
    result.ticks += fraction;
    // Without a suffix the reading is kept as written, with the kind FromCivil() gives by default.
    if (at == text.size()) return result;
    if (text[at] == 'Z' && at + 1 == text.size()) {
        result.kind = DateTimeKind::Utc;
        return result;
    }
    int offsetHours = 0, offsetMinutes = 0;
    // Accepts exactly six characters such as "+02:00"; the length is checked before the colon is
    // indexed.
    if ((text[at] != '+' && text[at] != '-') || text.size() != at + 6 || text[at + 3] != ':' ||
        !ReadInt(text, at + 1, 2, offsetHours) || !ReadInt(text, at + 4, 2, offsetMinutes) || offsetHours > 23 ||
        offsetMinutes > 59)
        return std::nullopt;
    // For "12:00:00+02:00" the offset is 7200 s, so the instant is 10:00 UTC; a device at +1 h
    // then stores 11:00 as Local.
    const std::int64_t offset = (static_cast<std::int64_t>(offsetHours) * 3600 +
                                 static_cast<std::int64_t>(offsetMinutes) * 60) *
                                (text[at] == '-' ? -1 : 1) * kTicksPerSecond;
    // An instant with an offset becomes this device's local time.
    const std::int64_t utc = result.ticks - offset;
    const long local = LocalOffsetAt(
        static_cast<std::time_t>(FloorDiv(utc - kUnixEpochDays * kTicksPerDay, kTicksPerSecond)));
    return DateTime{utc + static_cast<std::int64_t>(local) * kTicksPerSecond, DateTimeKind::Local};
}

}  // namespace game::core
