#pragma once

#include "puzzle/random_sources.h"

namespace engine {
class Random;
}

namespace fizzwell {

// The engine's uniform source behind the puzzle helpers' draws, so that
// `--seed` decides every coin, gift and skin draw of a run.
class EngineUniformRandom : public puzzle::IUniformRandom {
public:
    explicit EngineUniformRandom(engine::Random& random) : m_Random(random) {}
    int Range(int min, int max) override;
    float Range(float min, float max) override;
    void SetSeed(int seed) override;

private:
    engine::Random& m_Random;
};

// Bytes from the engine's uniform source in place of the cryptographic
// ones: only for a run with `--seed`, whose shuffles must replay too.
class EngineSeededBytes : public puzzle::ICryptoRandom {
public:
    explicit EngineSeededBytes(engine::Random& random) : m_Random(random) {}
    std::uint8_t NextByte() override;

private:
    engine::Random& m_Random;
};

}  // namespace fizzwell
