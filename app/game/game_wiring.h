#pragma once

#include <functional>
#include <string>
#include <vector>

#include <vector>

#include <nlohmann/json.hpp>

#include "meta/boosters/booster_builder.h"

namespace engine {
class InputSystem;
}
namespace game::core {
struct PlayerSecret;
}
namespace game::play {
class GameController;
}
namespace meta {
class EffectCoinClaim;
class PopupLoadingHint;
class PopupPause;
class GameOverGroup;
class GroupGameOver;
class GroupInvalidMove;
class PopupMoreLives;
class LiveBarUI;
class PopupLive;
class PopupLevelPreview;
class CountdownController;
class PopupBooster;
class PopupBuyItem;
class HintUI;
class PopupHintSkill;
class PopupFirstEndGame;
class PopupProgressAge;
class PopupStuck;
class EffectReceiveItem;
class PopupSetting;
class PopupShopCompact;
class PopupShopTab;
class MainMenuPager;
}  // namespace meta
namespace services {
class ABTestController;
class ConsentController;
}  // namespace services
namespace view {
class BasePopup;
class GamePlayGroup;
class SoundController;
class GamePlayUIGroup;
class UIGroup;
}  // namespace view

namespace fizzwell {

// The screens the game controller talks to, as the scene built them.
struct PlayScreens {
    view::UIGroup* shell = nullptr;
    view::GamePlayGroup* field = nullptr;
    meta::GroupInvalidMove* invalidMove = nullptr;
    // The banner that says no pour leads anywhere new.
    meta::PopupStuck* stuck = nullptr;
    view::SoundController* sound = nullptr;
    // The end of a level.
    meta::GroupGameOver* levelGift = nullptr;
    meta::PopupProgressAge* progressAge = nullptr;
    meta::GameOverGroup* plainEnd = nullptr;
    meta::PopupFirstEndGame* continueOffer = nullptr;
    meta::EffectCoinClaim* coinClaim = nullptr;
    meta::PopupLoadingHint* loadingHint = nullptr;
    meta::PopupLoadingHint* makingLevel = nullptr;
    meta::PopupPause* pause = nullptr;
    meta::PopupSetting* playSettings = nullptr;
    view::BasePopup* menuSettings = nullptr;
    // The coin shop every "not enough coins" path opens.
    meta::PopupShopCompact* compactShop = nullptr;
    // Lives.
    meta::PopupMoreLives* moreLives = nullptr;
    // The live bar mode: the bar, its popup, the level preview, the tick.
    meta::LiveBarUI* liveBar = nullptr;
    meta::PopupLive* popupLive = nullptr;
    meta::PopupLevelPreview* levelPreview = nullptr;
    meta::CountdownController* countdown = nullptr;
    // The popup shop of skins and themes, and the reveal of a won item.
    meta::PopupShopTab* shopTab = nullptr;
    meta::EffectReceiveItem* itemReveal = nullptr;
    // The main menu's bottom bar and pages, one per menu/play screen variant.
    std::vector<meta::MainMenuPager*> menuPagers;
    // Boosters: the popup before a level, the purchase popup, and each play
    // screen's skill tiles and level clock.
    meta::PopupBooster* boosterPopup = nullptr;
    meta::PopupBuyItem* buyItem = nullptr;
    struct ScreenBoosters {
        view::GamePlayUIGroup* screen = nullptr;
        meta::PlayScreenBoosters boosters;
        meta::HintUI* hintRow = nullptr;
    };
    meta::PopupHintSkill* hintSkill = nullptr;
    std::vector<ScreenBoosters> playBoosters;
    // The consent screen in front of everything until accepted.
    services::ConsentController* consent = nullptr;
};

// Fills every screen hook of the scene: the controller's and the screens'
// own. Those of screens still to come stay empty; they are listed in
// HooksNotBuiltYet (app/game/hook_check.cpp).
void WireGameController(game::play::GameController& controller, const PlayScreens& screens);

// The A/B groups' hold on the play screen's buttons and the play field.
void WireABTestController(services::ABTestController& controller, const PlayScreens& screens,
                          std::function<void()> applySwitchSettings);

// Links the play field to the shell (theme background, level text, the win
// confetti drawn in the shell's effect layer) and its tubes to the sound
// (the shuffle's shake).
void WirePlayField(const PlayScreens& screens);

// Escape: the popup in front backs out (the pause popup resumes, others
// close as their close button does; screens without one stay), or a level
// in play pauses.
void BackOrPause(game::play::GameController& controller, const PlayScreens& screens);

// Desktop shortcuts: 1-9, 0, q, w, e, r, t tap tubes 1 to 15; ctrl+z undo;
// ctrl+r restart; h hint; n the end screen's next; escape runs `onEscape`
// (pause or back). Each presses its button as a finger would, so a key
// passes the same gates as a tap: what covers the button takes it.
void AddShortcuts(engine::InputSystem& input, game::play::GameController& controller, const PlayScreens& screens,
                  std::function<void()> onEscape);

// Taps the level's tube `index` as a finger would; false when there is no
// such tube or it takes no taps.
bool TapTubeLikeAFinger(engine::InputSystem& input, const game::play::GameController& controller, int index);

// The `state` dump of a scripted run.
// The player's settings as the settings popups show them.
nlohmann::json SettingsState(const game::core::PlayerSecret& record);
nlohmann::json GameState(const game::play::GameController& controller, const PlayScreens& screens);
// Its "shop" section: what the player owns and wears, the main menu's page
// and whether an item reveal shows.
nlohmann::json ShopState(const PlayScreens& screens);
// The colour symbols: whether they show (`on`), the player's choice (null
// before there is one) and the desktop's default.
nlohmann::json ColorSymbolsState();

}  // namespace fizzwell
