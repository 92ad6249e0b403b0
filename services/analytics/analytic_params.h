#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/util/json.h"

namespace services {

// A value of an enumeration (a theme, say). Sinks that only take numbers and
// text skip it; the log sink writes its number.
struct AnalyticEnumValue {
    int value = 0;
    bool operator==(const AnalyticEnumValue&) const = default;
};

template <class E>
requires std::is_enum_v<E> AnalyticEnumValue EnumParam(E value) { return {static_cast<int>(value)}; }

using AnalyticParamValue = std::variant<int, std::int64_t, float, double, std::string, AnalyticEnumValue>;
// Ordered by name, so every sink sees the parameters in the same order.
using AnalyticParams = std::map<std::string, AnalyticParamValue>;

engine::Json ToJson(const AnalyticParamValue& value);
engine::Json ToJson(const AnalyticParams& params);

}  // namespace services
