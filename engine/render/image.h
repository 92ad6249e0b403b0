#pragma once

#include <string>

#include "engine/render/graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite or, without one, a flat colour filling the node's rectangle. The
// fill amount shows a share of it: from the left, from the bottom, or clockwise
// from twelve o'clock.
class Image : public ComponentOf<Image, Graphic> {
public:
    Image() = default;
    explicit Image(Color c, std::string spritePath = {}) : sprite(std::move(spritePath)) { color = c; }

    std::string sprite;  // relative to the assets directory; empty for a flat colour
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine
