#pragma once

#include <cstdint>

namespace view {

// The platform's light-impact haptic, the only vibration the game makes.
// Desktops have no motor: a tick is a debug line and a count, which
// headless runs and tests read.
void PlayLightImpactHaptic();
std::int64_t HapticTickCount();
void ResetHapticTickCount();

// Makes PlayerSecret::Haptic() play PlayLightImpactHaptic (the shell does
// this once at start-up).
void InstallHaptics();

}  // namespace view
