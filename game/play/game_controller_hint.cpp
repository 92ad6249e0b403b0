// Hints: the solver on its worker, the replay of the first moves through
// the tap handler, the offers when no solution is found, and hint skills.
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"
#include "game/play/play_analytics.h"
#include "puzzle/solver/auto_solve.h"
#include "puzzle/solver/replay_plan.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace game::play {

void GameController::OnHintClick() {
    if (stateGame != core::StateGame::Playing) return;
    // A press during an animation runs once the field is at rest.
    if (m_IsLockClick || !m_ListTubePouring.empty()) {
        m_IsHintPressPending = true;
        return;
    }
    if (Game().IsHaveHintSkill()) {
        DoHintSkill(core::HintSkillType::Hint,
                    [this] {
                        PushLevelEvent(analytics::kHintUseGold);
                        Hint([this](HintResult result) { OnHintSkillResult(result); }, [this] { SaveLevelHint(); });
                    },
                    false, "");
        return;
    }
    Hint({}, {});
}

void GameController::Hint(HintCallback onComplete, Callback onRunResultDone) {
    StopHint();
    m_IsBlockingForHint = true;
    CallHook(hooks.shell.setClickBlocker, true);
    // Also a lifted water ball: the replay starts from a position at rest.
    PutBackLifted();
    m_HintRoutine = StartRoutine(IE_RunResultHint(std::move(onComplete), std::move(onRunResultDone)));
}

void GameController::StopHint() {
    if (m_HintRoutine) {
        StopRoutine(m_HintRoutine);
        m_HintRoutine = {};
    }
    if (GamePlay().autoSolve || m_OwnSolver) {
        puzzle::Solve::AutoSolve& solver = Solver();
        if (solver.IsRunnig()) solver.StopSolveLevel();
    }
    if (m_IsBlockingForHint) {
        m_IsBlockingForHint = false;
        CallHook(hooks.shell.setClickBlocker, false);
        CallHook(hooks.hints.hideHintLoading);
    }
}

engine::Routine GameController::IE_RunResultHint(HintCallback onComplete, Callback onRunResultDone) {
    puzzle::Solve::AutoSolve& solver = Solver();
    SetCurrentLevelState();
    solver.isStopOnFirstResult = true;
    solver.solveMaxTimeSeconds = kHintTimeoutSeconds;
    // The play field's capacity, not the fullest tube's count: a position in
    // which no tube is full is solved for the tubes it is played in.
    solver.SolveLevel(*Game().currentStateLevel, m_Session.Capacity());

    float elapsed = 0;
    bool loadingAsked = false;
    // A search that ended without a solution has nothing more to wait for.
    while (!solver.IsHaveResult() && elapsed < kHintTimeoutSeconds && solver.IsRunnig()) {
        co_await engine::NextFrame{};
        elapsed += static_cast<float>(GetScene()->GetClock().Delta());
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
        m_IsBlockingForHint = false;
        HintResult result = HintResult::OfferAddTube;
        if (PlayerData().isAddOneTube) {
            engine::log::Info("Can't solve, restart level");
            result = HintResult::OfferRetart;
        } else {
            engine::log::Info("Can't Solve, hint add more tube");
        }
        if (onComplete)
            onComplete(result);
        else
            // The free hint says why nothing moves.
            CallHook(hooks.hud.showInvalidMove,
                     std::string(result == HintResult::OfferRetart ? kNoHintTryRestart : kNoHintTryTube),
                     Game().invalidAnimMoveTime, Game().invalidAnimStayTime);
        co_return;
    }

    if (onComplete) onComplete(HintResult::HaveResult);
    CallHook(hooks.shell.setClickBlocker, true);
    const core::AnimationData& timings = Config().animData();
    puzzle::Solve::ReplayOptions options;
    options.maxStep = kHintMaxMoves;
    // Where one tap pair moves one layer, a move of k layers takes k pairs.
    options.onePairPerLayer = m_IsWaterBall || !Game().isPourAllWater;
    const std::vector<puzzle::Solve::ReplayStep> steps = puzzle::Solve::BuildReplay(
        solver.BestSolve(),
        {timings.timeTubeMoveUp, timings.timeTubeMoveToDesPos, timings.timeLiquidOut, timings.timeTubeReturn},
        options);
    using Kind = puzzle::Solve::ReplayStep::Kind;
    for (const puzzle::Solve::ReplayStep& step : steps) {
        switch (step.kind) {
            case Kind::WaitFrame: co_await engine::NextFrame{}; break;
            case Kind::Log: engine::log::Info("{}", step.message); break;
            case Kind::TapTube: TubeClickAction(step.tube); break;
            case Kind::WaitSeconds: co_await engine::Seconds{step.seconds}; break;
            case Kind::Finish:
                if (onRunResultDone) onRunResultDone();
                m_IsBlockingForHint = false;
                CallHook(hooks.shell.setClickBlocker, false);
                engine::log::Info("{}", step.message);
                break;
        }
    }
}

