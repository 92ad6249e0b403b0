#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Clock;
}

namespace game::core {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date-time that remembers whether it is UTC, local or neither,
// stored as 100-nanosecond ticks since 0001-01-01T00:00:00 of its own
// reckoning. The default is that zero date. Stored records write it as ISO
// 8601 keeping the kind: "Z" for UTC, the local offset for local times, no
// suffix for unspecified ones.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The game clock's now (see UseClock), local or UTC.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromTimePoint(std::chrono::system_clock::time_point at, DateTimeKind kind);
    static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind = DateTimeKind::Unspecified);

    // The instant; unspecified times are read as local ones.
    std::chrono::system_clock::time_point ToTimePoint() const;
    // Midnight of the same calendar day, same kind.
    DateTime Date() const { return {ticks - ticks % kTicksPerDay, kind}; }
    DateTime AddSeconds(double seconds) const;
    // The instant as ticks of UTC; unspecified times are read as local ones.
    std::int64_t UtcTicks() const;
    // Seconds from other to this, both taken as instants.
    double SecondsSince(const DateTime& other) const;

    std::string ToIso8601() const;
    // Accepts what ToIso8601 writes: up to seven fraction digits, then "Z",
    // "+hh:mm", "-hh:mm" or nothing. An offset gives a local time.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    bool operator==(const DateTime&) const = default;

    // Where Now reads the wall clock: the scene's clock in the game, a frozen
    // one in tests; null goes back to the system clock.
    static void UseClock(const engine::Clock* clock);
};

}  // namespace game::core
