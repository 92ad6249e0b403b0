/*
 * Draws a sprite or a flat colour over the node's rectangle, reduced to the fill share. Horizontal
 * and vertical fills shrink the quad and its uv together, so the picture is revealed rather than
 * squeezed. A radial fill builds a fan and clips it in local space before the context applies its
 * own matrix and mask.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/render/polygon_clip.h"
#include "engine/render/resources.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void Image::Draw(DrawContext& context) const {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || color.a <= 0) return;
    Rect rect = GetNode().LocalRect();
    const float scale = context.PixelScale();
    std::shared_ptr<Texture> texture;
    if (!sprite.empty()) {
        texture = context.GetResources().Sprite(sprite, static_cast<int>(std::ceil(rect.w * scale)),
                                                static_cast<int>(std::ceil(rect.h * scale)));
        if (texture && preserveAspect && texture->Width() > 0 && texture->Height() > 0) {
            const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
            // The largest centred box with the texture's aspect: 2:1 in a 100 by 100 rectangle
            // gives w 100, h 50 and moves y by 25.
            const float w = std::min(rect.w, rect.h * aspect), h = w / aspect;
            rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
        }
    }
    // A full fill is the same quad for every method, so a full radial skips the fan.
    if (fill >= 1 || fillMethod == FillMethod::Horizontal) {
        context.DrawQuad({rect.x, rect.y, rect.w * fill, rect.h}, color, texture.get(), {0, 0, fill, 1});
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = rect.h * fill;
        // With height 200 and fill 0.25 the quad starts 150 down, is 50 high and samples v from
        // 0.75.
        context.DrawQuad({rect.x, rect.y + rect.h - h, rect.w, h}, color, texture.get(), {0, 1 - fill, 1, fill});
        return;
    }
    // Radial: a fan from the centre over a circle that covers the rectangle,
    // cut back to the rectangle.
    const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    // Twice the distance from centre to corner, so the straight chords between rim points still
    // pass outside the corners.
    const float radius = std::hypot(rect.w, rect.h);
    const int segments = std::max(1, static_cast<int>(std::ceil(64 * fill)));
    auto vertexAt = [&](Vec2 p) { return Vertex{p, color, {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}}; };
    std::vector<Vertex> fan{vertexAt(centre)};
    std::vector<int> indices;
    for (int i = 0; i <= segments; ++i) {
        const float angle = -kPi / 2 + 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
        fan.push_back(vertexAt(centre + Vec2{std::cos(angle), std::sin(angle)} * radius));
        // Vertex 0 is the centre and rim point i is vertex i + 1, so this joins rim points i - 1
        // and i.
        if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
    }
    const Vec2 box[4] = {
        {rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h}, {rect.x, rect.y + rect.h}};
    std::vector<Vertex> clipped;
    std::vector<int> clippedIndices;
    ClipTriangles(fan, indices, box, clipped, clippedIndices);
    // No tint here: the vertices already carry the colour.
    context.DrawMesh(clipped, clippedIndices, texture.get());
}

}  // namespace engine
