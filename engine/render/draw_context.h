#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

class Resources;

// What a graphic draws with: the back end, the resources, the map from its
// node's local space to output pixels, and the active convex mask.
class DrawContext {
public:
    DrawContext(RenderBackend& backend, Resources& resources) : m_Backend(backend), m_Resources(resources) {}

    RenderBackend& Backend() { return m_Backend; }
    Resources& GetResources() { return m_Resources; }

    const Affine& Matrix() const { return m_Matrix; }
    void SetMatrix(const Affine& m) { m_Matrix = m; }
    // Output pixels per local unit (for rasterising text and vector art).
    float PixelScale() const;

    // A convex polygon in output pixels that clips everything drawn; empty
    // for none.
    const std::vector<Vec2>& Mask() const { return m_Mask; }
    void SetMask(std::vector<Vec2> mask) { m_Mask = std::move(mask); }

    // Triangles in local space, transformed, tinted and masked.
    void DrawMesh(std::span<const Vertex> local, std::span<const int> indices, const Texture* texture, Color tint = {});
    void DrawQuad(const Rect& local, Color color, const Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});

private:
    RenderBackend& m_Backend;
    Resources& m_Resources;
    Affine m_Matrix;
    std::vector<Vec2> m_Mask;
    std::vector<Vertex> m_Scratch, m_Clipped;
    std::vector<int> m_ClippedIndices;
};

}  // namespace engine
