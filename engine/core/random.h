#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's uniform random source (the scene holds one for the game's
// draws and one for effects). Seeded from --seed so a headless run is
// reproducible; not for anything that must match across devices (the puzzle
// has its own sources).
class Random {
public:
    explicit Random(std::uint64_t seed = 0);
    void Seed(std::uint64_t seed);

    // Integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();

private:
    std::mt19937_64 m_Engine;
};

}  // namespace engine
