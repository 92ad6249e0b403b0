#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "puzzle/random_sources.h"
#include "puzzle/seeded_random.h"

namespace puzzle {

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const Vec3&) const = default;
};

// An axis-aligned box given by its two extreme corners.
struct Bounds {
    Vec3 min;
    Vec3 max;
};

// The in-place shuffle shared by every seeded helper: draws NextInt(n),
// NextInt(n - 1), ... NextInt(2), swapping each drawn position with the last
// unshuffled one.
template <typename T>
void ShuffleWith(SeededRandom& generator, std::vector<T>& list) {
    int i = static_cast<int>(list.size());
    while (i > 1) {
        const int k = generator.NextInt(i);
        T picked = std::move(list[static_cast<std::size_t>(k)]);
        --i;
        list[static_cast<std::size_t>(k)] = std::move(list[static_cast<std::size_t>(i)]);
        list[static_cast<std::size_t>(i)] = std::move(picked);
    }
}

class ListUtils {
public:
    // Replaced by every ShuffleWithSeed, so a later Shuffle continues the
    // sequence of the last seeded call. One per thread, so that deals made
    // on worker threads (solver sweeps) never share a generator.
    static inline thread_local SeededRandom SeedRandom{};

    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleWith(SeedRandom, list);
    }

    template <typename T>
    static void ShuffleWithSeed(std::vector<T>& list, int seed) {
        SeedRandom = SeededRandom(seed);
        Shuffle(list);
    }

    template <typename T>
    static const T& Sample(const std::vector<T>& list, SeededRandom& random) {
        return list[static_cast<std::size_t>(random.NextInt(0, static_cast<int>(list.size())))];
    }
};

class RandomHelper {
public:
    static int Range(int min, int max) { return RandomSources::Uniform().Range(min, max); }
    static float Range(float min, float max) { return RandomSources::Uniform().Range(min, max); }
    static int RangeWithSeed(int seed, int min, int max) { return SeededRandom(seed).NextInt(min, max); }
    static Vec3 RandomPointInBounds(const Bounds& box);
};

class RandomUtils {
public:
    // Replaced by every SampleWithSeed; one per thread like ListUtils::SeedRandom.
    static inline thread_local SeededRandom rng{};

    static int WeightRandom(const std::vector<float>& weights);

    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        ShuffleWith(rng, list);
    }

    template <typename T>
    static const T& Sample(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(RandomHelper::Range(0, static_cast<int>(list.size())))];
    }

    template <typename T>
    static const T& SampleWithSeed(const std::vector<T>& list, int seed) {
        rng = SeededRandom(seed);
        return list[static_cast<std::size_t>(rng.NextInt(static_cast<int>(list.size())))];
    }
};

// A seeded generator object with inclusive and exclusive ranges.
class RandomPro {
public:
    RandomPro() = default;
    explicit RandomPro(int seed) : m_RNG(seed) {}

    int RangeFromTo(int min, int max) { return m_RNG.NextInt(min, max + 1); }
    int Range(int min, int max) { return m_RNG.NextInt(min, max); }
    float Range(float min, float max) { return static_cast<float>((max - min) * m_RNG.NextDouble() + min); }

    template <typename T>
    const T& Sample(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(Range(0, static_cast<int>(list.size())))];
    }

    template <typename T>
    void Shuffle(std::vector<T>& list) {
        ShuffleWith(m_RNG, list);
    }

private:
    SeededRandom m_RNG;
};

class MathHelper {
public:
    static void SetRandomSeed(int seed) { RandomSources::Uniform().SetSeed(seed); }

    // Picks an index with chance proportional to its positive ratio; entries
    // of zero or less are never picked.
    static int GetRandomIndexByRatioList(const std::vector<int>& ratios, int itemLength);
    static int GetRandomIndexByRatioList(const std::vector<float>& ratios, int itemLength);

    // A uniformly chosen index in [0, itemCount) that listUsed does not hold;
    // -1 when every index is used.
    static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount);

    // The maximum is applied last, so it wins when min > max.
    static int ClampInt(int value, int min, int max) {
        const int raised = value < min ? min : value;
        return raised > max ? max : raised;
    }

    static Vec3 DivideVector(const Vec3& a, const Vec3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
    static Vec3 MultiplyVector(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    static inline std::vector<int> listTemp;
};

class Utility {
public:
    // Unbiased shuffle drawing from the cryptographic source.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = UnbiasedBelow(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // A uniform value in [0, n) by rejection sampling of random bytes.
    static std::size_t UnbiasedBelow(std::size_t n);
};

}  // namespace puzzle
