#pragma once

#include "engine/core/math.h"

namespace engine {

inline constexpr Vec2 kReferenceCanvas{1080, 1920};

// The reference canvas scaled to fit inside the output and centred, with
// bars on the sides that are too long (letterboxing).
struct CanvasFit {
    float scale = 1;
    Vec2 offset{};
    Vec2 reference = kReferenceCanvas;

    static CanvasFit Compute(int outputWidth, int outputHeight, Vec2 reference = kReferenceCanvas) {
        CanvasFit fit;
        fit.reference = reference;
        const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
        fit.scale = std::min(w / reference.x, h / reference.y);
        fit.offset = {(w - reference.x * fit.scale) / 2, (h - reference.y * fit.scale) / 2};
        return fit;
    }
    Affine Matrix() const { return Affine::Translate(offset) * Affine::Scale({scale, scale}); }
    Vec2 ToCanvas(Vec2 pixel) const { return (pixel - offset) / scale; }
    Vec2 ToPixels(Vec2 canvas) const { return canvas * scale + offset; }
    Rect CanvasPixels() const { return {offset.x, offset.y, reference.x * scale, reference.y * scale}; }
};

}  // namespace engine
