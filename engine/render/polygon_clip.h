#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

// Twice the signed area; positive for clockwise order on screen (y down).
float SignedArea2(std::span<const Vec2> polygon);

// What lies of a convex polygon (a triangle, a quad) inside a convex clip
// polygon of either winding, by Sutherland–Hodgman. Empty when they do not
// overlap.
std::vector<Vec2> ClipPolygon(std::span<const Vec2> subject, std::span<const Vec2> convexClip);

// Same for vertices: colours and texture coordinates are interpolated
// along the cut edges.
std::vector<Vertex> ClipPolygon(std::span<const Vertex> subject, std::span<const Vec2> convexClip);

// Clips an indexed triangle list and appends the result, re-triangulated
// as fans, to the output lists.
void ClipTriangles(std::span<const Vertex> vertices, std::span<const int> indices, std::span<const Vec2> convexClip,
                   std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace engine
