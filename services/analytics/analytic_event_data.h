#pragma once

#include <string>

#include "services/analytics/analytic_params.h"

namespace services {

// An event kept until a sink can send it.
struct AnalyticEventData {
    std::string eventName;
    float value = 1;
    AnalyticParams param;
};

}  // namespace services
