#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "game/core/config/game_enums.h"
#include "game/core/events/event_param.h"
#include "game/play/play_types.h"

namespace game::play {

// What the level flow asks of the screens drawn over the play field, one
// small struct per screen. The scene assembly in app/ sets every member; a
// test that builds the shipped scene fails on any member left empty that is
// not on its short list of screens still to be built. The controller calls
// through CallHook, so an empty member is skipped.
//
// Each struct lists its members in ForEach, next to their declarations, so
// that the check sees a new member; the check also compares the count with
// the struct's size.

// The screen shell: set-up, the event relay, the click blocker, the top bar.
struct ShellHooks {
    using Callback = std::function<void()>;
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
    // The coin bar, lives bar and level preview after a level start.
    Callback refreshScreen;
    // The full-screen click blocker.
    std::function<void(bool isShown)> setClickBlocker;
    std::function<void(bool isOverPopups)> setTopBarOverPopups;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("wireButtons", wireButtons);
        visit("initShell", initShell);
        visit("relayEvent", relayEvent);
        visit("refreshScreen", refreshScreen);
        visit("setClickBlocker", setClickBlocker);
        visit("setTopBarOverPopups", setTopBarOverPopups);
    }
};

// The play screen's texts and buttons.
struct PlayHudHooks {
    using Callback = std::function<void()>;
    std::function<void(int levelNumber)> showLevelText;
    // "Making level..." while a level is made for its start.
    std::function<void(bool isShown)> showMakingLevel;
    std::function<void(int freeUndos)> showUndoCount;
    Callback refreshMoveText;
    // The hint buttons' texts and which of the in-level buttons show.
    Callback refreshHintButtons;
    std::function<void(bool isDisabled)> setAddTubeButtonDisabled;
    std::function<void(bool isDisabled)> setAddTubeHintDisabled;
    // On any new touch the pointing hands over restart and extra tube go.
    std::function<bool()> isNewTouch;
    Callback hideHelpHands;
    // The refused-pour banner.
    std::function<void(const std::string& text, float moveTime, float stayTime)> showInvalidMove;
    // The stuck banner: why no pour leads on, and which ways out are open.
    std::function<void(const std::string& text, bool canUndo, bool canAddTube)> showStuck;
    Callback hideStuck;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("showLevelText", showLevelText);
        visit("showMakingLevel", showMakingLevel);
        visit("showUndoCount", showUndoCount);
        visit("refreshMoveText", refreshMoveText);
        visit("refreshHintButtons", refreshHintButtons);
        visit("setAddTubeButtonDisabled", setAddTubeButtonDisabled);
        visit("setAddTubeHintDisabled", setAddTubeHintDisabled);
        visit("isNewTouch", isNewTouch);
        visit("hideHelpHands", hideHelpHands);
        visit("showInvalidMove", showInvalidMove);
        visit("showStuck", showStuck);
        visit("hideStuck", hideStuck);
    }
};

// The two in-level booster buttons.
struct BoosterHooks {
    using Callback = std::function<void()>;
    // Shown or not, and which boosters.
    std::function<void(bool isShown, core::TypeBooster first, core::TypeBooster second)> initSkillButtons;
    Callback hideShuffleHint;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("initSkillButtons", initSkillButtons);
        visit("hideShuffleHint", hideShuffleHint);
    }
};

// The coin texts, the coin flight and the shop.
struct MoneyHooks {
    using Callback = std::function<void()>;
    std::function<void(std::int64_t amount)> showMoneyText;
    // Coins flying to the coin bar from the old to the new balance; the
    // effect refreshes the coin texts as they land.
    std::function<void(std::int64_t from, std::int64_t to)> playCoinFlight;
    Callback stopCoinFlight;
    Callback openShop;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("showMoneyText", showMoneyText);
        visit("playCoinFlight", playCoinFlight);
        visit("stopCoinFlight", stopCoinFlight);
        visit("openShop", openShop);
    }
};

// The end-of-level screens.
struct EndLevelHooks {
    using Callback = std::function<void()>;
    Callback hideGameOverScreens;
    std::function<void(EndScreen screen, bool isWin)> showEndScreen;
    // The continue offer after a loss.
    Callback showFirstEndGame;
    // A won level's par on the end screen that shows; not called for a
    // level without a proven par.
    std::function<void(const ParOutcome& outcome)> showPar;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("hideGameOverScreens", hideGameOverScreens);
        visit("showEndScreen", showEndScreen);
        visit("showFirstEndGame", showFirstEndGame);
        visit("showPar", showPar);
    }
};

// The time-mode clock.
struct ClockHooks {
    using Callback = std::function<void()>;
    std::function<void(float seconds)> startCountdown;
    Callback stopCountdown;
    Callback resumeCountdown;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("startCountdown", startCountdown);
        visit("stopCountdown", stopCountdown);
        visit("resumeCountdown", resumeCountdown);
    }
};

// The lives bar, the lives popup and the level preview.
struct LivesHooks {
    using Callback = std::function<void()>;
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

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("showLivesRestart", showLivesRestart);
        visit("showLivesPopup", showLivesPopup);
        visit("hideLivesPopup", hideLivesPopup);
        visit("refreshLiveBar", refreshLiveBar);
        visit("refreshLives", refreshLives);
        visit("reinitLivesCounter", reinitLivesCounter);
        visit("hideLevelPreview", hideLevelPreview);
    }
};

// The hint's loading popup and the hint-skill popup.
struct HintHooks {
    using Callback = std::function<void()>;
    Callback showHintLoading;
    Callback hideHintLoading;
    std::function<bool()> isHintLoadingShowing;
    std::function<void(core::HintSkillType type, HintBtnType button, Callback onUse, Callback onFail,
                       const std::string& description)>
        showHintSkillPopup;

    template <class Visit>
    void ForEach(Visit&& visit) const {
        visit("showHintLoading", showHintLoading);
        visit("hideHintLoading", hideHintLoading);
        visit("isHintLoadingShowing", isHintLoadingShowing);
        visit("showHintSkillPopup", showHintSkillPopup);
    }
};

// Every screen the level flow talks to.
struct PlayScreenHooks {
    ShellHooks shell;
    PlayHudHooks hud;
    BoosterHooks boosters;
    MoneyHooks money;
    EndLevelHooks endLevel;
    ClockHooks clock;
    LivesHooks lives;
    HintHooks hints;

    // Visits each group with its name: visit("money", money).
    template <class Visit>
    void ForEachGroup(Visit&& visit) const {
        visit("shell", shell);
        visit("hud", hud);
        visit("boosters", boosters);
        visit("money", money);
        visit("endLevel", endLevel);
        visit("clock", clock);
        visit("lives", lives);
        visit("hints", hints);
    }
};

// Calls a hook when it is set.
template <class F, class... Args>
void CallHook(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace game::play
