/*
 * Creates the rows of the leaderboard page and shows tables in them. Init makes the rows once and
 * hides them; SetLeaderboardData refills the same rows for each table and returns early until Init
 * has succeeded. ShowLeaderboard switches between the name panel and the list, whether or not a
 * table has come.
 */
#include "meta/leaderboard/leaderboard_group.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "services/online/leaderboard_table.h"

namespace meta {

void LeaderboardGroup::Init() {
    // Without a parent or a factory m_IsInit stays false, so a later call can still build the
    // rows.
    if (m_IsInit || !scrollViewContent || !playerLbPrefab) return;
    for (int i = 0; i < MAX_PLAYER; ++i) {
        PlayerLB& row = playerLbPrefab(*scrollViewContent, i);
        row.GetNode().transform.anchoredPosition.y = static_cast<float>(i) * rowPitch;
        row.GetNode().SetActive(false);
        m_ListPlayerLb.push_back(&row);
    }
    if (emptySlot) {
        emptySlot->SetAsLastSibling();
        // The slot was made before the rows, so it is moved behind them and placed just below the
        // last one: 11 * 112 = 1232 with the builder's pitch.
        emptySlot->transform.anchoredPosition.y = MAX_PLAYER * rowPitch;
    }
    m_IsInit = true;
}

void LeaderboardGroup::ShowLeaderboard(bool isMainPlayerHasName) {
    if (popupName) popupName->SetActive(!isMainPlayerHasName);
    if (scrollLb) scrollLb->SetActive(isMainPlayerHasName);
}

bool LeaderboardGroup::IsMainPlayerInTop(const std::vector<services::PlayerLbData>& topPlayers,
                                         const services::PlayerLbData& mainPlayerData, int& rank) {
    rank = services::RankInTop(topPlayers, mainPlayerData);
    return rank > 0;
}

void LeaderboardGroup::SetLeaderboardData(const std::vector<services::PlayerLbData>& topPlayers,
                                          const services::PlayerLbData& mainPlayerData) {
    if (!m_IsInit) {
        engine::log::Info("Not init");
        return;
    }
    const auto layout = services::ArrangeLeaderboard(topPlayers, mainPlayerData);
    // Leaves the page as it was: the waiting text stays, or the table shown before.
    if (!layout) {
        engine::log::Info("Not enough player");
        return;
    }
    m_IsShowingTable = true;
    if (statusTxt) statusTxt->GetNode().SetActive(false);
    for (int i = 0; i < services::LeaderboardLayout::TOP; ++i) {
        PlayerLB* row = m_ListPlayerLb[static_cast<std::size_t>(i)];
        row->GetNode().SetActive(true);
        row->SetData(false, i + 1, layout->top[static_cast<std::size_t>(i)]);
    }
    PlayerLB* eleventh = m_ListPlayerLb.back();
    if (layout->IsPlayerInTop()) {
        eleventh->GetNode().SetActive(false);
        // Ranks start at 1 and rows at 0, so a player ranked 4 is shown in row 3.
        m_MainPlayerLb = m_ListPlayerLb[static_cast<std::size_t>(layout->playerRank - 1)];
    } else {
        eleventh->GetNode().SetActive(true);
        m_MainPlayerLb = eleventh;
    }
    // For a player in the top ten this overwrites what the loop wrote, with the highlighted
    // background and the player's own data. The loop's false has already removed the highlight
    // left by an earlier table.
    m_MainPlayerLb->SetData(true, layout->playerRank, mainPlayerData);
}

}  // namespace meta
