#pragma once

#include <array>
#include <cstdint>

namespace puzzle {

// The reproducible subtractive generator behind every seeded deal: the same
// seed gives the same sequence, bit for bit, on every device.
class SeededRandom {
public:
    // Seeded from the millisecond tick count, so it differs per run.
    SeededRandom();
    explicit SeededRandom(int seed);

    // A value in [0, max). Throws std::out_of_range when max < 0.
    int NextInt(int max);
    // A value in [min, max); min == max gives min. Throws std::out_of_range when min > max.
    int NextInt(int min, int max);
    // A value in [0, 1).
    double NextDouble();

    // The next raw sample in [0, 2^31 - 1).
    int InternalSample();

private:
    double Sample();
    double SampleForLargeRange();

    std::array<std::int32_t, 56> m_SeedArray{};
    int m_Inext = 0;
    int m_Inextp = 0;
};

// The millisecond tick count used to seed unseeded generators.
int TickCountSeed();

}  // namespace puzzle
