/*
 * Gives names to the SVG files that the interface draws, so that a path is written once and a
 * misspelt name stops the build. The values are plain string literals: nothing is loaded or
 * checked here, and a wrong path still compiles. The shell builder hands them to Image components,
 * which receive their size from the node and not from this header. Being inline, the constants can
 * be included by many source files and still have one definition.
 */
#pragma once

// Sprites of the screen shell and the popups, by path under the assets folder.
namespace view::ui_sprites {

// Buttons, bars and panels.
inline constexpr const char* kBadge = "art/ui/badge.svg";
inline constexpr const char* kBanner = "art/ui/banner.svg";
inline constexpr const char* kBarFill = "art/ui/bar_fill.svg";
inline constexpr const char* kBarTrack = "art/ui/bar_track.svg";
inline constexpr const char* kButtonBlue = "art/ui/button_blue.svg";
// The shell stretches this to 560 x 190 behind the PLAY caption.
inline constexpr const char* kButtonGreen = "art/ui/button_green.svg";
inline constexpr const char* kButtonGrey = "art/ui/button_grey.svg";
inline constexpr const char* kButtonOrange = "art/ui/button_orange.svg";
inline constexpr const char* kButtonPurple = "art/ui/button_purple.svg";
inline constexpr const char* kButtonRed = "art/ui/button_red.svg";
inline constexpr const char* kBottomBar = "art/ui/bottom_bar.svg";
inline constexpr const char* kCardBack = "art/ui/card_back.svg";
inline constexpr const char* kCardFace = "art/ui/card_face.svg";
inline constexpr const char* kCell = "art/ui/cell.svg";
inline constexpr const char* kCellSelect = "art/ui/cell_select.svg";
// Also the backing of the lives counter, not just of the coin counters, so a change to the picture
// shows in each of them. The icon sits at its left end, 125 units from the centre.
inline constexpr const char* kCoinBar = "art/ui/coin_bar.svg";
inline constexpr const char* kGlow = "art/ui/glow.svg";
inline constexpr const char* kOfferRow = "art/ui/offer_row.svg";
inline constexpr const char* kPanel = "art/ui/panel.svg";
inline constexpr const char* kRibbon = "art/ui/ribbon.svg";
inline constexpr const char* kRibbonBlue = "art/ui/ribbon_blue.svg";
inline constexpr const char* kRoundBlue = "art/ui/round_blue.svg";
// Drawn at two sizes in the shell: 150 square under the extra tube icon and 72 square under the
// small plus.
inline constexpr const char* kRoundGreen = "art/ui/round_green.svg";
// The shell tints this dark, at 0.55 alpha, and lays it over the extra tube button at the same 150
// x 150 size. Its outline should therefore match the other round backgrounds, or the button's rim
// would show around the cover.
inline constexpr const char* kRoundGrey = "art/ui/round_grey.svg";
inline constexpr const char* kRoundOrange = "art/ui/round_orange.svg";
inline constexpr const char* kRoundPurple = "art/ui/round_purple.svg";
inline constexpr const char* kRoundRed = "art/ui/round_red.svg";
inline constexpr const char* kTabOff = "art/ui/tab_off.svg";
inline constexpr const char* kTabOn = "art/ui/tab_on.svg";
inline constexpr const char* kToggleOff = "art/ui/toggle_off.svg";
inline constexpr const char* kToggleOn = "art/ui/toggle_on.svg";
inline constexpr const char* kTopBar = "art/ui/top_bar.svg";

// Icons.
inline constexpr const char* kAddTube = "art/icons/add_tube.svg";
inline constexpr const char* kBall = "art/icons/ball.svg";
inline constexpr const char* kCheck = "art/icons/check.svg";
// Shares its place in the play panel with kSteps: each is drawn 70 x 70, 110 units left of the
// centre, beside the time or the move count.
inline constexpr const char* kClock = "art/icons/clock.svg";
inline constexpr const char* kClose = "art/icons/close.svg";
inline constexpr const char* kCoin = "art/icons/coin.svg";
inline constexpr const char* kCoinPile = "art/icons/coin_pile.svg";
inline constexpr const char* kGift = "art/icons/gift.svg";
// Takes the same 86 x 86 slot on the lives counter that kCoin takes on the coin counter, so the
// two need similar proportions.
inline constexpr const char* kHeart = "art/icons/heart.svg";
inline constexpr const char* kHint = "art/icons/hint.svg";
inline constexpr const char* kHome = "art/icons/home.svg";
inline constexpr const char* kLevels = "art/icons/levels.svg";
inline constexpr const char* kLock = "art/icons/lock.svg";
inline constexpr const char* kMail = "art/icons/mail.svg";
inline constexpr const char* kNext = "art/icons/next.svg";
inline constexpr const char* kPause = "art/icons/pause.svg";
inline constexpr const char* kPlay = "art/icons/play.svg";
inline constexpr const char* kPlus = "art/icons/plus.svg";
inline constexpr const char* kPourSpeed = "art/icons/pour_speed.svg";
inline constexpr const char* kQuit = "art/icons/quit.svg";
inline constexpr const char* kReducedMotionOff = "art/icons/reduced_motion_off.svg";
inline constexpr const char* kReducedMotionOn = "art/icons/reduced_motion_on.svg";
inline constexpr const char* kRestart = "art/icons/restart.svg";
inline constexpr const char* kSettings = "art/icons/settings.svg";
inline constexpr const char* kShop = "art/icons/shop.svg";
inline constexpr const char* kSoundOff = "art/icons/sound_off.svg";
inline constexpr const char* kSoundOn = "art/icons/sound_on.svg";
inline constexpr const char* kStar = "art/icons/star.svg";
inline constexpr const char* kSteps = "art/icons/steps.svg";
inline constexpr const char* kSymbolsOff = "art/icons/symbols_off.svg";
inline constexpr const char* kSymbolsOn = "art/icons/symbols_on.svg";
inline constexpr const char* kTheme = "art/icons/theme.svg";
inline constexpr const char* kTrophy = "art/icons/trophy.svg";
inline constexpr const char* kTube = "art/icons/tube.svg";
inline constexpr const char* kUndo = "art/icons/undo.svg";
inline constexpr const char* kVibrateOff = "art/icons/vibrate_off.svg";
inline constexpr const char* kVibrateOn = "art/icons/vibrate_on.svg";
// Serves as the 70 x 70 corner badge on the undo and extra tube buttons.
inline constexpr const char* kVideo = "art/icons/video.svg";

// Age stages.
inline constexpr const char* kAgeFirst = "art/ages/age_0.svg";
inline constexpr const char* kToyFirst = "art/ages/toy_0.svg";

}  // namespace view::ui_sprites
