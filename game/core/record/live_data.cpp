/*
 * Keeps the count of lives and the two countdowns that go with it. UseLife starts regeneration,
 * CheckAddLife turns elapsed periods into lives, and gains pass through AddLife, which holds the
 * cap. Limits and durations come from the shared configuration, so it has to be available before
 * these operations run.
 */
#include "game/core/record/live_data.h"

#include <algorithm>
#include <limits>

#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/registry/pool.h"

namespace game::core {

const game::core::LiveConfig& LiveData::LiveConfig() { return Pool::Get<GameConfig>().liveConfig; }

// A record read from storage may lack its countdowns; they are made on
// first use with the kind a new record gets.
TimeCountDown& LiveData::Regeneration() {
    if (!countDownLive) countDownLive.emplace(true);
    return *countDownLive;
}

TimeCountDown& LiveData::InfinitePeriod() {
    if (!countDownInfinite) countDownInfinite.emplace(false);
    return *countDownInfinite;
}

void LiveData::Init() {
    isInfinite = false;
    isIngame = false;
    liveAmount = 10;
    countDownLive.emplace(true);
    countDownInfinite.emplace(false);
}

void LiveData::AddLife(int amount) {
    // Added in 64 bits so that a large grant cannot overflow before the cap; with maxLive 5, 4
    // plus 3 ends at 5.
    const long long sum = static_cast<long long>(liveAmount) + amount;
    liveAmount = static_cast<int>(std::min<long long>(sum, LiveConfig().maxLive));
}

void LiveData::AddMaxLife() { AddLife(LiveConfig().maxLive); }

void LiveData::SetTimeDone() { Regeneration().SetTimeDone(LiveConfig().countdownTime); }

void LiveData::UseLife() {
    if (isInfinite) return;
    // Only the first life taken from a full bar starts the countdown; later ones leave the running
    // period alone.
    if (IsFullLive()) SetTimeDone();
    // Never below zero: an empty bar is the out-of-lives state.
    if (liveAmount > 0) liveAmount -= 1;
}

void LiveData::CheckAddLife() { AddLife(Regeneration().GetCountDoneTimes(LiveConfig().countdownTime)); }

void LiveData::SetIngame(bool ingame) {
    if (!isInfinite) isIngame = ingame;
}

void LiveData::CheckQuitIngame() {
    if (!isIngame) return;
    UseLife();
    if (!isInfinite) isIngame = false;
}

void LiveData::SetInfinite(bool infinite) {
    isInfinite = infinite;
    if (infinite) {
        InfinitePeriod().SetTimeDone(LiveConfig().countdownInfiniteTime);
        isIngame = false;
        AddMaxLife();
    }
    // Raised for switching on and off alike, after the state has changed.
    EventController::RaiseEvent(EventList::GamePlay::ON_CHANGE_INFINITE_LIVE, EventParam());
}

}  // namespace game::core
