#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/json.h"

namespace services {

// Regions in look-up order, each mapping lower-case two-letter country
// codes to the country's lower-case English name. A country belongs to the
// first region that lists it. An overlay region (the "gdpr" one) may repeat
// countries of the regions after it; every other country stands once.
struct RegionTable {
    struct Region {
        std::string name;
        bool overlay = false;
        std::map<std::string, std::string> countries;
    };
    std::vector<Region> regions;

    // The first region listing the code (any case), or empty.
    std::string RegionOf(const std::string& countryCode) const;
    // Every country code, once.
    std::vector<std::string> CountryCodes() const;
};

// Throws puzzle::io::ConfigError naming the source and the entry: codes that
// are not two lower-case letters, empty names, a country listed in two
// regions that are not overlays.
RegionTable RegionTableFromJson(const engine::Json& document, const std::string& source);
RegionTable LoadRegionTable(const std::string& assetsDir);

}  // namespace services
