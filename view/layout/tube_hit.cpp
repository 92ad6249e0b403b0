#include "view/layout/tube_hit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace view {

namespace {

// Centres this close in height are on one row.
constexpr float kRowTolerance = 1;

}  // namespace

int TubeAtTap(std::span<const engine::Vec2> centres, engine::Vec2 tap) {
    if (centres.empty()) return -1;
    std::vector<float> rows;
    for (const engine::Vec2& c : centres)
        if (std::none_of(rows.begin(), rows.end(), [&c](float y) { return std::abs(y - c.y) <= kRowTolerance; }))
            rows.push_back(c.y);
    // The row whose centre is nearest in height owns the tap: the bands
    // meet halfway between rows.
    const float row = *std::min_element(rows.begin(), rows.end(),
                                        [&tap](float a, float b) { return std::abs(a - tap.y) < std::abs(b - tap.y); });
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        if (std::abs(centres[i].y - row) > kRowTolerance) continue;
        const float distance = std::abs(centres[i].x - tap.x);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace view
