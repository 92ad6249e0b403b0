/*
 * Takes a two-letter country code from the locale variables, in the order of the list. The first
 * one that is set and not empty decides, even if it holds no country: LC_ALL=C gives an empty
 * result whatever LANG says.
 */
#include "engine/core/locale.h"

#include <cctype>
#include <cstdlib>

namespace engine {

std::string DeviceCountryCode(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (!value || !*value) continue;
        // language[_territory][.codeset][@modifier]; the first set one decides.
        const std::string locale = value;
        const std::size_t underscore = locale.find('_');
        if (underscore == std::string::npos || underscore + 3 > locale.size()) return {};
        std::string code = locale.substr(underscore + 1, 2);
        const bool letters = std::isalpha(static_cast<unsigned char>(code[0])) &&
                             std::isalpha(static_cast<unsigned char>(code[1]));
        // In "pt_BR.UTF-8" the underscore is at 2 and the "." at 5, so "BR" is accepted; a longer
        // territory such as "es_419" is refused.
        const bool ends = underscore + 3 == locale.size() || locale[underscore + 3] == '.' ||
                          locale[underscore + 3] == '@';
        if (!letters || !ends) return {};
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return code;
    }
    return {};
}

std::string DeviceCountryCode() {
    return DeviceCountryCode([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace engine
