#pragma once

namespace game::play::analytics {

// Names of the level events the controller reports; each carries the shown
// level number as "level".
inline constexpr const char* kPlayLevel = "play_level";
inline constexpr const char* kPlayLevelFirstTime = "play_level_first_time";
inline constexpr const char* kReplayLevel = "try_level";
inline constexpr const char* kShowFullAdAtLevel = "show_full_ad_at_level";
inline constexpr const char* kHintBuyTube = "hint_buy_tube";
inline constexpr const char* kHintUseUndo = "hint_use_undo";
inline constexpr const char* kHintUseGold = "hint_use_gold";
inline constexpr const char* kShowRewardAdAddTube = "show_reward_ad_add_tube";
inline constexpr const char* kShowRewardAdUndo = "show_reward_ad_undo";
inline constexpr const char* kShowRewardAdAtLevel = "show_reward_ad_at_level";

}  // namespace game::play::analytics
