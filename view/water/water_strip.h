#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Mesh;
class Node;
}  // namespace engine

namespace view {

// Coordinates of the water strips. The simulators work in their own local
// units with y pointing up: the surface rests at `top`, the strip's floor is
// at `bottom` (normally below `top`), and a negative velocity or height
// offset moves the surface down towards the floor. The engine draws y-down,
// so the strip is written into an engine::Mesh mirrored (x, -y): a node
// holding it shows the water the right way up with its surface at -top.
struct Bound {
    float top = 0;
    float right = 0;
    float bottom = 0;
    float left = 0;
};

// How a strip is drawn when the simulator adds its own mesh: a tint and an
// optional sprite mapped across the strip.
struct WaterMaterial {
    engine::Color color{};
    std::string sprite;
};

// A strip of `count` columns of points: vertices [0, count) are the surface
// row at `top`, [count, 2 * count) the floor row at `bottom`, both spread
// evenly from `left` to `right`; two triangles per column. A count below 2
// gives an empty strip (no columns to span, and no division by zero).
struct WaterStrip {
    std::vector<engine::Vec2> vertices;
    std::vector<int> indices;

    static WaterStrip Build(const Bound& bound, int count);
};

// The triangle indices of a strip with `count` surface points:
// (count + c, c, count + c + 1) and (c, c + 1, count + c + 1) per column c.
std::vector<int> StripIndices(int count);

// Puts every point of a strip with `count` surface points (vertices of size
// 2 * count) back at rest. Does nothing for a count below 2.
void ResetStripPoints(const Bound& bound, int count, std::vector<engine::Vec2>& vertices);

// The surface's offset from `top` at `normalisedX` (0 = first point, 1 =
// last, linear in between, clamped outside), 0 for fewer than two points.
float SurfaceHeightAt(std::span<const engine::Vec2> surface, float top, float normalisedX);

// Copies the strip into the mesh, mirrored into the engine's y-down space,
// with white vertex colours (the mesh colour tints) and uv spanning [0, 1]
// from left to right and surface to floor. Reuses the mesh's storage.
void WriteStripToMesh(std::span<const engine::Vec2> vertices, std::span<const int> indices, engine::Mesh& mesh);

// The node's mesh; when it has none and a material is given, a new mesh
// drawn with that material. Null when there is neither.
engine::Mesh* AttachStripMesh(engine::Node& node, const std::optional<WaterMaterial>& material);

}  // namespace view
