#pragma once

#include <cstddef>

#include "services/analytics/collector_uploader.h"

namespace services {

// Where the desktop SDKs keep what they record (services_config.json,
// "analytics").
struct AnalyticsSettings {
    // Each log file is rotated past this size, keeping this many old ones.
    std::size_t maxFileBytes = 1u << 20;
    int keepFiles = 3;
    CollectorSettings collector;
};

}  // namespace services
