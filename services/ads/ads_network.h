#pragma once

#include <functional>
#include <memory>

#include "engine/core/dispatcher.h"
#include "services/ads/ads_config.h"
#include "services/ads/ads_service.h"

namespace services {

// The ad network of a device run, which must be started before it answers.
// Until afterInit(true) it reports every load and show as failed and nothing
// as loaded; a failed start calls afterInit(false) or never calls it.
class IAdsNetwork : public IAdsService {
public:
    virtual void Init(const AdsConfig& config, bool isAcceptConsent, bool isAutoReload,
                      std::function<void(bool)> afterInit) = 0;
    // Moves the network's own timers along, once per frame, by real seconds.
    virtual void Poll(double /*realSeconds*/) {}
};

using AdsNetworkFactory = std::function<std::unique_ptr<IAdsNetwork>(engine::Dispatcher& mainThread)>;

}  // namespace services
