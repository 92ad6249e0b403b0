/*
 * Draws integers and floats from one 64-bit Mersenne Twister; an empty range returns min without
 * advancing it.
 */
#include "engine/core/random.h"

namespace engine {

Random::Random(std::uint64_t seed) : m_Engine(seed) {}

void Random::Seed(std::uint64_t seed) { m_Engine.seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(m_Engine);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

// Keeps 53 bits, which a double holds exactly; the divisor 2^53 - 1 makes 1 reachable.
float Random::Value() { return static_cast<float>(static_cast<double>(m_Engine() >> 11) * (1.0 / 9007199254740991.0)); }

}  // namespace engine
