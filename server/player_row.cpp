#include "server/player_row.h"

namespace server {

nlohmann::json RowToJson(const PlayerRow& row) {
    return {{"id_facebook", row.id},
            {"name", row.name},
            {"avatar", row.avatar},
            {"country", row.country},
            {"level", row.level}};
}

std::string RankTableBody(const std::vector<PlayerRow>& rows) {
    nlohmann::json data = nlohmann::json::array();
    for (const PlayerRow& row : rows) data.push_back(RowToJson(row));
    // Names come from players; replace rather than throw on bytes that are
    // not UTF-8 (the upload refuses them, but stored data may predate that).
    return nlohmann::json{{"data", std::move(data)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server
