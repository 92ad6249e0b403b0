#pragma once

#include <string>

namespace meta {

// assets/config/rating_config.json
struct RatingSettings {
    static constexpr const char* kFileName = "rating_config.json";

    // The game's page in the platform store; https only.
    std::string storePageUrl;
};

// Throws puzzle::io::ConfigError naming the file and the field.
RatingSettings ParseRatingSettings(const std::string& text, const std::string& source);
RatingSettings LoadRatingSettings(const std::string& configDir);

}  // namespace meta
