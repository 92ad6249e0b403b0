/*
 * Clips polygons to a convex polygon by cutting them against one clip edge after another
 * (Sutherland-Hodgman), for bare points and full vertices alike. ClipTriangles sends each triangle
 * through this and splits what remains into a fan of triangles.
 */
#include "engine/render/polygon_clip.h"

#include <array>

namespace engine {
namespace {

Vec2 PositionOf(const Vec2& p) { return p; }
Vec2 PositionOf(const Vertex& v) { return v.position; }

Vec2 Between(const Vec2& a, const Vec2& b, float t) { return Lerp(a, b, t); }
// Colour and uv move by the same t as the position, so a cut triangle keeps its gradient and
// texture in place.
Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.color, b.color, t), Lerp(a.uv, b.uv, t)};
}

template <typename V>
std::vector<V> Clip(std::span<const V> subject, std::span<const Vec2> clip) {
    std::vector<V> output(subject.begin(), subject.end());
    if (clip.size() < 3) return {};
    // Inside means on the same side of every edge as the polygon's interior.
    const float orientation = SignedArea2(clip) >= 0 ? 1.0f : -1.0f;
    std::vector<V> input;
    for (std::size_t e = 0; e < clip.size() && !output.empty(); ++e) {
        const Vec2 a = clip[e];
        const Vec2 b = clip[(e + 1) % clip.size()];
        const Vec2 edge = b - a;
        // Distance from the edge scaled by the edge's length, zero or more on the inner side; the
        // length cancels out in the ratios below.
        auto side = [&](const V& v) { return orientation * Cross(edge, PositionOf(v) - a); };
        // Each edge cuts the result of the one before; swapping reuses both buffers.
        input.swap(output);
        output.clear();
        for (std::size_t i = 0; i < input.size(); ++i) {
            const V& cur = input[i];
            // Wraps round, so the first vertex is paired with the last.
            const V& prev = input[(i + input.size() - 1) % input.size()];
            const float sc = side(cur), sp = side(prev);
            if (sc >= 0) {
                // The crossing goes in before cur to keep the winding. With sp = -2 and sc = 6, t
                // is 0.25 from prev. One side is negative and the other is not, so the divisor is
                // never zero.
                if (sp < 0) output.push_back(Between(prev, cur, sp / (sp - sc)));
                output.push_back(cur);
            } else if (sp >= 0) {
                output.push_back(Between(prev, cur, sp / (sp - sc)));
            }
        }
    }
    if (output.size() < 3) output.clear();
    return output;
}

}  // namespace

// Twice the area, signed by winding: a 2 by 2 square gives 8 or, reversed, -8. Clip uses just the
// sign, so the clip polygon may wind either way.
float SignedArea2(std::span<const Vec2> polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return area;
}

std::vector<Vec2> ClipPolygon(std::span<const Vec2> subject, std::span<const Vec2> convexClip) {
    return Clip<Vec2>(subject, convexClip);
}

std::vector<Vertex> ClipPolygon(std::span<const Vertex> subject, std::span<const Vec2> convexClip) {
    return Clip<Vertex>(subject, convexClip);
}

void ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, std::span<const Vec2> convexClip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
    auto emit = [&](const std::array<Vertex, 3>& tri) {
        const auto piece = ClipPolygon(std::span<const Vertex>(tri), convexClip);
        if (piece.size() < 3) return;
        // The output is appended to, so indices start from what is already there.
        const int base = static_cast<int>(outVertices.size());
        outVertices.insert(outVertices.end(), piece.begin(), piece.end());
        // The piece is convex, so a fan from its first point covers it: 5 points give 3 triangles.
        for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i) {
            outIndices.push_back(base);
            outIndices.push_back(base + i);
            outIndices.push_back(base + i + 1);
        }
    };
    if (indices.empty()) {
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) emit({vertices[i], vertices[i + 1], vertices[i + 2]});
        return;
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto n = static_cast<int>(vertices.size());
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index out of range is skipped; the rest are still clipped.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        emit({vertices[a], vertices[b], vertices[c]});
    }
}

}  // namespace engine
