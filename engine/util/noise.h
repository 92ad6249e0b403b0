#pragma once

namespace engine {

// Two-dimensional Perlin noise mapped into [0, 1]; smooth, repeats every 256
// units on each axis.
float PerlinNoise(float x, float y);

}  // namespace engine
