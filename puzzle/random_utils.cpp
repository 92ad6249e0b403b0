/*
 * Picks points, indices and weighted choices from the random sources in use. The weighted picks
 * draw a number up to the sum of the weights and walk along a running total until it reaches the
 * draw; both ratio overloads share one template for this. UnbiasedBelow alone reads the
 * cryptographic bytes, while the other picks go through RandomHelper to the uniform source.
 */
#include "puzzle/random_utils.h"

#include <algorithm>

namespace puzzle {
namespace {

template <typename T>
int IndexByRatios(const std::vector<T>& ratios, int itemLength) {
    // Without ratios each index below itemLength has the same chance.
    if (ratios.empty()) {
        return RandomHelper::Range(0, itemLength);
    }
    float sum = 0;
    for (T ratio : ratios) {
        sum += static_cast<float>(ratio);
    }
    const float r = RandomHelper::Range(0.0f, sum);
    float running = 0;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        // The test below accepts equality, so with ratios 0 and 3 a draw of 0 would pick index 0
        // if zero entries were not skipped.
        if (ratios[i] <= 0) {
            continue;
        }
        running += static_cast<float>(ratios[i]);
        if (r <= running) {
            return static_cast<int>(i);
        }
    }
    // Reached when no ratio is positive, as every entry was then skipped.
    return RandomHelper::Range(0, itemLength);
}

}  // namespace

Vec3 RandomHelper::RandomPointInBounds(const Bounds& box) {
    Vec3 point;
    point.x = Range(box.min.x, box.max.x);
    point.y = Range(box.min.y, box.max.y);
    point.z = Range(box.min.z, box.max.z);
    return point;
}

int RandomUtils::WeightRandom(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) {
        sum += w;
    }
    const float r = RandomHelper::Range(0.0f, sum);
    float running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // Strictly less, so a leading weight of 0 does not win on a draw of 0. With weights 1 and
        // 3, a draw of 0.5 gives index 0 and 2.5 gives index 1.
        if (r < running) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int MathHelper::GetRandomIndexByRatioList(const std::vector<int>& ratios, int itemLength) {
    return IndexByRatios(ratios, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(const std::vector<float>& ratios, int itemLength) {
    return IndexByRatios(ratios, itemLength);
}

int MathHelper::GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount) {
    // The buffer is static and shared by all callers, so it is emptied first, and calls must not
    // overlap on two threads. With 0 and 2 used out of 4, it ends up holding 1 and 3.
    listTemp.clear();
    for (int i = 0; i < itemCount; ++i) {
        if (std::find(listUsed.begin(), listUsed.end(), i) == listUsed.end()) {
            listTemp.push_back(i);
        }
    }
    if (listTemp.empty()) {
        return -1;
    }
    return listTemp[static_cast<std::size_t>(RandomHelper::Range(0, static_cast<int>(listTemp.size())))];
}

// n must be at least 1, since both branches divide by it.
std::size_t Utility::UnbiasedBelow(std::size_t n) {
    ICryptoRandom& source = RandomSources::Crypto();
    if (n <= 255) {
        // Accept only bytes below the largest multiple of n that fits.
        const std::size_t limit = n * (255 / n);
        std::size_t b = 0;
        do {
            b = source.NextByte();
        } while (b >= limit);
        // For n = 10 the limit is 250: bytes 250 to 255 are drawn again, and each remainder comes
        // from exactly 25 byte values.
        return b % n;
    }
    // Lists longer than one byte can index need wider draws.
    const std::uint64_t range = UINT32_MAX + std::uint64_t{1};
    // The range is 2^32, which needs 64 bits to hold. For n = 1000 the top 296 values are drawn
    // again.
    const std::uint64_t limit = range - range % n;
    std::uint64_t value = 0;
    do {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | source.NextByte();
        }
    } while (value >= limit);
    return static_cast<std::size_t>(value % n);
}

}  // namespace puzzle
