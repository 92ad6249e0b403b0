#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "view/water/water_strip.h"

namespace view {

// A spring-mass water surface: the surface points spring back to `top`,
// pass a share of each height difference on to their neighbours, and so ripple
// after a splash until they come to rest. Coordinates are the strip's own
// y-up units (see water_strip.h).
//
// The strip is laid out once, when the component is created, from `bound`
// and `quality` as they are then: pass them to the constructor (or set them
// on a template node before Node::Instantiate). A quality below 2 leaves an
// empty strip: splashes and steps then move nothing.
//
// One step runs per frame while `timer` is positive. The step itself does
// not scale with the frame's duration (only the timer does), so the ripple
// speed follows the fixed 60 steps per second of the frame loop. When the
// timer runs out the surface freezes where it is, flat or not.
class DynamicWater2D : public engine::ComponentOf<DynamicWater2D> {
public:
    DynamicWater2D() = default;
    DynamicWater2D(Bound bound_, int quality_, float splashAmount_, float radius_,
                   std::optional<WaterMaterial> material = std::nullopt)
        : bound(bound_),
          quality(quality_),
          splashAmount(splashAmount_),
          radius(radius_),
          waterMaterial(std::move(material)) {}

    Bound bound;
    int quality = 0;  // surface points (columns + 1)
    float splashAmount = 0;
    float radius = 0;
    float timeSplash = 3;  // seconds the ripple runs after a splash
    // When set and the node has no engine::Mesh, one is added with it.
    std::optional<WaterMaterial> waterMaterial;
    float springconstant = 0.02f;
    float damping = 0.1f;
    float spread = 0.1f;  // share of a height difference passed to each neighbour
    float collisionVelocityFactor = 0.04f;

    // Sized at creation; their lengths must stay as they are.
    std::vector<engine::Vec2> vertices;  // surface row, then floor row
    std::vector<float> velocities;
    std::vector<float> accelerations;
    std::vector<float> leftDeltas;
    std::vector<float> rightDeltas;
    float timer = 0;  // seconds of ripple left

    // Called by OnBodyEnter with the splash centre (x, `top`), for a splash
    // effect to be shown there.
    std::function<void(engine::Vec2 centre)> onBodySplash;

    // (Re)starts the ripple for `timeSplash` seconds, even when no point is
    // in reach, and gives every surface point closer than splashRadius to
    // (pos.x, `top`) the velocity `force`. pos.y is not used.
    void Splash(engine::Vec2 pos, float force, float splashRadius);
    // A downward push of splashAmount × collisionVelocityFactor centred at
    // x = posX, within `radius`.
    void Splash(float posX);
    void Splash() { Splash(0.0f); }
    // A body of the given width falling in at centreX with the given
    // vertical velocity (strip units, negative = down): the splash radius
    // becomes the width from now on, and the points within it take the
    // body's velocity × collisionVelocityFactor.
    void OnBodyEnter(float centreX, float width, float verticalVelocity);
    // Stops the ripple and flattens the strip. The velocities are kept and
    // carry on when the next splash restarts the ripple.
    void ResetMesh();

    // The first `quality` vertices.
    std::span<const engine::Vec2> SurfacePoints() const;
    // The surface's offset from `top` at normalisedX (0 = left, 1 = right),
    // 0 at rest.
    float HeightAt(float normalisedX) const { return SurfaceHeightAt(SurfacePoints(), bound.top, normalisedX); }
    bool IsRippling() const { return timer > 0; }

    void OnCreate() override;
    void Update(double deltaSeconds) override;

private:
    void SetVelocitiesNear(float x, float withinRadius, float velocity);
    void Step();
    void WriteMesh();

    std::vector<int> m_Indices;
};

}  // namespace view
