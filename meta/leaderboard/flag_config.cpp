/*
 * Collects the flag images of the assets folder and finds one by country code. The first look-up
 * turns the list of paths into a map keyed by file stem, and later ones reuse it, so a list
 * changed after that is noticed only once Init has cleared the map.
 */
#include "meta/leaderboard/flag_config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace meta {

const std::string& FlagConfig::GetFlagByCountryCode(const std::string& countryCode) {
    if (m_DictFlag.empty())
        for (const std::string& sprite : flagSpr)
            m_DictFlag.emplace(std::filesystem::path(sprite).stem().string(), sprite);
    std::string code = countryCode.empty() ? FALLBACK : countryCode;
    // Lets "ch" find CH.svg. The stems are not converted, so the files themselves need upper-case
    // names.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    if (const auto it = m_DictFlag.find(code); it != m_DictFlag.end()) return it->second;
    // Static because a reference to it is returned, which must stay valid after the call.
    static const std::string kNone;
    const auto fallback = m_DictFlag.find(FALLBACK);
    return fallback != m_DictFlag.end() ? fallback->second : kNone;
}

FlagConfig LoadFlagConfig(const std::string& assetsDir) {
    FlagConfig config;
    std::error_code ec;
    // With the error code a missing folder does not throw; the loop has nothing to visit and the
    // list stays empty.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(assetsDir) / "art" / "flags", ec))
        if (entry.path().extension() == ".svg")
            config.flagSpr.push_back("art/flags/" + entry.path().filename().string());
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(config.flagSpr.begin(), config.flagSpr.end());
    return config;
}

}  // namespace meta
