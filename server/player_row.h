#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

// One leaderboard row, as the game uploads and downloads it.
struct PlayerRow {
    std::string id;  // the player's leaderboard id ("id_facebook" on the wire)
    std::string name;
    std::string avatar;
    std::string country;  // two upper-case letters, or empty
    int level = 0;        // the displayed level number
};

// The wire form of a row: {"id_facebook","name","avatar","country","level"}.
nlohmann::json RowToJson(const PlayerRow& row);
// {"data":[row, ...]}
std::string RankTableBody(const std::vector<PlayerRow>& rows);

}  // namespace server
