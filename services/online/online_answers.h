#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/json.h"

namespace services {

// The decoders of what the online helpers download. The answers come from
// outside the game, so each decoder reads into a temporary, checks it
// whole, and hands out either a value or an error; nothing is changed by
// an answer that fails.

// The country lookup's answer, fields read by name; all text, empty when
// absent.
struct CountryInfoIP {
    std::string ipAddress;
    std::string countryCode;
    std::string countryName;
    std::string region;
};

// One leaderboard row, the JSON object of the leaderboard service.
struct PlayerLbData {
    std::string id_facebook;  // the player's leaderboard id
    std::string name;
    std::string avatar;
    std::string country;  // two-letter code
    int level = 0;        // displayed level number

    bool operator==(const PlayerLbData&) const = default;
};

// Bounds on the answers: larger ones are refused before they are parsed.
struct AnswerLimits {
    static constexpr std::size_t kTimeBodyBytes = 64;
    static constexpr std::size_t kCountryBodyBytes = std::size_t{16} * 1024;
    static constexpr std::size_t kRankTableBodyBytes = std::size_t{256} * 1024;
    static constexpr std::size_t kRankTableRows = 1000;
    static constexpr std::size_t kTextBytes = 256;
};

// The server clock's body: Unix seconds as a decimal integer, surrounding
// white space allowed. Times before 1970 or after the year 9999 are refused.
std::optional<std::int64_t> ParseServerTime(std::string_view body, std::string& error);

// A JSON object; each of the four fields, when present, must be text. The
// country code must be two letters or empty.
std::optional<CountryInfoIP> ParseCountryInfo(std::string_view body, std::string& error);

// {"data":[row, ...]}: every row an object whose present fields have their
// types (text; a whole number from 0 for "level"). One bad row refuses the
// whole table.
std::optional<std::vector<PlayerLbData>> ParseRankTable(std::string_view body, std::string& error);

void to_json(engine::Json& json, const PlayerLbData& row);

}  // namespace services
