#pragma once

#include <stdexcept>
#include <string>

namespace puzzle::io {

// Bad configuration or level data. The message names the file (or other
// source) and the field, e.g. "level_design.json: listLevelDesignConfig[2]
// .listLevelConfig[0].levelStart: must be at most 1, got 5".
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace puzzle::io
