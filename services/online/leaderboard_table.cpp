/*
 * Works out the ten rows to show and the player's place, without touching the caller's table.
 */
#include "services/online/leaderboard_table.h"

#include <algorithm>

namespace services {

int RankInTop(const std::vector<PlayerLbData>& top, const PlayerLbData& player) {
    const std::size_t n = std::min<std::size_t>(top.size(), LeaderboardLayout::TOP);
    for (std::size_t i = 0; i < n; ++i)
        if (top[i].id_facebook == player.id_facebook) return static_cast<int>(i) + 1;
    return -1;
}

std::optional<LeaderboardLayout> ArrangeLeaderboard(const std::vector<PlayerLbData>& table,
                                                    const PlayerLbData& player) {
    if (table.size() < static_cast<std::size_t>(LeaderboardLayout::TOP)) return std::nullopt;
    std::vector<PlayerLbData> entries(table.begin(), table.begin() + LeaderboardLayout::TOP);
    // A player already among the ten skips the sort, so the order of the table stands. Otherwise
    // the player is added last, and the stable sort puts them below rows of equal level: among ten
    // rows of level 50, a player at 50 lands eleventh.
    if (RankInTop(entries, player) < 0) {
        entries.push_back(player);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const PlayerLbData& a, const PlayerLbData& b) { return a.level > b.level; });
    }
    LeaderboardLayout layout;
    // RankInTop looks at ten entries only, so eleventh place gives -1.
    layout.playerRank = RankInTop(entries, player);
    entries.resize(LeaderboardLayout::TOP);
    layout.top = std::move(entries);
    // The player's own row shows what the player has now, not what the
    // table last heard.
    if (layout.IsPlayerInTop()) layout.top[static_cast<std::size_t>(layout.playerRank - 1)] = player;
    return layout;
}

}  // namespace services
