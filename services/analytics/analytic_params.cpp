/*
 * Turns event parameters into JSON by visiting whichever type each variant holds.
 */
#include "services/analytics/analytic_params.h"

namespace services {

engine::Json ToJson(const AnalyticParamValue& value) {
    return std::visit(
        [](const auto& v) -> engine::Json {
            // The wrapper is unpacked to its bare number, so enum value 2 and int 2 look alike.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, AnalyticEnumValue>)
                return v.value;
            else
                return v;
        },
        value);
}

engine::Json ToJson(const AnalyticParams& params) {
    engine::Json object = engine::Json::object();
    for (const auto& [name, value] : params) object[name] = ToJson(value);
    return object;
}

}  // namespace services
