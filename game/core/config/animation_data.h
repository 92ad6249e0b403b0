#pragma once

#include <optional>

#include "engine/tween/easing.h"

namespace game::core {

// Timings of the pour, water-ball and shuffle animations. Three sets ship;
// the run's switches choose one (GameConfig::animData).
struct AnimationData {
    float timeTubeMoveUp = 0.2f;
    float timeTubeMoveToDesPos = 1;
    float timeLiquidOut = 3;  // per layer
    float timeTubeReturn = 1;
    int numSplashLiquid = 6;
    float timeSplashIdleWater = 0.6f;
    std::optional<engine::Ease> liquidInEase;
    std::optional<engine::Ease> moveUpEase;
    std::optional<engine::Ease> rotateToPourEase;
    std::optional<engine::Ease> rotatePourEase;
    std::optional<engine::Ease> rotateBackEase;
    std::optional<engine::Ease> moveBackEase;
    float timeRotateBack = 0;
    float timeDelayLiquidIn = 0;

    // The pour and water-ball timings played `speed` times as fast (the
    // player's pour speed); the idle ripple keeps its pace. A speed that is
    // not above zero plays at the normal pace.
    AnimationData AtSpeed(float speed) const {
        AnimationData fast = *this;
        if (!(speed > 0)) return fast;
        for (float* seconds : {&fast.timeTubeMoveUp, &fast.timeTubeMoveToDesPos, &fast.timeLiquidOut,
                               &fast.timeTubeReturn, &fast.timeRotateBack, &fast.timeDelayLiquidIn})
            *seconds /= speed;
        return fast;
    }

    // One whole pour: lift, flight, one layer out, flight back.
    float PourDuration() const { return timeTubeMoveUp + timeTubeMoveToDesPos + timeLiquidOut + timeTubeReturn; }
};

}  // namespace game::core
