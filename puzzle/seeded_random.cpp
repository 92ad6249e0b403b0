/*
 * Produces a repeatable number sequence by subtracting entries of a 55-slot table from one
 * another. The constructor fills and stirs the table from the seed; InternalSample then subtracts
 * two slots that stay 21 apart, stores the result over the first and returns it. The public draws
 * scale that integer, so an added, dropped or reordered draw changes the values that later calls
 * get.
 */
#include "puzzle/seeded_random.h"

#include <chrono>
#include <stdexcept>

namespace puzzle {
namespace {

constexpr std::int32_t kMBig = 2147483647;
constexpr std::int32_t kMSeed = 161803398;
constexpr double kUnitScale = 4.656612875245797e-10;  // nearest double to 1 / kMBig

// Signed 32-bit arithmetic that wraps around instead of overflowing.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++ while unsigned arithmetic wraps, hence the detour
    // through unsigned.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

int TickCountSeed() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // Only the low 32 bits are kept, so the value comes round again after about 49.7 days and can
    // be negative, which the constructor accepts.
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}

SeededRandom::SeededRandom() : SeededRandom(TickCountSeed()) {}

SeededRandom::SeededRandom(int seed) {
    // INT32_MIN has no positive counterpart, so it is replaced instead of negated. The sign is
    // dropped: seeds 5 and -5 give the same sequence.
    const std::int32_t subtraction = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrapSub(kMSeed, subtraction);
    m_SeedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps hit each slot from 1 to 54 once: 21, 42, 8, 29
        // and so on. Slot 55 is set above, and slot 0 stays unused.
        const int ii = (21 * i) % 55;
        m_SeedArray[static_cast<std::size_t>(ii)] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) {
            mk = WrapAdd(mk, kMBig);
        }
        mj = m_SeedArray[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (std::size_t i = 1; i < 56; ++i) {
            std::int32_t& value = m_SeedArray[i];
            // Takes off the slot 31 places further on, wrapping within 1 to 55: slot 1 uses 32 and
            // slot 25 uses 1. Slots change in place, so the loop order is part of the result.
            value = WrapSub(value, m_SeedArray[1 + (i + 30) % 55]);
            if (value < 0) {
                value = WrapAdd(value, kMBig);
            }
        }
    }
    m_Inext = 0;
    m_Inextp = 21;
}

int SeededRandom::InternalSample() {
    if (++m_Inext >= 56) {
        m_Inext = 1;
    }
    if (++m_Inextp >= 56) {
        m_Inextp = 1;
    }
    std::int32_t r = WrapSub(m_SeedArray[static_cast<std::size_t>(m_Inext)],
                             m_SeedArray[static_cast<std::size_t>(m_Inextp)]);
    // The value kMBig would scale to 1, so it is lowered by one to keep Sample below 1.
    if (r == kMBig) {
        r = kMBig - 1;
    } else if (r < 0) {
        r = WrapAdd(r, kMBig);
    }
    m_SeedArray[static_cast<std::size_t>(m_Inext)] = r;
    return r;
}

double SeededRandom::Sample() { return static_cast<double>(InternalSample()) * kUnitScale; }

double SeededRandom::SampleForLargeRange() {
    int a = InternalSample();
    // The second sample decides only the sign, so a wide draw uses up two samples.
    if (InternalSample() % 2 == 0) {
        a = -a;
    }
    // a lies between -2147483646 and 2147483646, so the sum starts at 0 and its largest value,
    // 4294967292, stays just below the divisor.
    return (static_cast<double>(a) + 2147483646.0) / 4294967293.0;
}

double SeededRandom::NextDouble() { return Sample(); }

int SeededRandom::NextInt(int max) {
    if (max < 0) {
        throw std::out_of_range("'maxValue' must be greater than zero.");
    }
    // The cast cuts off the fraction, so max itself is not reached. A max of 0 gives 0 but still
    // uses up a sample.
    return static_cast<int>(Sample() * max);
}

int SeededRandom::NextInt(int min, int max) {
    if (min > max) {
        throw std::out_of_range("'minValue' cannot be greater than maxValue.");
    }
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    // A range such as -2000000000 to 2000000000 spans 4000000000 values, more than one sample can
    // cover, and goes to the wide draw.
    if (range <= INT32_MAX) {
        return static_cast<int>(Sample() * static_cast<double>(range)) + min;
    }
    const auto offset = static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range));
    return static_cast<int>(static_cast<std::int32_t>(offset + min));
}

}  // namespace puzzle
