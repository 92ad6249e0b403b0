#pragma once

#include <string_view>

namespace engine {

// The Penner easing curves, plus Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Maps progress t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 for
// every curve (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace engine
