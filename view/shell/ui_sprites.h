#pragma once

// Sprites of the screen shell, by path under the assets folder.
namespace view::ui_sprites {

inline constexpr const char* kButtonGreen = "art/ui/button_green.svg";
inline constexpr const char* kButtonBlue = "art/ui/button_blue.svg";
inline constexpr const char* kButtonOrange = "art/ui/button_orange.svg";
inline constexpr const char* kRoundBlue = "art/ui/round_blue.svg";
inline constexpr const char* kRoundGreen = "art/ui/round_green.svg";
inline constexpr const char* kRoundOrange = "art/ui/round_orange.svg";
inline constexpr const char* kRoundPurple = "art/ui/round_purple.svg";
inline constexpr const char* kRoundGrey = "art/ui/round_grey.svg";
inline constexpr const char* kCoinBar = "art/ui/coin_bar.svg";
inline constexpr const char* kTopBar = "art/ui/top_bar.svg";

inline constexpr const char* kUndo = "art/icons/undo.svg";
inline constexpr const char* kRestart = "art/icons/restart.svg";
inline constexpr const char* kAddTube = "art/icons/add_tube.svg";
inline constexpr const char* kHint = "art/icons/hint.svg";
inline constexpr const char* kSettings = "art/icons/settings.svg";
inline constexpr const char* kPause = "art/icons/pause.svg";
inline constexpr const char* kPlay = "art/icons/play.svg";
inline constexpr const char* kShop = "art/icons/shop.svg";
inline constexpr const char* kCoin = "art/icons/coin.svg";
inline constexpr const char* kHeart = "art/icons/heart.svg";
inline constexpr const char* kPlus = "art/icons/plus.svg";
inline constexpr const char* kVideo = "art/icons/video.svg";
inline constexpr const char* kClock = "art/icons/clock.svg";
inline constexpr const char* kSteps = "art/icons/steps.svg";

}  // namespace view::ui_sprites
