#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/engine_services.h"

namespace fizzwell {

// Hooks into the app for scripted runs: tap a tube by index, dump state.
struct DemoHooks {
    std::function<void(std::function<bool(int)>)> setTubeTapper;
    std::function<void(std::string, std::function<nlohmann::json()>)> addStateSection;
};

// A play field showing dealt levels, for looking at the tube presentation
// before the game's own scene exists. Keys: 1, 2, 3 deal a level in one,
// two or three rows; t cycles the themes; b switches the water-ball mode;
// s shuffles a tube; c deals a level one pour from a completed tube.
// Taps on tubes lift and pour.
void BuildPlayFieldDemo(engine::Scene& scene, const engine::EngineServices& services, const std::string& assetsDir,
                        const DemoHooks& hooks);

}  // namespace fizzwell
