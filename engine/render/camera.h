#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

// Draws the node's subtree through a camera of its own: the world point
// `center` appears at the middle of `viewport` (reference canvas units),
// magnified by `zoom`. The play field uses one to be scaled and placed
// apart from the screen's interface. Taps go through the same mapping.
class Camera : public ComponentOf<Camera> {
public:
    Vec2 center{540, 960};
    float zoom = 1;
    Rect viewport{0, 0, 1080, 1920};
    bool clipToViewport = true;

    // World (reference canvas) to reference canvas as seen by this camera.
    Affine Matrix() const {
        return Affine::Translate({viewport.x + viewport.w / 2, viewport.y + viewport.h / 2}) *
               Affine::Scale({zoom, zoom}) * Affine::Translate(center * -1.0f);
    }
};

}  // namespace engine
