#pragma once

// The colour symbols as coarse pictures, to tell how alike two of them look.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "view/tube/color_symbol.h"

namespace fizzwell::testing {

// The outline of the shape on an n x n grid over its bounding square,
// centred (so a shape and a smaller copy of it come out the same): the
// cells near an edge between covered and uncovered cells.
inline std::vector<bool> SymbolOutline(view::SymbolShape shape, int n = 48) {
    const auto& pieces = view::SymbolPieces(shape);
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& piece : pieces)
        for (const engine::Vec2 p : piece) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    const engine::Vec2 middle = (lo + hi) / 2;
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) / 2;
    lo = middle - engine::Vec2{half, half};
    hi = middle + engine::Vec2{half, half};
    const auto index = [n](int row, int col) { return static_cast<std::size_t>(row) * n + col; };
    std::vector<bool> covered(static_cast<std::size_t>(n * n), false);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const float fx = (static_cast<float>(col) + 0.5f) / static_cast<float>(n);
            const float fy = (static_cast<float>(row) + 0.5f) / static_cast<float>(n);
            const engine::Vec2 p{lo.x + fx * (hi.x - lo.x), lo.y + fy * (hi.y - lo.y)};
            for (const auto& piece : pieces) {
                bool left = false, right = false;
                for (std::size_t i = 0; i < piece.size(); ++i) {
                    const float side = engine::Cross(piece[(i + 1) % piece.size()] - piece[i], p - piece[i]);
                    left |= side < 0;
                    right |= side > 0;
                }
                if (!(left && right)) covered[index(row, col)] = true;
            }
        }
    const auto at = [&](int row, int col) {
        return row >= 0 && col >= 0 && row < n && col < n && covered[index(row, col)];
    };
    // Within two cells of a change, so a line one cell off still meets.
    std::vector<bool> outline(covered.size(), false);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            for (int dr = -2; dr <= 2 && !outline[index(row, col)]; ++dr)
                for (int dc = -2; dc <= 2; ++dc)
                    if (at(row + dr, col + dc) != at(row, col)) {
                        outline[index(row, col)] = true;
                        break;
                    }
    return outline;
}

// Shared outline over the outline of either: 1 for the same shape, 0 for
// nothing in common.
inline double SymbolLikeness(view::SymbolShape a, view::SymbolShape b) {
    const std::vector<bool> x = SymbolOutline(a), y = SymbolOutline(b);
    int both = 0, either = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        both += x[i] && y[i];
        either += x[i] || y[i];
    }
    return either ? static_cast<double>(both) / either : 1.0;
}

// Two symbols a player tells apart at a glance share less outline than this.
inline constexpr double kDistinctSymbolLikeness = 0.6;

}  // namespace fizzwell::testing
