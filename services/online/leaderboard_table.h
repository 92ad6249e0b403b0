#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/online/online_answers.h"

namespace services {

// What the leaderboard screen shows for a downloaded table and the player's
// own row.
struct LeaderboardLayout {
    static constexpr int TOP = 10;
    // Rows 1 to 10: the best ten, ranks 1 to 10.
    std::vector<PlayerLbData> top;
    // 1 to 10 when the player is among them, else -1 (the eleventh row).
    int playerRank = -1;
    bool IsPlayerInTop() const { return playerRank > 0; }
};

// The table cut to its first ten; when none of them is the player (by id),
// the player's row joins them and the eleven are sorted by level, highest
// first, equal levels keeping their order; the best ten of those are shown.
// Nothing when the table has fewer than ten entries.
std::optional<LeaderboardLayout> ArrangeLeaderboard(const std::vector<PlayerLbData>& table, const PlayerLbData& player);

// The player's place (1 to 10) among the first ten entries, or -1.
int RankInTop(const std::vector<PlayerLbData>& top, const PlayerLbData& player);

}  // namespace services
