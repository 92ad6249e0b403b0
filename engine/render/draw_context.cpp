/*
 * Turns local-space triangles into tinted output pixels and passes them to the back end, cut to
 * the mask when one is set; quads take the same mesh path, so matrix and mask apply to them too.
 */
#include "engine/render/draw_context.h"

#include <cmath>

#include "engine/render/polygon_clip.h"

namespace engine {

// The determinant is the area factor, so scaling by 2 and 8 gives 4; fabs keeps a mirroring matrix
// from producing a NaN.
float DrawContext::PixelScale() const { return std::sqrt(std::fabs(m_Matrix.Determinant())); }

void DrawContext::DrawMesh(std::span<const Vertex> local, std::span<const int> indices, const Texture* texture,
                           Color tint) {
    m_Scratch.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i)
        m_Scratch[i] = {m_Matrix.Apply(local[i].position), local[i].color * tint, local[i].uv};
    if (m_Mask.empty()) {
        m_Backend.DrawTriangles(texture, m_Scratch, indices);
        return;
    }
    // ClipTriangles appends, so what the previous mesh left must go first.
    m_Clipped.clear();
    m_ClippedIndices.clear();
    ClipTriangles(m_Scratch, indices, m_Mask, m_Clipped, m_ClippedIndices);
    if (!m_ClippedIndices.empty()) m_Backend.DrawTriangles(texture, m_Clipped, m_ClippedIndices);
}

void DrawContext::DrawQuad(const Rect& r, Color color, const Texture* texture, Rect uv) {
    const Vertex v[4] = {
        {{r.x, r.y}, color, {uv.x, uv.y}},
        {{r.x + r.w, r.y}, color, {uv.x + uv.w, uv.y}},
        {{r.x + r.w, r.y + r.h}, color, {uv.x + uv.w, uv.y + uv.h}},
        {{r.x, r.y + r.h}, color, {uv.x, uv.y + uv.h}},
    };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(v, indices, texture);
}

}  // namespace engine
