#pragma once

#include "engine/app/engine_services.h"

namespace fizzwell {

// A small scene that exercises the engine (--scene engine): shapes and sprites, rich text, tweens and a sequence on a
// Bézier path, a routine-driven countdown, particles, widgets, and liquid layers clipped to the inner shape of tubes
// drawn by a second camera.
void BuildDemoScene(engine::Scene& scene, const engine::EngineServices& services);

}  // namespace fizzwell
