#pragma once

#include "engine/scene/component.h"

namespace view {

// Turns its node clockwise on screen at Speed degrees per second of real
// time, in steps of about 0.02 s, while enabled.
class AutoRotate : public engine::ComponentOf<AutoRotate> {
public:
    float Speed = 100;
    static constexpr double kStep = 0.02;

    void OnEnable() override;
};

// Scales its node uniformly by the screen's width over the reference width
// it was laid out for, once each time it is enabled.
class ScaleGrid : public engine::ComponentOf<ScaleGrid> {
public:
    float sizeScreenDefaultX = 1080;
    // The screen shell's width; the reference canvas unless the shell says.
    float screenWidth = 1080;

    void OnEnable() override;
};

}  // namespace view
