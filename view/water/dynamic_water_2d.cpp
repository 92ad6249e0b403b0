/*
 * Simulates a water surface as a row of damped springs and writes it to the node's mesh. Splashes
 * only set velocities and the timer; Update turns them into movement through Step, then calls
 * WriteMesh. The length of velocities serves as the surface point count throughout, since vertices
 * also holds the floor row.
 */
#include "view/water/dynamic_water_2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"

namespace view {

void DynamicWater2D::OnCreate() {
    const int count = quality >= 2 ? quality : 0;
    if (count == 0) engine::log::Warn("water surface '{}' needs at least 2 points, has {}", GetNode().Name(), quality);
    const auto n = static_cast<std::size_t>(count);
    WaterStrip strip = WaterStrip::Build(bound, count);
    vertices = std::move(strip.vertices);
    m_Indices = std::move(strip.indices);
    velocities.assign(n, 0.0f);
    accelerations.assign(n, 0.0f);
    leftDeltas.assign(n, 0.0f);
    rightDeltas.assign(n, 0.0f);
    // Comes before WriteMesh, which does nothing on a node without a mesh.
    AttachStripMesh(GetNode(), waterMaterial);
    WriteMesh();
}

std::span<const engine::Vec2> DynamicWater2D::SurfacePoints() const {
    return std::span<const engine::Vec2>(vertices).first(velocities.size());
}

void DynamicWater2D::SetVelocitiesNear(float x, float withinRadius, float velocity) {
    for (std::size_t i = 0; i < velocities.size(); ++i) {
        // Height counts too: a point 0.3 aside and 0.4 above `top` is 0.5 away, so a radius of 0.5
        // misses it.
        const engine::Vec2 offset = vertices[i] - engine::Vec2{x, bound.top};
        if (offset.Length() < withinRadius) velocities[i] = velocity;
    }
}

void DynamicWater2D::Splash(engine::Vec2 pos, float force, float splashRadius) {
    timer = timeSplash;
    SetVelocitiesNear(pos.x, splashRadius, force);
}

void DynamicWater2D::Splash(float posX) { Splash({posX, 0}, -(splashAmount * collisionVelocityFactor), radius); }

void DynamicWater2D::OnBodyEnter(float centreX, float width, float verticalVelocity) {
    radius = width;
    if (onBodySplash) onBodySplash({centreX, bound.top});
    SetVelocitiesNear(centreX, radius, verticalVelocity * collisionVelocityFactor);
    timer = timeSplash;
}

void DynamicWater2D::ResetMesh() {
    timer = -1;
    ResetStripPoints(bound, static_cast<int>(velocities.size()), vertices);
}

void DynamicWater2D::Update(double deltaSeconds) {
    if (timer > 0) {
        timer -= static_cast<float>(deltaSeconds);
        Step();
    }
    // Also after a reset or a change from outside, so the drawn strip is
    // always the current one.
    WriteMesh();
}

void DynamicWater2D::Step() {
    const std::size_t n = velocities.size();
    const float top = bound.top;
    for (std::size_t i = 0; i < n; ++i) {
        // Height moves by the old velocity: a resting point 1 above `top` gets acceleration -0.02,
        // stays put this step and sinks 0.02 in the next, neighbours aside.
        accelerations[i] = -(springconstant * (vertices[i].y - top) + damping * velocities[i]);
        vertices[i].y += velocities[i];
        velocities[i] += accelerations[i];
    }
    // Heights stay fixed during this pass; only velocities move.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            // Neighbours push each other equally and oppositely: a point 0.5 higher adds 0.05 to
            // its left neighbour and gets -0.05 back through that one's rightDeltas.
            leftDeltas[i] = spread * (vertices[i].y - vertices[i - 1].y);
            velocities[i - 1] += leftDeltas[i];
        }
        if (i + 1 < n) {
            rightDeltas[i] = spread * (vertices[i].y - vertices[i + 1].y);
            velocities[i + 1] += rightDeltas[i];
        }
    }
}

void DynamicWater2D::WriteMesh() {
    if (auto* mesh = GetNode().GetComponent<engine::Mesh>()) WriteStripToMesh(vertices, m_Indices, *mesh);
}

}  // namespace view
