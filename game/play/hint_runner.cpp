// The hint: the solver on its worker, the replay of the first moves through
// the tap handler, the offers when no solution is found, and hint skills.
#include "game/play/hint_runner.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/data_controller.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"
#include "game/play/play_analytics.h"
#include "puzzle/solver/auto_solve.h"
#include "puzzle/solver/replay_plan.h"
#include "view/playfield/game_play_group.h"

namespace game::play {

HintRunner::HintRunner(GameController& controller) : m_Controller(controller) {}
HintRunner::~HintRunner() = default;

bool HintRunner::IsRunning() const { return static_cast<bool>(m_Routine) && m_Controller.IsRoutineRunning(m_Routine); }

puzzle::Solve::AutoSolve* HintRunner::Solver() const { return m_Controller.GamePlay().autoSolve.get(); }

void HintRunner::OnHintClick() {
    GameController& gc = m_Controller;
    if (gc.stateGame != core::StateGame::Playing) return;
    // Before any price is taken: a field without a solver has no hint.
    if (!Solver()) {
        engine::log::Error("The play field has no solver: no hint");
        return;
    }
    if (!gc.Taps().IsAtRest()) {
        m_IsPressPending = true;
        return;
    }
    if (gc.Game().IsHaveHintSkill()) {
        DoHintSkill(
            core::HintSkillType::Hint,
            [this] {
                m_Controller.PushLevelEvent(analytics::kHintUseGold);
                Hint([this](HintResult result) { OnHintSkillResult(result); }, [this] { SaveLevelHint(); });
            },
            false, "");
        return;
    }
    Hint({}, {});
}

void HintRunner::Update() {
    if (!m_IsPressPending || !m_Controller.Taps().IsAtRest()) return;
    m_IsPressPending = false;
    OnHintClick();
}

void HintRunner::Hint(HintCallback onComplete, Callback onRunResultDone) {
    Stop();
    if (!Solver()) return;
    m_IsBlocking = true;
    CallHook(m_Controller.hooks.shell.setClickBlocker, true);
    // Also a lifted water ball: the replay starts from a position at rest.
    m_Controller.Taps().PutBackLifted();
    m_Routine = m_Controller.StartRoutine(RunResultHint(std::move(onComplete), std::move(onRunResultDone)));
}

void HintRunner::Stop(bool restoreScreens) {
    m_IsPressPending = false;
    if (m_Routine) {
        m_Controller.StopRoutine(m_Routine);
        m_Routine = {};
    }
    // At the end the play field may be gone: its solver is not reached
    // then. It stops with its last holder (the field, or the routine ended
    // above), which asks its worker to end and joins it.
    if (puzzle::Solve::AutoSolve* solver = restoreScreens ? Solver() : nullptr; solver && solver->IsRunning())
        solver->StopSolveLevel();
    if (std::exchange(m_IsBlocking, false) && restoreScreens) {
        CallHook(m_Controller.hooks.shell.setClickBlocker, false);
        CallHook(m_Controller.hooks.hints.hideHintLoading);
    }
}

engine::Routine HintRunner::RunResultHint(HintCallback onComplete, Callback onRunResultDone) {
    GameController& gc = m_Controller;
    const PlayScreenHooks& hooks = gc.hooks;
    // Held for as long as the hint runs: the field may go first at the end.
    const std::shared_ptr<puzzle::Solve::AutoSolve> held = gc.GamePlay().autoSolve;
    puzzle::Solve::AutoSolve& solver = *held;
    solver.isStopOnFirstResult = true;
    solver.solveMaxTimeSeconds = kHintTimeoutSeconds;
    solver.mainThreadSliceTries = kHintSliceTries;
    // The play field's capacity, not the fullest tube's count: a position in
    // which no tube is full is solved for the tubes it is played in.
    solver.SolveLevel(gc.Session().Position(), gc.Session().Capacity());

    // A verdict of no solution waits for the next frame even when the slice
    // settled it: the caller (a paid hint) takes the price after this starts.
    if (!solver.IsHaveResult() && !solver.IsRunning()) co_await engine::NextFrame{};
    float elapsed = 0;
    bool loadingAsked = false;
    // A search that ended without a solution has nothing more to wait for.
    while (!solver.IsHaveResult() && elapsed < kHintTimeoutSeconds && solver.IsRunning()) {
        co_await engine::NextFrame{};
        elapsed += static_cast<float>(gc.GetScene()->GetClock().Delta());
        const bool loadingShown = hooks.hints.isHintLoadingShowing ? hooks.hints.isHintLoadingShowing() : loadingAsked;
        if (elapsed > kHintLoadingAfterSeconds && !loadingShown) {
            CallHook(hooks.hints.showHintLoading);
            loadingAsked = true;
        }
    }
    CallHook(hooks.shell.setClickBlocker, false);
    solver.StopSolveLevel();
    CallHook(hooks.hints.hideHintLoading);

    if (!solver.IsHaveResult()) {
        m_IsBlocking = false;
        HintResult result = HintResult::OfferAddTube;
        if (gc.PlayerData().isAddOneTube) {
            engine::log::Info("Can't solve, restart level");
            result = HintResult::OfferRestart;
        } else {
            engine::log::Info("Can't Solve, hint add more tube");
        }
        if (onComplete)
            onComplete(result);
        else
            // The free hint says why nothing moves.
            CallHook(hooks.hud.showInvalidMove,
                     std::string(result == HintResult::OfferRestart ? kNoHintTryRestart : kNoHintTryTube),
                     gc.Game().invalidAnimMoveTime, gc.Game().invalidAnimStayTime);
        co_return;
    }

    if (onComplete) onComplete(HintResult::HaveResult);
    CallHook(hooks.shell.setClickBlocker, true);
    const core::AnimationData& timings = gc.Config().animData();
    puzzle::Solve::ReplayOptions options;
    // The replay waits as long as the pours it taps take at the player's pour speed.
    options.timeScale = gc.PlayerData().PourSpeed();
    options.maxStep = kHintMaxMoves;
    // Where one tap pair moves one layer, a move of k layers takes k pairs.
    options.onePairPerLayer = gc.Taps().IsWaterBallMode() || !gc.Game().isPourAllWater;
    const std::vector<puzzle::Solve::ReplayStep> steps = puzzle::Solve::BuildReplay(
        solver.BestSolve(),
        {timings.timeTubeMoveUp, timings.timeTubeMoveToDesPos, timings.timeLiquidOut, timings.timeTubeReturn}, options);
    using Kind = puzzle::Solve::ReplayStep::Kind;
    for (const puzzle::Solve::ReplayStep& step : steps) {
        switch (step.kind) {
            case Kind::WaitFrame: co_await engine::NextFrame{}; break;
            case Kind::Log: engine::log::Info("{}", step.message); break;
            case Kind::TapTube: gc.TubeClickAction(step.tube); break;
            case Kind::WaitSeconds: co_await engine::Seconds{step.seconds}; break;
            case Kind::Finish:
                if (onRunResultDone) onRunResultDone();
                m_IsBlocking = false;
                CallHook(hooks.shell.setClickBlocker, false);
                engine::log::Info("{}", step.message);
                break;
        }
    }
}

void HintRunner::OnHintSkillResult(HintResult result) {
    GameController& gc = m_Controller;
    const core::HintSkillConfig& skills = gc.Config().hintSkillConfig;
    if (result == HintResult::HaveResult) return;
    // The paid hint found nothing: what it cost is given back (the charge,
    // or the coins where hints are bought with coins at once), and it turns
    // into an offer.
    if (gc.Game().IsHaveHintSkillWithPopup()) {
        gc.PlayerData().AddHintSkill(core::HintSkillType::Hint, 1);
        core::RequestRecordSave();
    } else {
        core::EventController::RaiseEvent(core::EventList::GamePlay::ADD_MONEY,
                                          core::EventParam(&gc, static_cast<std::int64_t>(
                                                                    skills.GetGold(core::HintSkillType::Hint))));
    }
    CallHook(gc.hooks.hud.refreshHintButtons);
    if (result == HintResult::OfferRestart) {
        CallHook(gc.hooks.hints.showHintSkillPopup, core::HintSkillType::Restart, HintBtnType::Use,
                 Callback([&gc] { gc.OnRestartClick(); }), Callback{}, skills.offerRestartDescription);
        return;
    }
    Callback addTube = [&gc] {
        gc.PlayerData().isAddOneTube = true;
        CallHook(gc.hooks.hud.setAddTubeHintDisabled, true);
        gc.AddOneMoreTube();
    };
    if (gc.Game().isHaveHintBuyImmediately) {
        CallHook(gc.hooks.hints.showHintSkillPopup, core::HintSkillType::AddTube, HintBtnType::UseByGold, addTube,
                 Callback([&gc] { CallHook(gc.hooks.money.openShop); }), skills.offerAddTubeDescription);
    } else {
        DoHintSkill(core::HintSkillType::AddTube, std::move(addTube), true, skills.offerAddTubeDescription);
    }
}

void HintRunner::SaveLevelHint() {
    GameController& gc = m_Controller;
    if (!gc.Game().isHaveResetLevelHint) return;
    engine::log::Info("Save last hint");
    auto& player = gc.PlayerData();
    player.SaveLevelHint();
    // Every tube in play, the extra one included; counting the shown tubes
    // keeps a position saved from a saved position from growing a tube.
    player.lastLevelHintData = gc.Session().Board().ToLevelData();
}

void HintRunner::DoHintSkill(core::HintSkillType skillType, Callback onDoSkill, bool isForceShowPopup,
                             const std::string& description) {
    GameController& gc = m_Controller;
    const auto& game = gc.Game();
    const auto price = static_cast<std::int64_t>(gc.Config().hintSkillConfig.GetGold(skillType));
    const auto alive = gc.AliveToken();
    Callback onFail = [&gc, alive] {
        if (!alive.expired()) CallHook(gc.hooks.money.openShop);
    };
    const auto nothingToUndo = [&gc, skillType] {
        return skillType == core::HintSkillType::Undo && gc.Session().Board().Moves() == 0;
    };
    if (game.isHaveHintUseImmediately || game.isHaveHintWithPopupUse) {
        const bool canUse = gc.PlayerData().IsCanUseHintSkill(skillType);
        Callback use = [&gc, alive, skillType, onDoSkill, nothingToUndo] {
            if (alive.expired() || nothingToUndo()) return;
            gc.PlayerData().UseHintSkill(skillType);
            core::RequestRecordSave();  // a charge spent stays spent in a killed game
            CallHook(gc.hooks.hud.refreshHintButtons);
            if (onDoSkill) onDoSkill();
        };
        if (!isForceShowPopup) {
            if (!game.isHaveHintUseImmediately) {
                if (canUse && nothingToUndo()) return;
            } else if (canUse) {
                use();
                return;
            }
        }
        CallHook(gc.hooks.hints.showHintSkillPopup, skillType, canUse ? HintBtnType::Use : HintBtnType::Buy, use,
                 onFail, description);
        return;
    }
    // Paying for an undo with nothing to undo would take the coins for nothing.
    if (nothingToUndo()) return;
    core::EventController::RaiseEvent(core::EventList::GamePlay::CHECK_USE_MONEY,
                                      core::EventParam(&gc, price, std::move(onDoSkill), std::move(onFail)));
}

}  // namespace game::play
