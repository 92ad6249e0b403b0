#include "app/game/services_state.h"

#include "services/controller/services_controller.h"

namespace fizzwell {

nlohmann::json ServicesState(const services::ServicesController& services) {
    return {{"oneSecTicks", services.OneSecTicks()}, {"lastFullAdsTime", services.LastFullAdsTime()}};
}

}  // namespace fizzwell
