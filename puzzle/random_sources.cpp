/*
 * Supplies standard-library random sources for as long as no others are installed, and switches
 * between the two. Each fallback is a function-local static, so it is built, and the uniform one
 * seeded from the clock, only when first needed. Installed sources are not owned here and must
 * live until they are replaced.
 */
#include "puzzle/random_sources.h"

#include <random>

#include "puzzle/seeded_random.h"

namespace puzzle {
namespace {

class StdUniformRandom final : public IUniformRandom {
public:
    StdUniformRandom() : m_Engine(static_cast<std::uint32_t>(TickCountSeed())) {}

    int Range(int min, int max) override {
        // The distribution requires its lower bound not to exceed its upper one, so an empty range
        // is answered before it. Range(3, 4) can only give 3.
        if (min >= max) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, max - 1)(m_Engine);
    }

    float Range(float min, float max) override {
        // Written as a negated less-than so that a NaN bound also ends here.
        if (!(min < max)) {
            return min;
        }
        // Draw on a closed grid so that both ends can come out.
        constexpr std::uint32_t kSteps = 1u << 24;
        // A float holds every whole number up to 2^24 exactly, so no step is rounded. Step 0 gives
        // min, and the last step gives a factor of exactly 1.
        const auto step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(m_Engine);
        return min + (max - min) * (static_cast<float>(step) / static_cast<float>(kSteps));
    }

    void SetSeed(int seed) override { m_Engine.seed(static_cast<std::uint32_t>(seed)); }

private:
    std::mt19937 m_Engine;
};

class DeviceCryptoRandom final : public ICryptoRandom {
public:
    std::uint8_t NextByte() override { return static_cast<std::uint8_t>(m_Device() & 0xFFu); }

private:
    std::random_device m_Device;
};

StdUniformRandom& FallbackUniform() {
    static StdUniformRandom source;
    return source;
}

DeviceCryptoRandom& FallbackCrypto() {
    static DeviceCryptoRandom source;
    return source;
}

IUniformRandom* g_uniform = nullptr;
ICryptoRandom* g_crypto = nullptr;

}  // namespace

// The pointer is read at each call, so a newly installed source serves from the next draw on.
IUniformRandom& RandomSources::Uniform() { return g_uniform != nullptr ? *g_uniform : FallbackUniform(); }
ICryptoRandom& RandomSources::Crypto() { return g_crypto != nullptr ? *g_crypto : FallbackCrypto(); }
void RandomSources::SetUniform(IUniformRandom* source) { g_uniform = source; }
void RandomSources::SetCrypto(ICryptoRandom* source) { g_crypto = source; }

}  // namespace puzzle
