/*
 * Writes one player's entry into a leaderboard row. SetData fills the texts, background and flag
 * and leaves the medal or number to SetRank. Parts whose pointer is null are skipped, and what is
 * there is overwritten, so a row can be reused for another player.
 */
#include "meta/leaderboard/player_lb.h"

#include "engine/scene/node.h"
#include "meta/leaderboard/flag_config.h"

namespace meta {

void PlayerRankLB::SetRank(int rank) {
    for (engine::Node* medal : {rank1, rank2, rank3})
        if (medal) medal->SetActive(false);
    if (rankTxt) rankTxt->GetNode().SetActive(false);
    // A medal that was not set gives null as well, so rank 2 without its node falls through to the
    // number "2".
    engine::Node* medal = rank == 1 ? rank1 : rank == 2 ? rank2 : rank == 3 ? rank3 : nullptr;
    if (medal) {
        medal->SetActive(true);
        return;
    }
    if (!rankTxt) return;
    rankTxt->GetNode().SetActive(true);
    rankTxt->text = rank <= 0 ? "..." : std::to_string(rank);
}

void PlayerLB::SetData(bool isMainPlayer, int rank, const services::PlayerLbData& data) {
    if (playerName) {
        playerName->text = data.name;
        playerName->richText = false;  // names are the players' own text
        // Set for each rank, with white from the fourth place on and for 0 or below, so a medal
        // colour does not stick to a reused row.
        playerName->color = rank == 1   ? rank1NameColor
                            : rank == 2 ? rank2NameColor
                            : rank == 3 ? rank3NameColor
                                        : engine::Color{1, 1, 1, 1};
    }
    if (playerRank) playerRank->SetRank(rank);
    if (levelTxt) levelTxt->text = "Level " + std::to_string(data.level);
    if (background) background->sprite = isMainPlayer ? mainPlayerBG : normalPlayerBG;
    if (flag && flags) flag->sprite = flags->GetFlagByCountryCode(data.country);
}

}  // namespace meta
