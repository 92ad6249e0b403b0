#pragma once

#include <functional>
#include <string>

namespace engine {

// The country of the device's locale as an upper-case two-letter code
// ("de_CH.UTF-8" gives "CH"), from LC_ALL, LC_MESSAGES or LANG in that
// order; empty when none names a country ("C", "POSIX", unset).
std::string DeviceCountryCode();
// The same, reading variables through `getenv` (tests).
std::string DeviceCountryCode(const std::function<const char*(const char*)>& getenv);

}  // namespace engine
