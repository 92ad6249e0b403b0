#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace view {

// A liquid level seen from the screen: the screen's horizontal and downward
// directions expressed in a node's local space. A tilted tube keeps its
// liquid level by cutting its inside along `along` instead of its own x axis.
struct LevelFrame {
    engine::Vec2 along{1, 0};
    engine::Vec2 down{0, 1};
};

// The frame of a node drawn with the world matrix `world` (rotation and
// uniform scale; a degenerate matrix gives the untilted frame).
LevelFrame ScreenLevelFrame(const engine::Affine& world);

// Where the level line through `point` crosses the convex shape, as the
// distances [first, second] from `point` along `frame.along`; none when the
// line misses the shape.
std::optional<std::pair<float, float>> LevelChord(std::span<const engine::Vec2> shape, engine::Vec2 point,
                                                  const LevelFrame& frame);

// What lies of the convex shape on screen below the level line through
// `point`: the liquid of a flat layer whose surface passes there.
std::vector<engine::Vec2> LiquidBelowLevel(std::span<const engine::Vec2> shape, engine::Vec2 point,
                                           const LevelFrame& frame);

// The surface's rise above the level (local units, up positive) at a
// fraction of the chord, 0 at its left end on screen and 1 at its right.
using SurfaceOffset = std::function<float(float chordFraction)>;

// One liquid layer as a strip of columns hanging from its surface down past
// the shape, in coordinates relative to `point` (the layer node's origin).
// The strip is not yet cut to the shape: the mesh's clip polygon does that.
// The surface follows `surface` across the chord and stays level outside
// it; without a surface (or without a chord) it is flat.
void BuildLayerStrip(std::span<const engine::Vec2> shape, engine::Vec2 point, const LevelFrame& frame,
                     const SurfaceOffset& surface, int columns, std::vector<engine::Vertex>& vertices,
                     std::vector<int>& indices);

// The tilt, in degrees (0 to 180), that brings `lip` level with `from` when
// the tube turns towards its pouring side: the angle between the screen
// direction of that side and the direction from `from` to `lip`.
float TiltToLip(engine::Vec2 from, engine::Vec2 lip, bool isLeft);

// The convex inside of a tube of this size when its skin gives none: the
// rectangle inset from the glass.
std::vector<engine::Vec2> DefaultInnerShape(engine::Vec2 size);

}  // namespace view
