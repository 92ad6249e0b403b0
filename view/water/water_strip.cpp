/*
 * Lays out a water rectangle as a triangle strip, samples its surface row and copies the result
 * into a mesh. The functions share one layout and no other state: surface point i sits at index i
 * and the floor point below it at n + i. Indices depend only on the point count, so points can
 * move without rebuilding them, but a new count needs both rebuilt.
 */
#include "view/water/water_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/scene/node.h"

namespace view {

std::vector<int> StripIndices(int count) {
    std::vector<int> indices;
    if (count < 2) return indices;
    indices.reserve(6 * static_cast<std::size_t>(count - 1));
    // With count 3, column 0 gives (3, 0, 4) and (0, 1, 4), and column 1 gives (4, 1, 5) and (1,
    // 2, 5).
    for (int c = 0; c + 1 < count; ++c)
        indices.insert(indices.end(), {count + c, c, count + c + 1, c, c + 1, count + c + 1});
    return indices;
}

void ResetStripPoints(const Bound& bound, int count, std::vector<engine::Vec2>& vertices) {
    if (count < 2) return;
    const auto n = static_cast<std::size_t>(count);
    vertices.resize(2 * n);
    const float step = (bound.right - bound.left) / static_cast<float>(count - 1);
    for (std::size_t i = 0; i < n; ++i) {
        // Multiplying by i instead of adding step repeatedly keeps rounding errors from building
        // up along the row.
        const float x = bound.left + static_cast<float>(i) * step;
        vertices[i] = {x, bound.top};
        vertices[n + i] = {x, bound.bottom};
    }
}

WaterStrip WaterStrip::Build(const Bound& bound, int count) {
    WaterStrip strip;
    ResetStripPoints(bound, count, strip.vertices);
    strip.indices = StripIndices(count);
    return strip;
}

float SurfaceHeightAt(std::span<const engine::Vec2> surface, float top, float normalisedX) {
    if (surface.size() < 2) return 0;
    // The negated test also sends NaN to the left end.
    const float t = !(normalisedX > 0) ? 0.0f : std::min(normalisedX, 1.0f);
    const float at = t * static_cast<float>(surface.size() - 1);
    // Stopping at the second-to-last point keeps i + 1 in range: with 4 points and t = 1, at is 3,
    // i is 2 and f is 1, which yields the last point.
    const auto i = std::min(static_cast<std::size_t>(at), surface.size() - 2);
    const float f = at - static_cast<float>(i);
    return engine::Lerp(surface[i].y, surface[i + 1].y, f) - top;
}

void WriteStripToMesh(std::span<const engine::Vec2> vertices, std::span<const int> indices, engine::Mesh& mesh) {
    const std::size_t n = vertices.size() / 2;
    mesh.vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const bool floor = i >= n;
        const std::size_t column = floor ? i - n : i;
        // A single column would divide by zero, so its u is 0.
        const float u = n > 1 ? static_cast<float>(column) / static_cast<float>(n - 1) : 0.0f;
        mesh.vertices[i] = {{vertices[i].x, -vertices[i].y}, engine::Color{}, {u, floor ? 1.0f : 0.0f}};
    }
    mesh.indices.assign(indices.begin(), indices.end());
}

engine::Mesh* AttachStripMesh(engine::Node& node, const std::optional<WaterMaterial>& material) {
    // An existing mesh keeps its own colour and sprite; the material is ignored.
    if (auto* mesh = node.GetComponent<engine::Mesh>()) return mesh;
    if (!material) return nullptr;
    auto& mesh = node.AddComponent<engine::Mesh>();
    mesh.color = material->color;
    mesh.sprite = material->sprite;
    return &mesh;
}

}  // namespace view
