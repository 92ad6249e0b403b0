#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace fizzwell {

// Layers of coloured liquid in a demo tube, rebuilt every frame as a mesh
// whose top edge ripples with Perlin noise; the tube's convex mask cuts the
// layers to its inner shape.
class DemoLiquid : public engine::ComponentOf<DemoLiquid> {
public:
    std::vector<engine::Color> layers;  // bottom first
    float layerHeight = 70;
    float seed = 0;

    void Update(double deltaSeconds) override;

private:
    double m_Time = 0;
};

// The inner shape of a demo tube in its local space (pivot at the centre):
// a rectangle closed by a round bottom, convex.
std::vector<engine::Vec2> DemoTubeInside(engine::Vec2 size);

}  // namespace fizzwell
