#pragma once

namespace game::play {

// What a hint reports once the solver has answered.
enum class HintResult { HaveResult = 0, OfferAddTube = 1, OfferRestart = 2 };

// The button the hint-skill popup offers.
enum class HintBtnType { Buy = 0, Use = 1, UseByGold = 2 };

// The three end-of-level screens a finished level can lead to.
enum class EndScreen { LevelGift, ProgressAge, Plain };

// The view the lives popup opens in.
enum class LivePopupShowType { FullLive = 0, Restart = 1, Buy = 2 };

}  // namespace game::play
