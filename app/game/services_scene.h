#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/engine_services.h"
#include "game/core/data/security_settings.h"
#include "services/config/services_config.h"
#include "services/online/region_table.h"

namespace engine {
class Node;
}
namespace meta {
class HouseAdsLayer;
}
namespace view {
class GamePlayGroup;
class UIGroup;
}  // namespace view
namespace services {
class AdsController;
class IHouseAdsView;
class ServicesController;
}  // namespace services

namespace fizzwell {

// The services of the shipped game: the services controller running as a
// device build over the desktop SDKs (the house ad network, analytics to
// files and the collector), and the controller that keeps ads loaded.
// The folder of the data directory the analytics SDKs write in.
inline constexpr const char* kAnalyticsFolder = "analytics";

struct ServicesScene {
    services::ServicesController* controller = nullptr;
    services::AdsController* ads = nullptr;
    // Where the house network draws; set by ConnectHouseAds before the bus
    // wakes the controller.
    std::shared_ptr<std::shared_ptr<services::IHouseAdsView>> houseView;
};

// Adds the services controllers beneath `controllers` (the static
// container's controller parent), first in start-up order.
ServicesScene BuildServicesControllers(engine::Node& controllers, const engine::EngineServices& engine,
                                       const services::ServicesConfig& config,
                                       const game::core::SecuritySettings& security, services::RegionTable regions);

// Hands the house network its screen layer and the banner its strip; while
// the banner shows, the play screens' bottom buttons move up above it and
// the play field is drawn in the height left.
void ConnectHouseAds(ServicesScene& scene, meta::HouseAdsLayer& layer, view::UIGroup& shell, view::GamePlayGroup& field,
                     const engine::EngineServices& engine);

}  // namespace fizzwell
