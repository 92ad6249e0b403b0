#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace fizzwell {

// What the app lends a scene for scripted runs: tapping a tube by index and
// adding sections to the state dump.
struct SceneHooks {
    std::function<void(std::function<bool(int)>)> setTubeTapper;
    std::function<void(std::string, std::function<nlohmann::json()>)> addStateSection;
};

}  // namespace fizzwell
