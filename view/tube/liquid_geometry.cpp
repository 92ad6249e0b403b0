/*
 * Works out where a level liquid surface crosses a shape and what lies beneath it, in the shape's
 * own coordinates. ScreenLevelFrame gives the screen's directions in those coordinates, and
 * LevelChord, LiquidBelowLevel and BuildLayerStrip take such a frame with a point on the surface.
 * The latter two build an area larger than the shape, sized by ExtentFrom. TiltToLip and
 * DefaultInnerShape are independent helpers for the pouring angle and a plain rectangular inside.
 */
#include "view/tube/liquid_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/polygon_clip.h"

namespace view {

namespace {

constexpr float kEpsilon = 1e-5f;

engine::Vec2 Normalised(engine::Vec2 v, engine::Vec2 fallback) {
    const float length = v.Length();
    return length > kEpsilon ? v / length : fallback;
}

// How far the shape reaches from `point` along the level and below it.
struct Extent {
    float reach = 0;  // largest distance along the level, either side
    float depth = 0;  // lowest point below the level (negative: all above)
};

Extent ExtentFrom(std::span<const engine::Vec2> shape, engine::Vec2 point, const LevelFrame& frame) {
    // Depth starts far below zero so that a shape wholly above the level keeps a negative value;
    // starting at 0 would hide that case.
    Extent e{0, -1e30f};
    for (const engine::Vec2 v : shape) {
        e.reach = std::max(e.reach, std::fabs(engine::Dot(v - point, frame.along)));
        e.depth = std::max(e.depth, engine::Dot(v - point, frame.down));
    }
    // A margin, so the strip's own edges never touch the shape.
    e.reach += 1;
    // Because of this margin, callers compare depth with 1, not 0, to learn that nothing lies
    // below the level.
    e.depth += 1;
    return e;
}

}  // namespace

// The inverse carries screen directions back into local ones, and normalising removes the node's
// scale: at scale 2, (1, 0) comes back as (0.5, 0) and becomes (1, 0) again.
LevelFrame ScreenLevelFrame(const engine::Affine& world) {
    const engine::Affine inverse = world.Inverse();
    LevelFrame frame;
    frame.along = Normalised(inverse.ApplyVector({1, 0}), {1, 0});
    frame.down = Normalised(inverse.ApplyVector({0, 1}), {0, 1});
    return frame;
}

std::optional<std::pair<float, float>> LevelChord(std::span<const engine::Vec2> shape, engine::Vec2 point,
                                                  const LevelFrame& frame) {
    if (shape.size() < 3) return std::nullopt;
    float first = 1e30f, second = -1e30f;
    const auto take = [&](float s) {
        first = std::min(first, s);
        second = std::max(second, s);
    };
    const engine::Vec2 u = frame.along;
    // Each edge is solved for point + s * u = a + t * edge. For point (0, 0), u = (1, 0) and the
    // edge from (5, -10) to (5, 10), denom is 20, t is 0.5 and s is 5.
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const engine::Vec2 a = shape[i];
        const engine::Vec2 edge = shape[(i + 1) % shape.size()] - a;
        const float denom = engine::Cross(u, edge);
        if (std::fabs(denom) < kEpsilon) {
            // An edge lying on the level line gives both its ends.
            if (std::fabs(engine::Cross(a - point, u)) < 1e-3f) {
                take(engine::Dot(a - point, u));
                take(engine::Dot(a + edge - point, u));
            }
            continue;
        }
        const float t = engine::Cross(a - point, u) / denom;
        // The slack keeps a crossing at a corner from being lost to rounding on both edges.
        // Counting it twice does no harm, since only the smallest and largest s are kept.
        if (t < -kEpsilon || t > 1 + kEpsilon) continue;
        take(engine::Cross(a - point, edge) / denom);
    }
    // Still in their starting order, so no edge met the level line.
    if (first > second) return std::nullopt;
    return std::pair{first, second};
}

