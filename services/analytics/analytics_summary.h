#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "engine/util/json.h"

namespace services {

// What a recorded session holds, for people to read: how often each event
// and user property came, and the last lines in full.
struct AnalyticsSummary {
    std::map<std::string, std::size_t> eventCounts;
    // The last value each user property was set to.
    std::map<std::string, std::string> userProperties;
    // Oldest first, at most the number asked for.
    std::vector<engine::Json> lastEvents;
    std::size_t lines = 0;
    // Lines that are not analytics records (damaged, cut short).
    std::size_t skipped = 0;
    std::vector<std::string> sessions;
};

// Adds the JSON lines of `in` to `summary`, keeping the last `keepLast`
// events. Any line that is not a record is counted as skipped.
void AddAnalyticsLines(std::istream& in, AnalyticsSummary& summary, std::size_t keepLast);

// The app-analytics log of a data directory (its analytics folder), the
// rotated files first. Throws std::runtime_error when there is none.
AnalyticsSummary SummariseAnalytics(const std::filesystem::path& dataDir, std::size_t keepLast);

// The summary as text, one fact a line.
std::string FormatAnalyticsSummary(const AnalyticsSummary& summary);

}  // namespace services
