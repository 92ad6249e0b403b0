#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Clips the node's descendants (not the node's own graphics) to its
// rectangle with an axis-aligned clip; scroll views use it. Under rotation
// the clip is the rectangle's bounding box.
class RectClip : public ComponentOf<RectClip> {};

// Clips the node's descendants to a convex polygon in the node's local
// space (the node's rectangle when empty): masked content such as liquid
// inside a tube. Nested masks intersect.
class ConvexMask : public ComponentOf<ConvexMask> {
public:
    std::vector<Vec2> polygon;
};

}  // namespace engine
