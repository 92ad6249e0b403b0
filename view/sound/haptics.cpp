/*
 * Counts light-impact ticks in an atomic, so that concurrent ticks each get their own number in
 * the log, and registers the function with PlayerSecret.
 */
#include "view/sound/haptics.h"

#include <atomic>

#include "engine/core/log.h"
#include "game/core/record/player_secret.h"

namespace view {

namespace {

std::atomic<std::int64_t> g_Ticks{0};

}  // namespace

void PlayLightImpactHaptic() {
    const std::int64_t tick = ++g_Ticks;
    engine::log::Debug("haptic: light impact #{}", tick);
}

std::int64_t HapticTickCount() { return g_Ticks.load(); }

void ResetHapticTickCount() { g_Ticks = 0; }

void InstallHaptics() { game::core::PlayerSecret::SetHapticPlayer(&PlayLightImpactHaptic); }

}  // namespace view
