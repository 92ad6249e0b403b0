#pragma once

#include <string>

#include "services/analytics/analytic_params.h"

namespace services {

// The root of the game's analytics events. Each event class names itself
// and builds its own parameters when pushed, from the state of that moment;
// derived classes start from their base's map and add to it.
class AnalyticEvent {
public:
    virtual ~AnalyticEvent() = default;

    virtual std::string Name() const { return "EVENT"; }
    virtual float Value() const { return 1; }
    virtual AnalyticParams Params() const { return {}; }
};

}  // namespace services
