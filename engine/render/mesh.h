#pragma once

#include <string>
#include <vector>

#include "engine/render/graphic.h"
#include "engine/render/render_backend.h"

namespace engine {

// Triangles the game rebuilds as it likes (liquid layers, water surfaces),
// in the node's local space, tinted by the graphic colour. An optional
// convex polygon, also in local space, cuts them to a shape.
class Mesh : public ComponentOf<Mesh, Graphic> {
public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // empty: every three vertices form a triangle
    std::vector<Vec2> clipPolygon;
    std::string sprite;  // optional texture, uv in [0, 1]

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddQuad(Vec2 topLeft, Vec2 bottomRight, Color c);

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
