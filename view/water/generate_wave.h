#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "view/water/water_strip.h"

namespace view {

// A water surface that undulates along two-dimensional Perlin noise: every
// frame each surface point is put at
//   top - waveHeight + waveHeight * P(t * waveSpeedX + x * scaleX, t * waveSpeedY + randomSeed)
// with t the real time since the app started, so it lies within
// [top - waveHeight, top] and is flat at `top` for a height of 0. Real time
// keeps the surface moving while the game's time scale is changed. The
// strip's own y-up units are used (see water_strip.h).
//
// Set-up happens in the first frame the component is active, before that
// frame's update: the strip is built from `bound` and `quality` as they are
// then, and `randomSeed` is drawn from the scene's random source.
class GenerateWave : public engine::ComponentOf<GenerateWave> {
public:
    GenerateWave() = default;
    GenerateWave(Bound bound_, int quality_, std::optional<WaterMaterial> material = std::nullopt)
        : bound(bound_), quality(quality_), waterMat(std::move(material)) {}

    Bound bound;
    int quality = 0;  // surface points
    // When set and the node has no engine::Mesh, one is added with it.
    std::optional<WaterMaterial> waterMat;
    float waveSpeedX = 5;
    float waveSpeedY = 1;
    float scaleX = 1;
    float waveHeight = 1;      // the pour animations tween it down to 0
    float heightScale = 0.5f;  // kept with the settings, not used
    float deltaScale = 5;      // kept with the settings, not used
    float randomSeed = 0;      // drawn in [0, 100] at set-up

    // Empty until set-up.
    std::span<const engine::Vec2> SurfacePoints() const;
    // The surface's offset from `top` at normalisedX (0 = left, 1 = right).
    float HeightAt(float normalisedX) const { return SurfaceHeightAt(SurfacePoints(), bound.top, normalisedX); }
    bool IsSetUp() const { return m_SetUp; }

    void Update(double deltaSeconds) override;

private:
    void SetUp();

    bool m_SetUp = false;
    int m_Count = 0;
    std::vector<engine::Vec2> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace view
