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
#include "game/play/level_session.h"
#include "game/play/play_screen_hooks.h"
#include "game/play/play_types.h"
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

// The controller of a level: it builds the play field for the current
// level, turns taps on tubes into pours (three tap modes), keeps the pour
// bookkeeping that lets taps queue up while liquid flows, counts moves,
// decides win and loss, and runs the player's actions (undo, restart, extra
// tube, shuffle, hint). It lives under the event bus, which hands it the
// lifecycle and every event; whatever it handles it then relays to the
// screens through its hooks.
//
// Tube animations report back through callbacks. Each callback is tied to
// the level it was started in, so a level start that cuts animations short
// never lets their reports reach the new level.
class GameController : public engine::ComponentOf<GameController, core::_BaseController>,
                       public core::IController,
                       public core::IEventListener,
                       public core::IEventStart,
                       public core::IEventUpdate {
public:
    using Callback = std::function<void()>;
    using ShuffleCallback = std::function<void(bool isShuffle, float effectSeconds)>;
    using HintCallback = std::function<void(HintResult)>;

    static constexpr int kFreeUndos = 5;
    static constexpr int kHintMaxMoves = 5;
    static constexpr float kHintTimeoutSeconds = 3;
    static constexpr float kHintLoadingAfterSeconds = 1;
    static constexpr float kShuffleSeconds = 1.5f;
    static constexpr double kHapticInterval = 0.3;
    // A tap on a tube that is still filling speeds every pour up this much.
    static constexpr double kReceivingTimeScale = 6;
    static constexpr float kNewWaterOutFallSeconds = 1;
    static constexpr float kIdleSplashPosition = 5;
    static constexpr std::size_t kMaxPendingTaps = 2;
    // What a free hint that finds no solution says.
    static constexpr const char* kNoHintTryTube = "No hint: add a tube";
    static constexpr const char* kNoHintTryRestart = "No hint: restart";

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

    // --- level flow ---
    void InitLevel();
    // Every tube of the level is complete; a win also clears the restart count.
    bool IsWin();
    bool IsLose() const;
    void ShowEndGame(bool isWin);
    void ShowGameOver(bool isWin);
    void OnClickNextGameOver();
    void SetCurrentLevelState();
    void AddTimeLivesFree(int timeFreeLives);
    int GetNumLiquid() const;

    // --- taps ---
    void SetActionTube();
    void TubeClickAction(view::Tube& tube);
    void TubeClickAction(int id);
    void OnClickTube(view::Tube& tube);
    void OnClickTubeMulti(view::Tube& tube);
    void OnClickTubeMulti(int tubeId);
    void OnClickTubeNew(view::Tube& tube);
    // The pour the board's rules allow from one field tube to another.
    std::optional<puzzle::Pour> PourFor(const view::Tube& from, const view::Tube& to) const;
    void HighLighTubeValid(bool isActiveHighLight);
    void ShowInvalidMove();
    void SetActiveButton(int index, bool isActive);
    void RemoveTubeIn(view::Tube& tube);

    // --- effects ---
    void SplashNewWater();
    engine::Routine IE_NewWaterOut(float time);
    engine::Routine IE_SplashIdleWater();
    void Haptic();
    void StopHaptic();

    // --- player actions ---
    void OnUndoClick();
    void Undo();
    void OnRestartClick();
    void OnAddTubeClick();
    void AddOneMoreTube();
    void OnHintClick();
    void Hint(HintCallback onComplete, Callback onRunResultDone);
    engine::Routine IE_RunResultHint(HintCallback onComplete, Callback onRunResultDone);
    void SaveLevelHint();
    void DoHintSkill(core::HintSkillType skillType, Callback onDoSkill, bool isForceShowPopup,
                     const std::string& description);
    void InitSkill();
    void SelectShuffleTube(ShuffleCallback isShuffle);
    void UnSelectShuffle(ShuffleCallback isShuffle);
    void ShuffleTube(view::Tube& tubeSelect);

    // --- screen buttons ---
    // The end screen's next button (and the age popup's close): on to the
    // next level after a win, a restart after a loss; the coins the screen
    // paid then fly to the coin bar.
    void OnClickNextButton();
    // An end screen's coins for the level just won: stored at once, shown
    // flying in when the player goes on.
    void PayLevelCoins(std::int64_t coins);
    void OnLiveBarClick();
    void OnBuyLivesClick();
    void OnLevelPreviewStart();

    // --- read-only state ---
    bool IsLockClick() const { return m_IsLockClick; }
    bool LevelWon() const { return m_IsWin; }
    void SetLevelWon(bool isWin) { m_IsWin = isWin; }
    bool isPouringAllDone() const { return m_ListTubePouring.empty(); }
    float LiquidHeight() const;
    int NumberLiquidPerTube() const { return m_Session.Capacity(); }
    const puzzle::LevelData& LevelData() const { return m_Session.Level(); }
    const LevelSession& Session() const { return m_Session; }
    const puzzle::Board& Board() const { return m_Session.Board(); }
    const std::vector<view::Tube*>& ListTubeActive() const { return m_ListTubeActive; }
    const std::vector<view::Tube*>& ListTubePouring() const { return m_ListTubePouring; }
    const std::vector<view::Tube*>& ListTubeIn() const { return m_ListTubeIn; }
    view::Tube* TubeOut() const { return m_TubeOut; }
    view::Tube* TubeQueue() const { return m_TubeQueue; }
    bool HasPendingTaps() const { return !m_PendingTaps.empty(); }
    engine::Image* WaterBall() const;
    int NumUndo() const { return m_NumUndo; }
    int NumWrongMove() const { return m_NumWrongMove; }
    bool IsTutorial() const { return m_IsTutorial; }
    int TutIndex() const { return m_TutIndex; }
    bool IsHintRunning() const { return static_cast<bool>(m_HintRoutine) && IsRoutineRunning(m_HintRoutine); }
    // The solver the hint uses: the play field's, or one of the controller's own.
    puzzle::Solve::AutoSolve& Solver();

private:
    // Play-field tubes by index (the level's and the spare slots).
    const std::vector<view::Tube*>& FieldTubes() const;
    view::Tube* FieldTube(int id) const;
    engine::TweenManager* Tweens() const;
    void SetAnimationTimeScale(double scale) const;
    // A callback that does nothing once this controller is gone or a new
    // level has started.
    Callback Guard(Callback action);
    void Lock() { m_IsLockClick = true; }
    void UnlockIfNoPour();
    bool IsLeftOfCentre(const view::Tube& target) const;

    void OnTubeTapped(view::Tube& tube);
    void TutorialStep();
    // The first tutorial level's taps: the hand over tube 0, then tube 1.
    void GuideTutorialTap(int tubeIndex);
    // Answers whether the tap sped the running pour up (and was used).
    bool DynamicPourSpeed(view::Tube& tube);
    // The tap handler of the tap mode.
    void HandleTap(view::Tube& tube);
    // A tap that came during a lift, a put-back or a drop waits for it.
    void KeepPendingTap(view::Tube& tube);
    bool CanTakeTapNow(const view::Tube& tube) const;
    void ApplyPendingTaps();
    void RefusePourSingle(view::Tube& lifted, view::Tube& tapped);
    void OnPourEndSingle(bool isWaterBallDrop);
    void OnPourEndMulti(view::Tube* pourer);
    // Raises the game-over event when the level is won or lost; answers
    // whether it did.
    bool CheckEndOfLevel();
    void RaiseGameOver(bool isWin);

    engine::Image* NewWaterBall();
    void ForgetWaterBall();
    void DestroyWaterBall();
    void PutBackLifted();
    void PlaceTubes(int count);
    // The board's pour starts on screen: counted in the log, undoable.
    void ApplyPour(const puzzle::Pour& pour);
    // At rest every tube shows its board tube; a display that drifted is
    // set right (and logged).
    void MatchTubesToBoard();
    void StopHint();

    void HandleGameOver();
    // The level won is stored: the record moves on to the next level.
    void RecordWin();
    void ShowPaidCoins();
    void HandleAddMoney(const core::EventParam& param);
    // False when the purse is short: the event then goes no further.
    bool HandleCheckUseMoney(const core::EventParam& param);
    void HandleUpdateMoney(const core::EventParam& param);

    void PushLevelEvent(const char* name);
    void RequestInterstitial();
    void OnHintSkillResult(HintResult result);
    bool IsShuffleCandidate(const view::Tube& tube) const;

    LevelSession m_Session;
    float m_NewWaterOutHeightStart = 0;
    view::Tube* m_TubeOut = nullptr;
    view::Tube* m_TubePouring = nullptr;
    view::Tube* m_TubeIn = nullptr;
    view::Tube* m_TubeQueue = nullptr;
    // Taps waiting for an animation, oldest first.
    std::vector<view::Tube*> m_PendingTaps;
    bool m_IsHintPressPending = false;
    std::vector<view::Tube*> m_ListTubePouring;
    std::vector<view::Tube*> m_ListTubeIn;
    engine::Image* m_WaterBall = nullptr;
    std::weak_ptr<void> m_WaterBallLife;
    std::vector<view::Tube*> m_ListTubeActive;
    bool m_IsLockClick = false;
    bool m_IsWaterBall = false;
    bool m_IsTutorial = false;
    int m_TutIndex = 0;
    int m_NumUndo = kFreeUndos;
    int m_ColorBallId = 0;
    int m_NumWrongMove = 0;
    bool m_IsWin = false;
    std::int64_t m_CoinsToShow = 0;
    engine::RoutineHandle m_NewWaterRoutine;
    engine::RoutineHandle m_HapticRoutine;
    engine::RoutineHandle m_IdleSplashRoutine;
    engine::RoutineHandle m_HintRoutine;
    bool m_IsBlockingForHint = false;
    std::vector<view::Tube*> m_ShuffleGlow;

    int m_LevelGeneration = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    std::unique_ptr<puzzle::Solve::AutoSolve> m_OwnSolver;
};

}  // namespace game::play
