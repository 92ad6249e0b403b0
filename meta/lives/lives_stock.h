#pragma once

#include <string>

#include "game/core/record/date_time.h"

namespace game::core {
struct PlayerSecret;
}

namespace meta::lives {

// What the lives counter shows after the stock was brought up to date.
struct LivesStatus {
    int lives = 0;
    bool isFull = false;
    // A free-lives window runs: starting a level costs nothing.
    bool isFree = false;
    // Seconds to the next life (0 when full).
    long long secondsLeft = 0;
    // Seconds to the end of the free window (0 without one).
    long long freeSecondsLeft = 0;
};

// The rules of the lives stock, on the player record and the device clock.
// The refill runs on whole seconds of the period; a period under one second
// counts as one, so no setting can stop the stock from refilling.
class LivesStock {
public:
    LivesStock(game::core::PlayerSecret& record, int maxLives, double secondsPerLife);

    // A free-lives window is running now.
    bool IsFreeLives(const game::core::DateTime& now) const;
    // Credits every life the refill period has granted since it began (also
    // while a free window ran, and while the game was closed), moves the
    // period's start to the running period, and clamps a full stock.
    LivesStatus Refresh(const game::core::DateTime& now);
    // PLAY may start a level: a life is left or a free window runs.
    bool CanStartLevel(const game::core::DateTime& now);
    // The start-of-level rule: false when the stock is empty. Otherwise a
    // life is taken unless a free window runs; the first life taken from a
    // full stock starts the refill period.
    bool TakeLifeForLevel(const game::core::DateTime& now);
    // A full refill; false when the stock is already full.
    bool Refill();
    // One life, up to the maximum; false when the stock is already full.
    bool AddOne();

    int WholePeriod() const { return m_Period; }

private:
    game::core::PlayerSecret& m_Record;
    int m_Max;
    int m_Period;
};

// "mm:ss" under an hour, "hh:mm:ss" beyond (hours not wrapped at a day).
std::string FormatRefill(long long seconds);
// The free window's form: the whole number of days (a large number and a
// small "D") from a day on, otherwise "hh:mm:ss".
std::string FormatFreeWindow(long long seconds);
// The status text of the menu counter for a status.
std::string StatusText(const LivesStatus& status);

}  // namespace meta::lives
