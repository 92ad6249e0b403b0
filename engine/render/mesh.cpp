/*
 * Draws triangles in the node's local space, first cut to the mesh's own polygon if it has one,
 * then transformed and masked by the context.
 */
#include "engine/render/mesh.h"

#include "engine/render/draw_context.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/resources.h"
#include "engine/scene/node.h"

namespace engine {

void Mesh::AddQuad(Vec2 a, Vec2 b, Color c) {
    // Offsetting by base lets quads accumulate: a second one uses vertices 4 to 7.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{a.x, a.y}, c, {0, 0}});
    vertices.push_back({{b.x, a.y}, c, {1, 0}});
    vertices.push_back({{b.x, b.y}, c, {1, 1}});
    vertices.push_back({{a.x, b.y}, c, {0, 1}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::Draw(DrawContext& context) const {
    if (vertices.empty() || color.a <= 0) return;
    std::shared_ptr<Texture> texture;
    if (!sprite.empty()) {
        const Rect r = GetNode().LocalRect();
        const float s = context.PixelScale();
        texture = context.GetResources().Sprite(sprite, static_cast<int>(r.w * s), static_cast<int>(r.h * s));
    }
    // Fewer than three points means no cut; ClipTriangles would return nothing for such a polygon.
    if (clipPolygon.size() < 3) {
        context.DrawMesh(vertices, indices, texture.get(), color);
        return;
    }
    std::vector<Vertex> clipped;
    std::vector<int> clippedIndices;
    ClipTriangles(vertices, indices, clipPolygon, clipped, clippedIndices);
    // The graphic colour is applied as a tint, so the stored vertex colours stay untouched.
    context.DrawMesh(clipped, clippedIndices, texture.get(), color);
}

}  // namespace engine
