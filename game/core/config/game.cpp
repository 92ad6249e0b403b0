/*
 * Works out the wait between interstitials from the run's switches and today's count, and turns
 * the slide direction into a unit vector.
 */
#include "game/core/config/game.h"

#include "game/core/record/player_secret.h"
#include "game/core/registry/pool.h"

namespace game::core::Tarn {

float DelayForInterstitialCount(const InterDelayConfig& config, int shownToday) {
    // A requirement of 0 switches its tier off.
    const auto reached = [shownToday](int required) { return required != 0 && shownToday >= required; };
    // Longest wait first, so the highest tier reached wins: with only the 45 and 60 tiers set, at
    // 5 and 10, a count of 12 gives 60 and 7 gives 45.
    if (reached(config.inter120CountRequire)) return 120;
    if (reached(config.inter90CountRequire)) return 90;
    if (reached(config.inter60CountRequire)) return 60;
    if (reached(config.inter45CountRequire)) return 45;
    return 30;
}

float Game::DelayInterstitial() const {
    if (!ishaveDynamicInter) return 30;
    // Asked before the config is checked, so the record is consulted even when the wait falls back
    // to 30.
    const int shownToday = Pool::Get<PlayerSecret>().GetNumberInterShow();
    return interDelayConfig ? DelayForInterstitialCount(*interDelayConfig, shownToday) : 30;
}

engine::Vec2 Game::LevelSlideDirect() const {
    switch (levelSlideDirect) {
        case SlideDirect::Up: return {0, 1};
        case SlideDirect::Down: return {0, -1};
        case SlideDirect::Left: return {-1, 0};
        case SlideDirect::Right: return {1, 0};
    }
    return {0, 0};
}

}  // namespace game::core::Tarn
