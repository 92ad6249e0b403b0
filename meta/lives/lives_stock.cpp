/*
 * Works out how many lives the player has from a stored count and the stored start of the running
 * refill period, so no timer has to run. Refresh turns the elapsed time into lives and writes both
 * values back; the checks for starting a level go through it first. The object holds a reference
 * to the record, which must outlive it. The format functions turn the resulting status into text.
 */
#include "meta/lives/lives_stock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"

namespace meta::lives {

using game::core::DateTime;

namespace {

// Stored date texts that cannot be read count as not set.
std::optional<DateTime> ReadMoment(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return DateTime::ParseIso8601(*text);
}

}  // namespace

// Out-of-range settings are pulled in: a maximum of 0 becomes 1, a period of 0.4 seconds becomes
// 1, and the upper bound of 1e9 keeps the conversion to int in range.
LivesStock::LivesStock(game::core::PlayerSecret& record, int maxLives, double secondsPerLife)
    : m_Record(record),
      m_Max(std::max(1, maxLives)),
      m_Period(static_cast<int>(std::clamp(std::floor(secondsPerLife), 1.0, 1e9))) {}

bool LivesStock::IsFreeLives(const DateTime& now) const {
    const auto end = ReadMoment(m_Record.endTimeFreeLives);
    return end && end->SecondsSince(now) > 0;
}

LivesStatus LivesStock::Refresh(const DateTime& now) {
    LivesStatus status;
    std::optional<DateTime> start = ReadMoment(m_Record.oldTimeLives);
    if (!start) {
        start = now;
        m_Record.oldTimeLives = now.ToIso8601();
    }
    // The period's start is left as it was while the stock is full, so it can be long past;
    // TakeLifeForLevel resets it for that reason.
    if (m_Record.curentLives >= m_Max) {
        m_Record.curentLives = m_Max;
        status.isFull = true;
    } else {
        // Whole seconds; a clock moved backwards gives a negative span, which
        // shows as more than one period and grants nothing until it runs down.
        const auto elapsed = static_cast<long long>(std::floor(now.SecondsSince(*start)));
        // With a period of 1800, 1 life of 5 and 4000 seconds elapsed, 2 lives are granted and 400
        // seconds carried over: the count becomes 3, the start moves to 400 seconds ago and 1400
        // seconds remain.
        if (elapsed >= m_Period) {
            const long long periods = elapsed / m_Period;
            const long long into = elapsed % m_Period;
            m_Record.curentLives = static_cast<int>(std::min<long long>(m_Max, m_Record.curentLives + periods));
            m_Record.oldTimeLives = now.AddSeconds(-static_cast<double>(into)).ToIso8601();
            status.secondsLeft = m_Period - into;
        } else {
            status.secondsLeft = m_Period - elapsed;
        }
        if (m_Record.curentLives >= m_Max) {
            m_Record.curentLives = m_Max;
            status.isFull = true;
            status.secondsLeft = 0;
        }
    }
    status.lives = m_Record.curentLives;
    if (const auto end = ReadMoment(m_Record.endTimeFreeLives); end && end->SecondsSince(now) > 0) {
        status.isFree = true;
        // Rounded up so that a window with 0.3 seconds left shows 1 and not 0 while isFree is
        // still set.
        status.freeSecondsLeft = static_cast<long long>(std::ceil(end->SecondsSince(now)));
    }
    return status;
}

bool LivesStock::CanStartLevel(const DateTime& now) {
    const LivesStatus status = Refresh(now);
    return status.isFree || status.lives > 0;
}

bool LivesStock::TakeLifeForLevel(const DateTime& now) {
    const LivesStatus status = Refresh(now);
    if (status.isFree) return true;
    if (status.lives <= 0) return false;
    // Without this, the old start would make the next Refresh count the time spent full and could
    // hand the life straight back.
    if (status.isFull) m_Record.oldTimeLives = now.ToIso8601();
    m_Record.curentLives -= 1;
    // Stored soon: killing the game must not hand the life back.
    game::core::RequestRecordSave();
    return true;
}

// Leaves the period's start alone and works on the stored count, so callers wanting elapsed time
// credited first must call Refresh.
bool LivesStock::Refill() {
    if (m_Record.curentLives >= m_Max) return false;
    m_Record.curentLives = m_Max;
    game::core::RequestRecordSave();
    return true;
}

bool LivesStock::AddOne() {
    if (m_Record.curentLives >= m_Max) return false;
    m_Record.curentLives += 1;
    game::core::RequestRecordSave();
    return true;
}

// 3599 gives "59:59", 3600 gives "01:00:00" and 90000 gives "25:00:00"; negative input counts as
// 0.
std::string FormatRefill(long long seconds) {
    seconds = std::max(0LL, seconds);
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string FormatFreeWindow(long long seconds) {
    seconds = std::max(0LL, seconds);
    // Days are rounded down: 172799 seconds, one short of two days, still shows 1.
    if (seconds >= 86400) return "<size=90>" + std::to_string(seconds / 86400) + "</size> <size=60>D</size>";
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string StatusText(const LivesStatus& status) {
    // Free comes before full because both flags can be set at once, and the window's remaining
    // time is then shown.
    if (status.isFree) return FormatFreeWindow(status.freeSecondsLeft);
    if (status.isFull) return "Full";
    return FormatRefill(status.secondsLeft);
}

}  // namespace meta::lives