std::vector<engine::Vec2> LiquidBelowLevel(std::span<const engine::Vec2> shape, engine::Vec2 point,
                                           const LevelFrame& frame) {
    if (shape.size() < 3) return {};
    const Extent e = ExtentFrom(shape, point, frame);
    if (e.depth <= 1) return {};
    const engine::Vec2 u = frame.along * e.reach, d = frame.down * e.depth;
    // One side lies on the level and the other three reach past the shape, so only the level and
    // the shape itself bound the result.
    const engine::Vec2 below[] = {point - u, point + u, point + u + d, point - u + d};
    return engine::ClipPolygon(below, shape);
}

void BuildLayerStrip(std::span<const engine::Vec2> shape, engine::Vec2 point, const LevelFrame& frame,
                     const SurfaceOffset& surface, int columns, std::vector<engine::Vertex>& vertices,
                     std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    if (shape.size() < 3) return;
    Extent e = ExtentFrom(shape, point, frame);
    if (e.depth <= 1) return;  // the level lies below the whole inside
    const auto chord = LevelChord(shape, point, frame);

    std::vector<float> stops{-e.reach};
    if (chord && chord->second - chord->first > kEpsilon) {
        // The outer stops must stay beyond the chord's ends, or the stops would not run from left
        // to right.
        e.reach = std::max({e.reach, std::fabs(chord->first) + 1, std::fabs(chord->second) + 1});
        stops.front() = -e.reach;
        const int n = std::max(columns, 1);
        for (int i = 0; i <= n; ++i)
            stops.push_back(chord->first +
                            (chord->second - chord->first) * static_cast<float>(i) / static_cast<float>(n));
    }
    stops.push_back(e.reach);

    // Where a stop lies across the chord, 0 to 1; stops outside take the nearer end's value. A
    // chord from -5 to 5 with 2 columns and reach 6 has stops -6, -5, 0, 5, 6 and fractions 0, 0,
    // 0.5, 1, 1.
    const auto fraction = [&](float s) {
        if (!chord || chord->second - chord->first <= kEpsilon) return 0.5f;
        return std::clamp((s - chord->first) / (chord->second - chord->first), 0.0f, 1.0f);
    };
    const engine::Color white{1, 1, 1, 1};
    for (const float s : stops) {
        const float f = fraction(s);
        const float rise = surface ? surface(f) : 0.0f;
        // Positions are relative to `point`, which is not added in, so the level line passes
        // through the strip's origin.
        const engine::Vec2 onLevel = frame.along * s;
        vertices.push_back({onLevel - frame.down * rise, white, {f, 0}});
        vertices.push_back({onLevel + frame.down * e.depth, white, {f, 1}});
    }
    // Each stop left a top vertex at an even index and a bottom one after it; c = 1 gives the
    // triangles 2, 4, 5 and 2, 5, 3.
    for (int c = 0; c + 1 < static_cast<int>(stops.size()); ++c) {
        const int top = 2 * c, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        indices.insert(indices.end(), {top, nextTop, nextBottom, top, nextBottom, bottom});
    }
}

// The angle in degrees between straight sideways and the line to the lip. With isLeft and a lip at
// (-3, -3) from `from`, the cosine is 3 / 4.24, which gives 45. The clamp matters because rounding
// past 1 would make acos return NaN.
float TiltToLip(engine::Vec2 from, engine::Vec2 lip, bool isLeft) {
    const engine::Vec2 side{isLeft ? -1.0f : 1.0f, 0};
    const engine::Vec2 toLip = lip - from;
    const float length = toLip.Length();
    if (length < kEpsilon) return 0;
    const float c = std::clamp(engine::Dot(side, toLip) / length, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / 3.14159265358979f;
}

// Centred on the origin, with 12% of the width taken off each side and 4% of the height off each
// end: 100 by 200 gives x from -38 to 38 and y from -92 to 92.
std::vector<engine::Vec2> DefaultInnerShape(engine::Vec2 size) {
    const float x = size.x / 2 - size.x * 0.12f, top = -size.y / 2 + size.y * 0.04f,
                bottom = size.y / 2 - size.y * 0.04f;
    return {{-x, top}, {x, top}, {x, bottom}, {-x, bottom}};
}

}  // namespace view
