/*
 * Serves the puzzle code's draws and shuffle bytes from a borrowed engine random source, so a
 * seeded run can repeat them.
 */
#include "app/game/engine_random.h"

#include "engine/core/random.h"

namespace fizzwell {

int EngineUniformRandom::Range(int min, int max) { return m_Random.Range(min, max); }
float EngineUniformRandom::Range(float min, float max) { return m_Random.Range(min, max); }
void EngineUniformRandom::SetSeed(int seed) { m_Random.Seed(static_cast<std::uint64_t>(seed)); }

std::uint8_t EngineSeededBytes::NextByte() { return static_cast<std::uint8_t>(m_Random.Range(0, 256)); }

}  // namespace fizzwell
