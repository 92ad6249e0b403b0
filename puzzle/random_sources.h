#pragma once

#include <cstdint>

namespace puzzle {

// The engine's uniform random source. Its sequence is not reproducible across
// implementations and nothing that must be reproducible draws from it.
class IUniformRandom {
public:
    virtual ~IUniformRandom() = default;
    // An integer in [min, max); min >= max gives min.
    virtual int Range(int min, int max) = 0;
    // A float in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
    virtual void SetSeed(int seed) = 0;
};

// A cryptographically strong byte source.
class ICryptoRandom {
public:
    virtual ~ICryptoRandom() = default;
    virtual std::uint8_t NextByte() = 0;
};

// The sources the helpers draw from. The game installs the engine's and the
// crypto library's; until then standard-library fallbacks serve.
class RandomSources {
public:
    static IUniformRandom& Uniform();
    static ICryptoRandom& Crypto();
    // Passing nullptr restores the fallback.
    static void SetUniform(IUniformRandom* source);
    static void SetCrypto(ICryptoRandom* source);
};

}  // namespace puzzle
