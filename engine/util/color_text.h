#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA" (hex digits, either case); nothing otherwise.
std::optional<Color> ParseColorHex(std::string_view text);
std::string ToColorHex(const Color& color);

}  // namespace engine
