#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/core/config/game_enums.h"
#include "game/core/events/base_controller.h"
#include "game/core/events/event_behaviour.h"
#include "game/core/events/event_listener.h"
#include "game/core/events/locators.h"
#include "game/play/hint_runner.h"
#include "game/play/level_flow.h"
#include "game/play/level_par.h"
#include "game/play/level_session.h"
#include "game/play/lives_buttons.h"
#include "game/play/player_actions.h"
#include "game/play/play_screen_hooks.h"
#include "game/play/play_types.h"
#include "game/play/stuck_watch.h"
#include "game/play/tap_input.h"
#include "game/play/wallet.h"
#include "puzzle/level_data.h"
#include "services/analytics/analytic_params.h"
#include "view/skins/color_data.h"

namespace engine {
class Image;
class TweenManager;
}  // namespace engine

namespace puzzle::Solve {
class AutoSolve;
}

namespace view {
class Tube;
}

namespace game::play {

// The controller of a level, as the event bus and the screens see it: it
// registers itself, takes the bus's lifecycle and events, relays what it
// handled to the screens through its hooks, and hands each job to one of
// its parts:
//   LevelSession  the level in play: its board and counters
//   TapInput      taps on tubes in the three tap modes, and the pours on screen
//   PlayerActions undo, restart, the extra tube, the shuffle booster
//   HintRunner    the hint and the hint skills
//   Wallet        the money events and a win's coins
//   LevelFlow     a level's start, end, stored win and the way on
//   LevelPar      the level's par, proven on a worker, and its reward
//   LivesButtons  the live bar, the lives popup's buy, the level preview
//   StuckWatch    the stuck check after each pour, and its banner
// The operations the screens call stay here, by their old names.
//
// Tube animations report back through callbacks. Each callback is tied to
// the level it was started in (Guard), so a level start that cuts
// animations short never lets their reports reach the new level.
class GameController : public engine::ComponentOf<GameController, core::BaseController>,
                       public core::IController,
                       public core::IEventListener,
                       public core::IEventStart,
                       public core::IEventUpdate {
public:
    using Callback = std::function<void()>;
    using ShuffleCallback = PlayerActions::ShuffleCallback;
    using HintCallback = HintRunner::HintCallback;

    static constexpr int kFreeUndos = LevelSession::kFreeUndos;
    static constexpr int kHintMaxMoves = HintRunner::kHintMaxMoves;
    static constexpr float kShuffleSeconds = PlayerActions::kShuffleSeconds;
    static constexpr double kHapticInterval = 0.3;
    static constexpr float kNewWaterOutFallSeconds = 1;
    static constexpr float kIdleSplashPosition = 5;

    GameController();
    // Settings only; a copy starts with no level in play.
    GameController(const GameController& other);
    ~GameController() override;

    // --- what the scene assembly sets ---
    PlayScreenHooks hooks;
    view::ColorData colorData;  // the liquid palettes
    ShuffleCallback callBackShuffle;
    // Extra moves of a Step booster chosen for the level about to start; the
    // booster popup sets it, the next level clears it.
    int stepBoosterMoves = 0;

    // --- state others read and set ---
    int resetLevelTimes = 0;
    core::ModeGame modeGame = core::ModeGame::Normal;
    core::StateGame stateGame = core::StateGame::Start;
    core::TypeBooster usedSkill = core::TypeBooster::None;
    // Analytics parameters of the settings popup: the level number when
    // play started.
    services::AnalyticParams DefaultLevelParam;

    // --- lifecycle from the event bus ---
    void LocateController() override;
    bool IsActive() const override { return engine::Component::IsActive(); }
    void BehaviourStart() override;
    void BehaviourUpdate(float deltaTime) override;
    void OnEventRaise(const std::string& gameEvent, core::EventParam param) override;
    void OnDestroy() override;

    // --- what the screens and tools call ---
    void InitLevel() { m_Flow.InitLevel(); }
    bool IsWin() { return m_Flow.IsWin(); }
    bool IsLose() const { return m_Flow.IsLose(); }
    // When a level already solved runs out of extra time: it is won.
    void ShowEndGame(bool /*isWin*/) { m_Flow.RaiseGameOver(true); }
    void ShowGameOver(bool isWin) { m_Flow.ShowGameOver(isWin); }
    void OnClickNextGameOver() { m_Flow.OnClickNextGameOver(); }
    // The end screen's next button (and the age popup's close): on to the
    // next level after a win, a restart after a loss; the coins the screen
    // paid then fly to the coin bar.
    void OnClickNextButton() { m_Flow.OnClickNextButton(); }
    // An end screen's coins for the level just won: stored at once, shown
    // flying in when the player goes on.
    void PayLevelCoins(std::int64_t coins) { m_Wallet.PayLevelCoins(coins); }
    void AddTimeLivesFree(int timeFreeLives) { m_Flow.AddTimeLivesFree(timeFreeLives); }
    void OnLiveBarClick() { m_Lives.OnLiveBarClick(); }
    void OnBuyLivesClick() { m_Lives.OnBuyLivesClick(); }
    void OnLevelPreviewStart() { m_Lives.OnLevelPreviewStart(); }
    void InitSkill() { m_Flow.InitSkill(); }

    // Connects the play field's tubes (again after a level slide).
    void SetActionTube() { m_Taps.ConnectTubes(); }
    void TubeClickAction(view::Tube& tube) { m_Taps.Tap(tube); }
    // The play-field tube at that index (the hint's replay, tools).
    void TubeClickAction(int id);

    void OnUndoClick() { m_Actions.OnUndoClick(); }
    void Undo() { m_Actions.Undo(); }
    void OnRestartClick() { m_Actions.OnRestartClick(); }
    void OnAddTubeClick() { m_Actions.OnAddTubeClick(); }
    void AddOneMoreTube() { m_Actions.AddOneMoreTube(); }
    void SelectShuffleTube(ShuffleCallback isShuffle) { m_Actions.SelectShuffleTube(std::move(isShuffle)); }
    void UnSelectShuffle(const ShuffleCallback& /*isShuffle*/) { m_Actions.UnSelectShuffle(); }
    void ShuffleTube(view::Tube& tubeSelect) { m_Actions.ShuffleTube(tubeSelect); }
    void OnHintClick() { m_Hints.OnHintClick(); }
    void Hint(HintCallback onComplete, Callback onRunResultDone) {
        m_Hints.Hint(std::move(onComplete), std::move(onRunResultDone));
    }
    void DoHintSkill(core::HintSkillType skillType, Callback onDoSkill, bool isForceShowPopup,
                     const std::string& description) {
        m_Hints.DoHintSkill(skillType, std::move(onDoSkill), isForceShowPopup, description);
    }

    // --- effects on the play field ---
    void SplashNewWater();
    void Haptic();
    void StopHaptic();

    // --- read-only state ---
    bool IsLockClick() const { return m_Taps.IsLocked(); }
    bool LevelWon() const { return m_Session.isWon; }
    void SetLevelWon(bool isWin) { m_Session.isWon = isWin; }
    bool isPouringAllDone() const { return m_Taps.IsPouringAllDone(); }
    bool HasPendingTaps() const { return m_Taps.HasPendingTaps(); }
    float LiquidHeight() const;
    int NumberLiquidPerTube() const { return m_Session.Capacity(); }
    const puzzle::LevelData& LevelData() const { return m_Session.Level(); }
    const LevelSession& Session() const { return m_Session; }
    const puzzle::Board& Board() const { return m_Session.Board(); }
    const std::vector<view::Tube*>& ListTubeActive() const { return m_TubesInPlay; }
    const std::vector<view::Tube*>& ListTubePouring() const { return m_Taps.Pouring(); }
    const std::vector<view::Tube*>& ListTubeIn() const { return m_Taps.Receiving(); }
    view::Tube* TubeOut() const { return m_Taps.Lifted(); }
    view::Tube* TubeQueue() const { return m_Taps.Queued(); }
    engine::Image* WaterBall() const { return m_Taps.WaterBall(); }
    int NumUndo() const { return m_Session.freeUndos; }
    int NumWrongMove() const { return m_Session.wrongMoves; }
    bool IsTutorial() const { return m_Session.isTutorial; }
    int TutIndex() const { return m_Session.tutorialStep; }
    bool IsHintRunning() const { return m_Hints.IsRunning(); }
    puzzle::Solve::AutoSolve* Solver() const { return m_Hints.Solver(); }

    // --- for the controller's parts ---
    LevelSession& Session() { return m_Session; }
    TapInput& Taps() { return m_Taps; }
    PlayerActions& Actions() { return m_Actions; }
    HintRunner& Hints() { return m_Hints; }
    Wallet& Purse() { return m_Wallet; }
    LevelFlow& Flow() { return m_Flow; }
    const LevelFlow& Flow() const { return m_Flow; }
    LevelPar& Par() { return m_Par; }
    const LevelPar& Par() const { return m_Par; }
    StuckWatch& Stuck() { return m_Stuck; }
    const StuckWatch& Stuck() const { return m_Stuck; }
    // The level's tubes on the play field, in board order.
    std::vector<view::Tube*>& TubesInPlay() { return m_TubesInPlay; }
    // Play-field tubes by index (the level's and the spare slots).
    const std::vector<view::Tube*>& FieldTubes() const;
    view::Tube* FieldTube(int id) const;
    void SetAnimationTimeScale(double scale) const;
    // A callback that does nothing once this controller is gone or a new
    // level has started.
    Callback Guard(Callback action);
    // Alive while this controller is: for callbacks that outlive a level.
    std::weak_ptr<bool> AliveToken() const { return m_Alive; }
    // Reports of animations cut short by a new level belong to the old one.
    void StartNewLevelGeneration() { ++m_LevelGeneration; }
    void PushLevelEvent(const char* name);
    void RequestInterstitial();

private:
    engine::TweenManager* Tweens() const;
    engine::Routine NewWaterOut(float time);
    engine::Routine SplashIdleWater();

    LevelSession m_Session;
    TapInput m_Taps{*this};
    PlayerActions m_Actions{*this};
    HintRunner m_Hints{*this};
    Wallet m_Wallet{*this};
    LevelFlow m_Flow{*this};
    LevelPar m_Par{*this};
    LivesButtons m_Lives{*this};
    StuckWatch m_Stuck{*this};
    std::vector<view::Tube*> m_TubesInPlay;

    float m_NewWaterOutHeightStart = 0;
    engine::RoutineHandle m_NewWaterRoutine;
    engine::RoutineHandle m_HapticRoutine;
    engine::RoutineHandle m_IdleSplashRoutine;

    int m_LevelGeneration = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace game::play
