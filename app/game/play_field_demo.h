#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/scene_hooks.h"
#include "engine/app/engine_services.h"

namespace fizzwell {

// A play field showing dealt levels, for looking at the tube presentation
// before the game's own scene exists. Keys: 1, 2, 3 deal a level in one,
// two or three rows; t cycles the themes; b switches the water-ball mode;
// s shuffles a tube; c deals a level one pour from a completed tube.
// Taps on tubes lift and pour.
void BuildPlayFieldDemo(engine::Scene& scene, const engine::EngineServices& services, const std::string& assetsDir,
                        const SceneHooks& hooks);

}  // namespace fizzwell
