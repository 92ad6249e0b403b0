#include "app/game/demo_liquid.h"

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/scene/node.h"
#include "engine/util/noise.h"

namespace fizzwell {

std::vector<engine::Vec2> DemoTubeInside(engine::Vec2 size) {
    // Matches tube.svg: walls 10 units in from each side of a 120 x 400 box,
    // the bottom a half circle.
    const float sx = size.x / 120, sy = size.y / 400;
    std::vector<engine::Vec2> shape{{-size.x / 2 + 14 * sx, -size.y / 2 + 20 * sy},
                                    {size.x / 2 - 14 * sx, -size.y / 2 + 20 * sy}};
    constexpr int kArc = 12;
    for (int i = 0; i <= kArc; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / kArc;
        shape.push_back({std::cos(a) * (46 * sx), (140 + std::sin(a) * 46) * sy});
    }
    return shape;
}

void DemoLiquid::Update(double deltaSeconds) {
    m_Time += deltaSeconds;
    auto* mesh = GetNode().GetComponent<engine::Mesh>();
    if (!mesh) return;
    mesh->Clear();
    const engine::Rect r = GetNode().LocalRect();
    const float bottom = r.y + r.h;
    // Each layer is a wide band; the mask trims it to the glass.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const float y1 = bottom - layerHeight * static_cast<float>(i);
        const float y0 = y1 - layerHeight;
        if (i + 1 < layers.size()) {
            mesh->AddQuad({r.x, y0}, {r.x + r.w, y1}, layers[i]);
            continue;
        }
        // The top layer's surface: a strip whose upper edge follows noise.
        constexpr int kColumns = 16;
        const int base = static_cast<int>(mesh->vertices.size());
        for (int c = 0; c <= kColumns; ++c) {
            const float x = r.x + r.w * static_cast<float>(c) / kColumns;
            const float wave = (engine::PerlinNoise(static_cast<float>(c) * 0.35f + seed,
                                                    static_cast<float>(m_Time) * 1.5f + seed) -
                                0.5f) *
                               18;
            mesh->vertices.push_back({{x, y0 + wave}, layers[i].WithAlpha(1), {}});
            mesh->vertices.push_back({{x, y1}, layers[i], {}});
            if (c > 0) {
                const int a = base + 2 * (c - 1);
                mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
            }
        }
    }
}

}  // namespace fizzwell
