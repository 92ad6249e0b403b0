// The controller's own effects: the out-flowing water's settling wave, the
// idle surface's ripples and the repeating haptic tick.
#include <algorithm>

#include "engine/scene/scene.h"
#include "game/core/config/game_config.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"
#include "view/playfield/game_play_group.h"
#include "view/water/dynamic_water_2d.h"
#include "view/water/generate_wave.h"

namespace game::play {

// Runs timed effects as scene routines. The wave and the haptic tick keep their handles, so a new
// start stops the previous run, while the idle ripples loop until their interval is zero or less.
void GameController::SplashNewWater() {
    if (m_NewWaterRoutine) StopRoutine(m_NewWaterRoutine);
    m_NewWaterRoutine = StartRoutine(NewWaterOut(kNewWaterOutFallSeconds));
}

engine::Routine GameController::NewWaterOut(float time) {
    view::GenerateWave* wave = GamePlay().newDynamicWaterOut;
    if (!wave) co_return;
    const float start = m_NewWaterOutHeightStart;
    wave->waveHeight = start;
    float elapsed = 0;
    while (elapsed < time) {
        co_await engine::NextFrame{};
        elapsed += static_cast<float>(GetScene()->GetClock().Delta());
        // The height falls in a straight line: from 2 over 4 seconds it is 1 after 2 seconds. The
        // max keeps a long last frame from going below zero.
        wave->waveHeight = start * std::max(0.0f, 1 - elapsed / time);
    }
    wave->waveHeight = 0;
}

engine::Routine GameController::SplashIdleWater() {
    for (;;) {
        const float interval = Config().animData().timeSplashIdleWater;
        // A timing of zero would ripple every frame; the set-up means none.
        if (interval <= 0) co_return;
        co_await engine::Seconds{interval};
        if (view::DynamicWater2D* idle = GamePlay().waterIdle) idle->Splash(kIdleSplashPosition);
    }
}

void GameController::Haptic() {
    StopHaptic();
    // The controller is passed as an argument, not captured: the coroutine outlives the temporary
    // lambda, and a capture would be gone after the first wait.
    m_HapticRoutine = StartRoutine([](GameController& self) -> engine::Routine {
        for (;;) {
            self.PlayerData().Haptic();
            co_await engine::Seconds{kHapticInterval};
        }
    }(*this));
}

void GameController::StopHaptic() {
    if (m_HapticRoutine) StopRoutine(m_HapticRoutine);
    m_HapticRoutine = {};
}

}  // namespace game::play
