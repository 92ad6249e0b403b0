#pragma once

#include "engine/core/math.h"

namespace engine {

// Where a node sits inside its parent's rectangle. Anchors are fractions of
// the parent's rectangle (0,0 top-left, 1,1 bottom-right); the node's own
// rectangle is the anchor rectangle grown by sizeDelta; anchoredPosition
// moves its pivot away from the anchor reference point. Scale and rotation
// apply about the pivot.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees about z, clockwise on screen

    // The rectangle's size given the parent's size.
    Vec2 Size(Vec2 parentSize) const { return sizeDelta + (anchorMax - anchorMin) * parentSize; }
    // The pivot's position in the parent's space, whose origin is the
    // parent's pivot.
    Vec2 LocalPosition(Vec2 parentSize, Vec2 parentPivot) const {
        const Vec2 parentMin = parentPivot * parentSize * -1.0f;
        const Vec2 anchorRef = anchorMin + (anchorMax - anchorMin) * pivot;
        return parentMin + anchorRef * parentSize + anchoredPosition;
    }
    // Maps the node's own space (origin at its pivot) into its parent's.
    Affine LocalMatrix(Vec2 parentSize, Vec2 parentPivot) const {
        return Affine::Translate(LocalPosition(parentSize, parentPivot)) * Affine::RotateDegrees(rotation) *
               Affine::Scale(scale);
    }
    // Stretches the node over its parent's whole rectangle.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {};
    }
};

}  // namespace engine
