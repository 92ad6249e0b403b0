#include "view/water/generate_wave.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/util/noise.h"

namespace view {
namespace {

// The noise repeats every 256 units, so the time term is folded into one
// period in double precision: a float of hours of running time would lose
// the fraction and make the wave stutter.
float NoisePhase(double phase) { return static_cast<float>(std::fmod(phase, 256.0)); }

}  // namespace

std::span<const engine::Vec2> GenerateWave::SurfacePoints() const {
    return std::span<const engine::Vec2>(m_Vertices).first(static_cast<std::size_t>(m_Count));
}

void GenerateWave::SetUp() {
    m_SetUp = true;
    randomSeed = GetScene()->GetEffectsRandom().Range(0.0f, 100.0f);
    if (quality < 2) engine::log::Warn("wave surface '{}' needs at least 2 points, has {}", GetNode().Name(), quality);
    m_Count = quality >= 2 ? quality : 0;
    WaterStrip strip = WaterStrip::Build(bound, m_Count);
    m_Vertices = std::move(strip.vertices);
    m_Indices = std::move(strip.indices);
    AttachStripMesh(GetNode(), waterMat);
    engine::log::Info("generate mesh");
}

void GenerateWave::Update(double /*deltaSeconds*/) {
    if (!m_SetUp) SetUp();
    const double t = GetScene()->GetClock().RealTime();
    const float noiseX = NoisePhase(t * waveSpeedX);
    const float noiseY = NoisePhase(t * waveSpeedY) + randomSeed;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_Count); ++i) {
        const float noise = engine::PerlinNoise(noiseX + m_Vertices[i].x * scaleX, noiseY);
        m_Vertices[i].y = bound.top - waveHeight + waveHeight * noise;
    }
    if (auto* mesh = GetNode().GetComponent<engine::Mesh>()) WriteStripToMesh(m_Vertices, m_Indices, *mesh);
}

}  // namespace view
