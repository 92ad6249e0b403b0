#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "game/core/config/game_enums.h"
#include "game/core/events/event_param.h"
#include "game/play/play_types.h"

namespace game::play {

// Everything the game controller asks of the screens drawn over the play
// field (menus, popups, end screens, banners, coin texts) and of the meta
// screens. The scene assembly fills what it has; every member may stay
// empty, and the controller then simply goes without.
struct PlayScreenHooks {
    using Callback = std::function<void()>;

    // --- start-up ---
    // Connects the screens' buttons to the controller's operations: next
    // (OnClickNextButton), replay (OnRestartClick), extra tube
    // (OnAddTubeClick), undo (OnUndoClick), hint (OnHintClick), the live bar
    // (OnLiveBarClick), the lives popup's buy (OnBuyLivesClick), the level
    // preview's start (OnLevelPreviewStart), the shop button and coin bar.
    Callback wireButtons;
    // Sets the screen shell up once, before the first level.
    Callback initShell;
    // Hands every event the controller handled on to the popups.
    std::function<void(const std::string&, const core::EventParam&)> relayEvent;

    // --- the play screen ---
    std::function<void(int levelNumber)> showLevelText;
    std::function<void(int freeUndos)> showUndoCount;
    Callback refreshMoveText;
    // The hint buttons' texts and which of the in-level buttons show.
    Callback refreshHintButtons;
    // The coin bar, lives bar and level preview after a level start.
    Callback refreshScreen;
    std::function<void(bool isDisabled)> setAddTubeButtonDisabled;
    std::function<void(bool isDisabled)> setAddTubeHintDisabled;
    // The two in-level booster buttons: shown or not, and which boosters.
    std::function<void(bool isShown, core::TypeBooster first, core::TypeBooster second)> initSkillButtons;
    // The refused-pour banner.
    std::function<void(const std::string& text, float moveTime, float stayTime)> showInvalidMove;
    // The full-screen click blocker.
    std::function<void(bool isShown)> setClickBlocker;
    // On any new touch the pointing hands over restart and extra tube go.
    std::function<bool()> isNewTouch;
    Callback hideHelpHands;
    Callback hideShuffleHint;
    std::function<void(bool isOverPopups)> setTopBarOverPopups;

    // --- money ---
    std::function<void(std::int64_t amount)> showMoneyText;
    // Coins flying to the coin bar from the old to the new balance; the
    // effect refreshes the coin texts as they land.
    std::function<void(std::int64_t from, std::int64_t to)> playCoinFlight;
    Callback stopCoinFlight;
    Callback openShop;

    // --- end of level ---
    Callback hideGameOverScreens;
    std::function<void(EndScreen screen, bool isWin)> showEndScreen;
    // The continue offer after a loss.
    Callback showFirstEndGame;

    // --- the time-mode clock ---
    std::function<void(float seconds)> startCountdown;
    Callback stopCountdown;
    Callback resumeCountdown;

    // --- lives ---
    // The lives popup in its restart view, running `restart` on confirmation.
    std::function<void(Callback restart)> showLivesRestart;
    std::function<void(LivePopupShowType view)> showLivesPopup;
    Callback hideLivesPopup;
    Callback refreshLiveBar;
    // The live bar and the lives popup's buy group after infinite lives
    // started or ended.
    Callback refreshLives;
    // The menu's lives counter after the free-lives window changed.
    Callback reinitLivesCounter;
    Callback hideLevelPreview;

    // --- hints ---
    Callback showHintLoading;
    Callback hideHintLoading;
    std::function<bool()> isHintLoadingShowing;
    std::function<void(core::HintSkillType type, HintBtnType button, Callback onUse, Callback onFail,
                       const std::string& description)>
        showHintSkillPopup;
};

// Calls a hook when it is set.
template <class F, class... Args>
void CallHook(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace game::play
