#pragma once

#include "game/core/data/data_service.h"
#include "game/core/record/date_time.h"

namespace services {

// The player's day counters, carried by every analytics event: Dx counts the
// calendar dates the game has seen a trusted time on, Dy the whole 24-hour
// periods since the first one, plus one. Both start at 1 in each run and are
// brought up to date by UpdateTimeNow, which runs on every trusted time the
// server clock reports.
class RetentionModule {
public:
    static constexpr const char* FIRST_TIME_KEY = "Retention.FirstTime";
    static constexpr const char* LAST_TIME_KEY = "Retention.LastTime";
    static constexpr const char* COUNT_DATE_KEY = "Retention.CountDate";
    static constexpr const char* COUNT_DAY_KEY = "Retention.CountDay";

    explicit RetentionModule(game::core::IDataService& store) : m_Store(store) {}

    // `now` is the server clock's time in local terms.
    void UpdateTimeNow(const game::core::DateTime& now);

    int GetCountDate() const { return m_CountDate; }
    int GetCountDay() const { return m_CountDay; }

private:
    game::core::DateTime ReadTime(const char* key, const game::core::DateTime& fallback) const;
    void WriteTime(const char* key, const game::core::DateTime& time);

    game::core::IDataService& m_Store;
    int m_CountDate = 1;
    int m_CountDay = 1;
};

}  // namespace services
