#pragma once

#include <optional>

#include "game/core/config/economy_config.h"
#include "game/core/record/time_count_down.h"

namespace game::core {

// The lives of the live bar. The limits come from the configuration's
// LiveConfig; the operations without one read the shared configuration.
struct LiveData {
    int liveAmount = 10;
    bool isInfinite = false;
    bool isIngame = false;                           // a life is committed to the level being played
    std::optional<TimeCountDown> countDownLive;      // regeneration, looping
    std::optional<TimeCountDown> countDownInfinite;  // end of unlimited lives

    void Init();
    void AddLife(int amount);
    void AddMaxLife();
    void UseLife();
    // Credits the lives regenerated while the countdown ran unobserved.
    void CheckAddLife();
    void SetIngame(bool ingame);
    void CheckQuitIngame();
    // Raises the infinite-lives change on the event bus.
    void SetInfinite(bool infinite);
    // Starts the regeneration countdown (one period from now).
    void SetTimeDone();
    int GetCoinRefill() const { return LiveConfig().goldRefill; }
    bool IsFullLive() const { return liveAmount >= LiveConfig().maxLive; }
    bool IsOutOfLive() const { return liveAmount == 0; }

    static const game::core::LiveConfig& LiveConfig();
    // The regeneration countdown, made on first use.
    TimeCountDown& Regeneration();

private:
    TimeCountDown& InfinitePeriod();
};

}  // namespace game::core
