/*
 * Simulates particles in the node's local space and draws them as one mesh of quads. Update ages
 * and moves the live ones, removes the expired, then spawns new ones by rate. Burst spawns at
 * once, even when emitting is off.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/resources.h"
#include "engine/scene/scene.h"

namespace engine {

void ParticleEmitter::Spawn() {
    // At the cap a particle is dropped, not queued for later.
    if (m_Particles.size() >= maxParticles) return;
    Random* random = GetScene() ? &GetScene()->GetEffectsRandom() : nullptr;
    // Without a scene each range gives its midpoint: the default speed becomes 275 and the spread
    // 0.
    auto range = [&](float lo, float hi) { return random ? random->Range(lo, hi) : (lo + hi) / 2; };
    const float angle = (direction + range(-spread, spread)) * 3.14159265f / 180.0f;
    const float speed = range(speedMin, speedMax);
    // The minimum life keeps Draw from dividing by zero.
    m_Particles.push_back(
        {{}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, std::max(0.01f, range(lifeMin, lifeMax))});
}

void ParticleEmitter::Burst(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Update(double deltaSeconds) {
    const float dt = static_cast<float>(deltaSeconds);
    for (auto& p : m_Particles) {
        p.age += dt;
        // Velocity changes before position, so gravity acts within the same step: from rest, 600
        // over 0.1 s gives velocity 60 and a move of 6.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    m_Particles.erase(std::remove_if(m_Particles.begin(), m_Particles.end(),
                                     [](const Particle& p) { return p.age >= p.life; }),
                      m_Particles.end());
    if (!emitting) {
        m_Carry = 0;
        return;
    }
    // The fraction carries over between frames: rate 20 at 60 updates a second adds a third each
    // time, about one particle every third update. Spawning after the move means a new particle is
    // first drawn at the pivot with age 0.
    m_Carry += deltaSeconds * rate;
    while (m_Carry >= 1) {
        Spawn();
        m_Carry -= 1;
    }
}

void ParticleEmitter::Draw(DrawContext& context) const {
    if (m_Particles.empty()) return;
    std::shared_ptr<Texture> texture;
    if (!sprite.empty()) {
        const int px = static_cast<int>(std::ceil(startSize * context.PixelScale()));
        texture = context.GetResources().Sprite(sprite, px, px);
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(m_Particles.size() * 4);
    indices.reserve(m_Particles.size() * 6);
    for (const auto& p : m_Particles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float half = Lerp(startSize, endSize, t) / 2;
        // The graphic's colour is multiplied in here, so DrawMesh gets no tint and fading the
        // graphic fades every particle.
        const Color c = Lerp(startColor, endColor, t) * color;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({p.position + Vec2{-half, -half}, c, {0, 0}});
        vertices.push_back({p.position + Vec2{half, -half}, c, {1, 0}});
        vertices.push_back({p.position + Vec2{half, half}, c, {1, 1}});
        vertices.push_back({p.position + Vec2{-half, half}, c, {0, 1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    context.DrawMesh(vertices, indices, texture.get());
}

}  // namespace engine
