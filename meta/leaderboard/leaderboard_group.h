#pragma once

#include <functional>
#include <vector>

#include "engine/input/text_field.h"
#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "meta/leaderboard/player_lb.h"
#include "services/online/online_answers.h"

namespace meta {

// The leaderboard page: the best ten players and the player's own row, or
// the name entry panel while the player has no name.
class LeaderboardGroup : public engine::ComponentOf<LeaderboardGroup> {
public:
    // Ten rows for the best ten and one for a player below them.
    static constexpr int MAX_PLAYER = 11;

    engine::Node* scrollViewContent = nullptr;
    // Makes one row under the list; called MAX_PLAYER times by Init.
    std::function<PlayerLB&(engine::Node& parent, int index)> playerLbPrefab;
    // The space after the last row.
    engine::Node* emptySlot = nullptr;
    engine::Node* popupName = nullptr;
    engine::Node* scrollLb = nullptr;
    engine::Button* confirmNameBtn = nullptr;
    engine::TextField* nameInputField = nullptr;
    // Shown instead of the rows while there is no table to show.
    engine::Text* statusTxt = nullptr;
    float rowPitch = 132;

    // Builds the rows once.
    void Init();
    void ShowLeaderboard(bool isMainPlayerHasName);
    void SetLeaderboardData(const std::vector<services::PlayerLbData>& topPlayers,
                            const services::PlayerLbData& mainPlayerData);
    // The player's place among the first ten entries (1 to 10) in rank, or
    // false with -1.
    static bool IsMainPlayerInTop(const std::vector<services::PlayerLbData>& topPlayers,
                                  const services::PlayerLbData& mainPlayerData, int& rank);

    bool IsInit() const { return m_IsInit; }
    const std::vector<PlayerLB*>& Rows() const { return m_ListPlayerLb; }
    // The row showing the player, or null before a table was shown.
    PlayerLB* MainPlayerRow() const { return m_MainPlayerLb; }
    bool IsShowingTable() const { return m_IsShowingTable; }

private:
    std::vector<PlayerLB*> m_ListPlayerLb;
    PlayerLB* m_MainPlayerLb = nullptr;
    bool m_IsInit = false;
    bool m_IsShowingTable = false;
};

}  // namespace meta
