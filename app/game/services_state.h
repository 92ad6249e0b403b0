#pragma once

#include <nlohmann/json.hpp>

namespace meta {
class HouseAdsLayer;
}
namespace services {
class ServicesController;
}

namespace fizzwell {

// The `services` section of the state dump: the one-second tick and what
// the ad network shows.
nlohmann::json ServicesState(const services::ServicesController& services, const meta::HouseAdsLayer* ads);

}  // namespace fizzwell
