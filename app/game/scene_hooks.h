#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "services/consent/device_platform.h"
namespace services {
struct ServicesConfig;
}

namespace fizzwell {

// What the app lends a scene for scripted runs: tapping a tube by index and
// adding sections to the state dump; and the command line's own switch
// settings, applied again once the A/B groups have set theirs.
struct SceneHooks {
    std::function<void(std::function<bool(int)>)> setTubeTapper;
    std::function<void(std::string, std::function<nlohmann::json()>)> addStateSection;
    std::function<void()> applySwitchSettings;
    // The window's size in pixels (screens that fit themselves to its shape).
    std::function<engine::Vec2()> screenPixels;
    // Changes the services settings before the scene uses them (tests turn
    // ads off or make them quick).
    std::function<void(services::ServicesConfig&)> adjustServicesConfig;
    // The run was given --seed: every draw, the shuffles' too, comes from
    // the engine's seeded source.
    bool isSeeded = false;
    // The platform the run behaves as (--platform): the ad ids it reads and
    // whether the tracking permission is asked (iOS).
    services::DevicePlatform platform = services::DevicePlatform::Desktop;
};

}  // namespace fizzwell