void GameController::OnHintSkillResult(HintResult result) {
    auto& player = PlayerData();
    const core::HintSkillConfig& skills = Config().hintSkillConfig;
    if (result == HintResult::HaveResult) return;
    // The paid hint found nothing: it is given back and turns into an offer.
    player.AddHintSkill(core::HintSkillType::Hint, 1);
    CallHook(hooks.hud.refreshHintButtons);
    if (result == HintResult::OfferRetart) {
        CallHook(hooks.hints.showHintSkillPopup, core::HintSkillType::Restart, HintBtnType::Use, Callback([this] {
                     OnRestartClick();
                 }),
                 Callback{}, skills.offerRestartDescription);
        return;
    }
    Callback addTube = [this] {
        PlayerData().isAddOneTube = true;
        CallHook(hooks.hud.setAddTubeHintDisabled, true);
        AddOneMoreTube();
    };
    if (Game().isHaveHintBuyImmediately) {
        CallHook(hooks.hints.showHintSkillPopup, core::HintSkillType::AddTube, HintBtnType::UseByGold, addTube,
                 Callback([this] { CallHook(hooks.money.openShop); }), skills.offerAddTubeDescription);
    } else {
        DoHintSkill(core::HintSkillType::AddTube, std::move(addTube), true, skills.offerAddTubeDescription);
    }
}

void GameController::SaveLevelHint() {
    if (!Game().isHaveResetLevelHint) return;
    engine::log::Info("Save last hint");
    auto& player = PlayerData();
    player.SaveLevelHint();
    // Every tube in play, the extra one included; counting the shown tubes
    // keeps a position saved from a saved position from growing a tube.
    player.lastLevelHintData = m_Session.Board().ToLevelData();
}

void GameController::DoHintSkill(core::HintSkillType skillType, Callback onDoSkill, bool isForceShowPopup,
                                 const std::string& description) {
    const auto& game = Game();
    const auto price = static_cast<std::int64_t>(Config().hintSkillConfig.GetGold(skillType));
    const auto alive = std::weak_ptr<bool>(m_Alive);
    Callback onFail = [this, alive] {
        if (!alive.expired()) CallHook(hooks.money.openShop);
    };
    const bool nothingToUndo = skillType == core::HintSkillType::Undo && m_Session.Board().Moves() == 0;
    if (game.isHaveHintUseImmediately || game.isHaveHintWithPopupUse) {
        const bool canUse = PlayerData().IsCanUseHintSkill(skillType);
        Callback use = [this, alive, skillType, onDoSkill] {
            if (alive.expired()) return;
            if (skillType == core::HintSkillType::Undo && m_Session.Board().Moves() == 0) return;
            PlayerData().UseHintSkill(skillType);
            CallHook(hooks.hud.refreshHintButtons);
            if (onDoSkill) onDoSkill();
        };
        if (!isForceShowPopup) {
            if (!game.isHaveHintUseImmediately) {
                if (canUse && nothingToUndo) return;
            } else if (canUse) {
                use();
                return;
            }
        }
        CallHook(hooks.hints.showHintSkillPopup, skillType, canUse ? HintBtnType::Use : HintBtnType::Buy, use, onFail,
                 description);
        return;
    }
    // Paying for an undo with nothing to undo would take the coins for nothing.
    if (nothingToUndo) return;
    core::EventController::RaiseEvent(core::EventList::GamePlay::CHECK_USE_MONEY,
                                      core::EventParam(this, price, std::move(onDoSkill), std::move(onFail)));
}

}  // namespace game::play
