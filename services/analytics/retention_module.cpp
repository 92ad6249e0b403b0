/*
 * Counts days from times kept in the store as decimal tick text. UpdateTimeNow loads the first and
 * last times and both counters, advances them, and saves the result; until it has run, the getters
 * return 1.
 */
#include "services/analytics/retention_module.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace services {

using game::core::DateTime;

DateTime RetentionModule::ReadTime(const char* key, const DateTime& fallback) const {
    const std::string text = m_Store.GetString(key, "");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Damaged entries read as the fallback: counting on from garbage would
    // report nonsense days.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || ticks < 0) return fallback;
    // Only the ticks are stored, so the kind is taken from the fallback.
    return {ticks, fallback.kind};
}

void RetentionModule::WriteTime(const char* key, const DateTime& time) {
    m_Store.SetString(key, std::to_string(time.ticks));
}

void RetentionModule::UpdateTimeNow(const DateTime& now) {
    DateTime first = now;
    DateTime last = now;
    if (m_Store.HasKey(FIRST_TIME_KEY)) {
        first = ReadTime(FIRST_TIME_KEY, now);
        last = ReadTime(LAST_TIME_KEY, now);
    } else {
        WriteTime(FIRST_TIME_KEY, now);
        WriteTime(LAST_TIME_KEY, now);
    }
    m_CountDate = m_Store.GetInt(COUNT_DATE_KEY, 1);
    m_CountDay = m_Store.GetInt(COUNT_DAY_KEY, 1);

    // Any change of date adds one, however many days were skipped. This must come before the last
    // time is overwritten below.
    if (last.Date().ticks != now.Date().ticks && m_CountDate < std::numeric_limits<int>::max()) ++m_CountDate;
    WriteTime(LAST_TIME_KEY, now);
    const std::int64_t sinceFirst = now.ticks - first.ticks;
    // A time before the first one leaves the stored day as it was. Otherwise 36 hours gives 1
    // whole period plus 1, so day 2.
    if (sinceFirst >= 0) {
        const std::int64_t days = sinceFirst / DateTime::kTicksPerDay + 1;
        m_CountDay = static_cast<int>(std::min<std::int64_t>(days, std::numeric_limits<int>::max()));
    }

    m_Store.SetInt(COUNT_DATE_KEY, m_CountDate);
    m_Store.SetInt(COUNT_DAY_KEY, m_CountDay);
}

}  // namespace services
