#pragma once

#include <cstdint>

namespace game::play {

// What a hint reports once the solver has answered.
enum class HintResult { HaveResult = 0, OfferAddTube = 1, OfferRestart = 2 };

// The button the hint-skill popup offers.
enum class HintBtnType { Buy = 0, Use = 1, UseByGold = 2 };

// The three end-of-level screens a finished level can lead to.
enum class EndScreen { LevelGift, ProgressAge, Plain };

// A won level's moves against its par, as the end screen shows them.
struct ParOutcome {
    int moves = 0;  // the winning line's moves, counted as par counts them
    int par = 0;
    std::int64_t rewardCoins = 0;  // paid for reaching par; 0 otherwise

    bool Reached() const { return moves <= par; }
};

// The view the lives popup opens in.
enum class LivePopupShowType { FullLive = 0, Restart = 1, Buy = 2 };

}  // namespace game::play
