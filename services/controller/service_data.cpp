/*
 * Converts the services record to and from JSON and looks up its per-event parameter providers.
 * from_json fills a separate record and assigns it only after the checks have passed, so a failed
 * check leaves the target as it was. The providers stay out of the JSON.
 */
#include "services/controller/service_data.h"

#include <stdexcept>

namespace services {

void ServiceData::SetDictEventParam(const std::string& eventName, ParamProvider provider) {
    // A null provider therefore cannot be used to remove one set earlier.
    if (!provider) return;
    if (!dictCustomParams) dictCustomParams.emplace();
    (*dictCustomParams)[eventName] = std::move(provider);
}

// The pointer is to the map's own entry, so a later SetDictEventParam for that event changes what
// it points to.
const ServiceData::ParamProvider* ServiceData::CustomParams(const std::string& eventName) const {
    if (!dictCustomParams) return nullptr;
    const auto found = dictCustomParams->find(eventName);
    return found == dictCustomParams->end() ? nullptr : &found->second;
}

void to_json(engine::Json& json, const ServiceData& data) {
    json = {{"isInterFallbackForReward", data.isInterFallbackForReward},
            {"timeCheckType", static_cast<int>(data.timeCheckType)}};
}

void from_json(const engine::Json& json, ServiceData& data) {
    if (!json.is_object()) throw std::invalid_argument("ServiceData: not an object");
    ServiceData read;
    if (const auto it = json.find("isInterFallbackForReward"); it != json.end()) {
        if (!it->is_boolean()) throw std::invalid_argument("ServiceData.isInterFallbackForReward: not a bool");
        read.isInterFallbackForReward = it->get<bool>();
    }
    if (const auto it = json.find("timeCheckType"); it != json.end()) {
        if (!it->is_number_integer()) throw std::invalid_argument("ServiceData.timeCheckType: not an integer");
        // Read wide and checked before the cast: 4294967296 would be cut to 0 in a 32-bit int
        // before the range check saw it.
        const auto kind = it->get<long long>();
        if (kind < static_cast<int>(TimeCheckType::AllOffline) || kind > static_cast<int>(TimeCheckType::Mix))
            throw std::invalid_argument("ServiceData.timeCheckType: unknown kind");
        read.timeCheckType = static_cast<TimeCheckType>(kind);
    }
    // The providers are the running game's: reading a stored record keeps them.
    read.dictCustomParams = std::move(data.dictCustomParams);
    data = std::move(read);
}

}  // namespace services
