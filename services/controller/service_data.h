#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/util/json.h"
#include "services/analytics/analytic_params.h"
#include "services/time/time_check_type.h"

namespace services {

// The services' own record, kept as JSON under "ServiceData" in the
// protected store and shared through the Pool.
struct ServiceData {
    // Extra parameters for every push of one event, built at push time.
    using ParamProvider = std::function<AnalyticParams()>;

    // A rewarded request with no rewarded ad loaded shows an interstitial
    // instead and pays the reward if it is shown.
    bool isInterFallbackForReward = false;
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    // Code, not data: never stored. Absent until the first provider.
    std::optional<std::map<std::string, ParamProvider>> dictCustomParams;

    // Adds or replaces the provider of that event; a null one is ignored.
    void SetDictEventParam(const std::string& eventName, ParamProvider provider);
    // The provider of that event, or null.
    const ParamProvider* CustomParams(const std::string& eventName) const;
};

// Fields missing from the stored text keep their defaults (an older game
// wrote fewer); fields of the wrong type or an unknown check kind make the
// whole text unreadable, and the store then hands out a fresh record.
void to_json(engine::Json& json, const ServiceData& data);
void from_json(const engine::Json& json, ServiceData& data);

}  // namespace services
