#pragma once

#include <string>

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component.h"
#include "services/online/online_answers.h"

namespace meta {

struct FlagConfig;

// The rank of a leaderboard row: a medal for the first three places, the
// number for the others, "..." for a place beyond the list (0 or below).
class PlayerRankLB : public engine::ComponentOf<PlayerRankLB> {
public:
    engine::Node* rank1 = nullptr;
    engine::Node* rank2 = nullptr;
    engine::Node* rank3 = nullptr;
    engine::Text* rankTxt = nullptr;

    void SetRank(int rank);
};

// One row of the leaderboard.
class PlayerLB : public engine::ComponentOf<PlayerLB> {
public:
    engine::Image* background = nullptr;
    engine::Text* playerName = nullptr;
    PlayerRankLB* playerRank = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Image* flag = nullptr;
    std::string normalPlayerBG;
    std::string mainPlayerBG;
    engine::Color rank1NameColor{1.0f, 0.84f, 0.29f, 1};
    engine::Color rank2NameColor{0.85f, 0.88f, 0.92f, 1};
    engine::Color rank3NameColor{0.89f, 0.63f, 0.42f, 1};
    // Where the flag images come from; must outlive the row.
    FlagConfig* flags = nullptr;

    void SetData(bool isMainPlayer, int rank, const services::PlayerLbData& data);
};

}  // namespace meta
