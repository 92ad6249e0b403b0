#pragma once

#include <map>
#include <string>
#include <vector>

namespace meta {

// The flag images of the leaderboard rows, each named by its upper-case
// country code (art/flags/CH.svg). Codes without an image, and rows with no
// code, show the "US" flag.
struct FlagConfig {
    static constexpr const char* FALLBACK = "US";

    // Sprite paths under the assets folder.
    std::vector<std::string> flagSpr;

    // Forgets the name cache; it is built again on the next look-up.
    void Init() { m_DictFlag.clear(); }
    // The sprite of the code (any case), or the fallback's.
    const std::string& GetFlagByCountryCode(const std::string& countryCode);

private:
    std::map<std::string, std::string> m_DictFlag;
};

// Every art/flags/*.svg of the assets folder.
FlagConfig LoadFlagConfig(const std::string& assetsDir);

}  // namespace meta
