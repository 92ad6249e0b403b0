#include "engine/util/noise.h"

#include <algorithm>

#include <stb_perlin.h>

namespace engine {

float PerlinNoise(float x, float y) {
    // stb's noise spans roughly [-1, 1]; clamp guards the rare overshoot.
    const float v = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return std::clamp(0.5f * (v + 1.0f), 0.0f, 1.0f);
}

}  // namespace engine
