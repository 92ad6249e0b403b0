// Taps on tubes in the three tap modes, and the pour bookkeeping behind them.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/play/game_controller.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace game::play {

namespace {

// Turns taps into lifts and pours. A click passes through OnTubeTapped and TubeClickAction to
// HandleTap, which picks the mode; the hint replay joins at TubeClickAction. The first tap lifts a
// tube into m_TubeOut, and the next one pours, refuses or puts it back. The board takes a pour
// before its animation starts, so rules are checked against the position to come, and the views
// are compared with it once the pours end. Taps that come too early can wait in m_PendingTaps, and
// ApplyPendingTaps runs them in order.
bool Contains(const std::vector<view::Tube*>& list, const view::Tube* tube) {
    return std::find(list.begin(), list.end(), tube) != list.end();
}

}  // namespace

void GameController::SetActionTube() {
    const auto alive = std::weak_ptr<bool>(m_Alive);
    // Covers the field's slots and not just the active tubes, so a tube brought in later already
    // has its callbacks.
    for (view::Tube* tube : FieldTubes()) {
        if (!tube) continue;
        tube->onClick = [this, alive](view::Tube& tapped) {
            if (!alive.expired()) OnTubeTapped(tapped);
        };
        tube->onFillEnd = [this, alive](view::Tube& filled) {
            if (!alive.expired()) RemoveTubeIn(filled);
        };
        tube->onShuffleEnd = [this, alive](view::Tube&) {
            if (!alive.expired()) usedSkill = core::TypeBooster::None;
        };
    }
}

void GameController::OnTubeTapped(view::Tube& tube) {
    // A finished or paused level takes no taps, whatever reaches the tube.
    if (stateGame != core::StateGame::Playing) return;
    // While a shuffle waits for its tube or is still running, no tap reaches the pour code. Only a
    // glowing tube reacts.
    if (usedSkill == core::TypeBooster::Shuffle) {
        CallHook(hooks.boosters.hideShuffleHint);
        if (Contains(m_ShuffleGlow, &tube)) ShuffleTube(tube);
        return;
    }
    TubeClickAction(tube);
}

void GameController::TubeClickAction(view::Tube& tube) {
    // Checked again because the hint replay enters here without passing OnTubeTapped.
    if (stateGame != core::StateGame::Playing) return;
    // Taps keep their order: those still waiting go first, or this one
    // waits behind them.
    ApplyPendingTaps();
    if (!m_PendingTaps.empty()) {
        KeepPendingTap(tube);
        return;
    }
    HandleTap(tube);
}

void GameController::HandleTap(view::Tube& tube) {
    // The water ball goes before the multi-pour setting: with both on, the ball mode gets the tap.
    // CanTakeTapNow follows the same order.
    if (m_IsWaterBall)
        OnClickTubeNew(tube);
    else if (Game().isMultiTube)
        OnClickTubeMulti(tube);
    else
        OnClickTube(tube);
}

void GameController::TubeClickAction(int id) {
    view::Tube* tube = FieldTube(id);
    if (tube && tube->GetNode().ActiveInHierarchy()) TubeClickAction(*tube);
}

bool GameController::IsLeftOfCentre(const view::Tube& target) const {
    return target.GetAnchorPos(view::Tube::DEFAULT_PIVOT).x < 0;
}

// Moves the guide on by one tap. At index 1 the tap sets 2 and points the hand at active tube 1;
// the next tap, at 2, hides the hand and frees the tubes.
void GameController::TutorialStep() {
    if (!m_IsTutorial) return;
    if (m_TutIndex == 2) {
        // The guided pour is under way: the rest of the level is the player's.
        GamePlay().HideTut();
        for (int i = 0; i < static_cast<int>(m_ListTubeActive.size()); ++i) SetActiveButton(i, true);
    } else if (m_TutIndex == 1) {
        m_TutIndex = 2;
        GuideTutorialTap(1);
    }
}

void GameController::GuideTutorialTap(int tubeIndex) {
    if (tubeIndex < 0 || tubeIndex >= static_cast<int>(m_ListTubeActive.size())) return;
    // Only the tube under the hand answers, so a tap elsewhere cannot skip
    // the step.
    for (int i = 0; i < static_cast<int>(m_ListTubeActive.size()); ++i) SetActiveButton(i, i == tubeIndex);
    GamePlay().ShowTut(m_TutIndex, &m_ListTubeActive[static_cast<std::size_t>(tubeIndex)]->GetNode());
}

// The index is a position in m_ListTubeActive, not a tube id. One outside the list is ignored.
void GameController::SetActiveButton(int index, bool isActive) {
    if (index < 0 || index >= static_cast<int>(m_ListTubeActive.size())) return;
    if (engine::Button* button = m_ListTubeActive[static_cast<std::size_t>(index)]->tubeBtn)
        button->interactable = isActive;
}

void GameController::RemoveTubeIn(view::Tube& tube) {
    const auto it = std::find(m_ListTubeIn.begin(), m_ListTubeIn.end(), &tube);
    if (it != m_ListTubeIn.end()) m_ListTubeIn.erase(it);
}

// Asks the board what would move, without moving it; no value means the pour is refused. The layer
// count in the answer goes to both the board and the pour animation, so the two move the same
// amount.
std::optional<puzzle::Pour> GameController::PourFor(const view::Tube& from, const view::Tube& to) const {
    const auto& game = Game();
    return m_Session.Board().PourFor(from.Id(), to.Id(), {game.isPourAllWater, m_IsWaterBall});
}

void GameController::ApplyPour(const puzzle::Pour& pour) {
    if (!m_Session.Board().Apply(pour))
        engine::log::Error("the board refused the pour {} > {} of {}", pour.from, pour.to, pour.layers);
}

// Runs when no pour is left, so a layer still on its way counts as a difference just as a wrong
// colour does. The board wins, and the tube is redrawn from it.
void GameController::MatchTubesToBoard() {
    const puzzle::Board& board = m_Session.Board();
    for (view::Tube* tube : m_ListTubeActive) {
        const std::vector<int>& truth = board.Tube(tube->Id());
        if (tube->Liquids().Liquids() == truth && tube->Liquids().LayersOnTheWay() == 0) continue;
        engine::log::Error("tube {} showed another position than the board's; redrawn", tube->Id());
        tube->SetUndoData({tube->Id(), truth});
    }
}

void GameController::HighLighTubeValid(bool isActiveHighLight) {
    // Dimming needs a lifted tube and at least two refusals since the last pour. After one refusal
    // the count is 1 and the tubes still look normal.
    const bool dimInvalid = isActiveHighLight && m_NumWrongMove > 1 && Game().isHaveInvalidMove && m_TubeOut;
    const puzzle::Board& board = m_Session.Board();
    for (view::Tube* tube : m_ListTubeActive) {
        // The order of the tests matters: m_TubeOut may be null, and it is read in the last test
        // only when dimInvalid is true, which requires it to be set.
        const bool normal = !dimInvalid || tube == m_TubeOut ||
                            board.CanTake(tube->Id(), board.TopColor(m_TubeOut->Id()));
        tube->HighLightTube(normal);
    }
}

void GameController::ShowInvalidMove() {
    const auto& game = Game();
    // The message depends on the tapped tube, so callers must set m_TubeIn before this call and
    // clear it afterwards.
    if (!game.isHaveInvalidMove || !m_TubeIn) return;
    // The board counts pours on their way as landed: promised room is full.
    const bool full = m_Session.Board().IsFull(m_TubeIn->Id());
    // A full tube with another colour on top is reported as full, not as the wrong colour.
    CallHook(hooks.hud.showInvalidMove, std::string(full ? "Tube Is Full" : "Wrong Color"), game.invalidAnimMoveTime,
             game.invalidAnimStayTime);
}

// --- single-pour mode ---

void GameController::KeepPendingTap(view::Tube& tube) {
    // A lift and its target at most; a later target replaces the waiting one.
    if (m_PendingTaps.size() < kMaxPendingTaps)
        m_PendingTaps.push_back(&tube);
    else
        m_PendingTaps.back() = &tube;
}

// Multi-pour mode ignores the lock, since further tubes may be used while others pour. The other
// two modes need it free, and a returning tube takes no tap in any mode.
bool GameController::CanTakeTapNow(const view::Tube& tube) const {
    if (tube.IsLockTubeWhenReturn()) return false;
    return (Game().isMultiTube && !m_IsWaterBall) || !m_IsLockClick;
}

// Runs waiting taps oldest first and stops at the first that cannot be taken yet. With a lift and
// its target waiting, the lift runs and locks, and in single-pour mode the target stays for a
// later call.
void GameController::ApplyPendingTaps() {
    while (!m_PendingTaps.empty() && stateGame == core::StateGame::Playing && !m_IsBlockingForHint) {
        view::Tube* tube = m_PendingTaps.front();
        if (tube->GetNode().ActiveInHierarchy() && !CanTakeTapNow(*tube)) return;
        // Removed before it is handled, because HandleTap may itself add to the list.
        m_PendingTaps.erase(m_PendingTaps.begin());
        if (tube->GetNode().ActiveInHierarchy()) HandleTap(*tube);
    }
}

void GameController::OnClickTube(view::Tube& tube) {
    if (m_IsLockClick) {
        // A lift or a put-back: the tap waits for it. A running pour takes
        // taps only to speed up.
        if (m_TubeIn)
            DynamicPourSpeed(tube);
        else
            KeepPendingTap(tube);
        return;
    }
    TutorialStep();
    if (!m_TubeOut) {
        if (tube.liquidCount() == 0) return;
        // A tube still moving cannot be lifted yet; the tap waits for it.
        if (tube.IsLockTubeWhenReturn()) {
            KeepPendingTap(tube);
            return;
        }
        m_TubeOut = &tube;
        // Locked before the animation starts, so its end callback clears a lock that is already
        // set.
        Lock();
        tube.AnimChoosetube(Guard([this] {
            m_IsLockClick = false;
            m_TubeQueue = nullptr;
            HighLighTubeValid(true);
        }));
        return;
    }
    view::Tube& lifted = *m_TubeOut;
    if (&tube == &lifted) {
        Lock();
        lifted.ReturnTube(false, Guard([this] { m_IsLockClick = false; }));
        // The choice is cleared now, but the lock holds until the tube is back. With m_TubeIn
        // empty as well, taps in between are kept as pending and not taken for a speed-up.
        m_TubeOut = nullptr;
        m_TubeIn = nullptr;
        HighLighTubeValid(false);
        return;
    }
    m_TubeIn = &tube;
    const std::optional<puzzle::Pour> pour = PourFor(lifted, tube);
    if (!pour) {
        RefusePourSingle(lifted, tube);
        return;
    }
    Lock();
    m_NumWrongMove = 0;
    ApplyPour(*pour);
    const bool isLeft = IsLeftOfCentre(tube);
    m_TubePouring = &lifted;
    HighLighTubeValid(false);
    // A cleared m_TubeOut beside a set m_TubeIn marks a running pour. DynamicPourSpeed relies on
    // this pair to accept the next lift.
    m_TubeOut = nullptr;
    lifted.LiquidOut(isLeft, tube, pour->layers, Guard([this] { OnPourEndSingle(false); }));
}

void GameController::RefusePourSingle(view::Tube& lifted, view::Tube& tapped) {
    ++m_NumWrongMove;
    ShowInvalidMove();
    Lock();
    HighLighTubeValid(false);
    // An empty or still returning tube cannot be lifted, so the first tube then simply goes home.
    const bool liftTapped =
        !Game().isHaveInvalidMove && tapped.liquidCount() > 0 && !tapped.IsLockTubeWhenReturn();
    if (!liftTapped) {
        lifted.ReturnTube(false, Guard([this] { m_IsLockClick = false; }));
        m_TubeOut = nullptr;
    } else {
        // Without the help for refused pours the tapped tube is taken instead.
        lifted.ReturnTube(false, {});
        m_TubeOut = &tapped;
        // Only the lift carries the unlock. The return beside it has an empty callback, so it
        // cannot free the lock while the lift is still moving.
        tapped.AnimChoosetube(Guard([this] {
            m_IsLockClick = false;
            HighLighTubeValid(true);
        }));
    }
    // Cleared after ShowInvalidMove has read it. Left set, it would make the next locked tap look
    // like one during a pour.
    m_TubeIn = nullptr;
}

// Handles a tap during a running pour. True means it was queued or became the next lift; on false
// the ball mode keeps the tap pending and the single-pour mode drops it.
bool GameController::DynamicPourSpeed(view::Tube& tube) {
    const auto& game = Game();
    if (!game.isHaveDynamicPourSpeed || !m_TubeIn || m_TubeOut) return false;
    const bool isPourTube = &tube == m_TubePouring || &tube == m_TubeIn;
    if (isPourTube ? !game.isDynamicPouringEnhanced : tube.liquidCount() == 0) return false;
    SetAnimationTimeScale(game.tweenScaleDynamicPouring);
    if (isPourTube) {
        // A tube taking part in the pour cannot be lifted yet, so OnPourEndSingle handles this tap
        // when the pour is over.
        m_TubeQueue = &tube;
        return true;
    }
    if (tube.IsLockTubeWhenReturn()) return false;
    m_TubeQueue = nullptr;
    m_TubeOut = &tube;
    if (m_IsWaterBall) {
        m_ColorBallId = tube.TopLiquidColorId();
        tube.AnimChooseTubeWaterBall(NewWaterBall(), Guard([this] { m_IsLockClick = false; }));
    } else {
        // The running pour still holds the lock and frees it when it ends.
        tube.AnimChoosetube(Guard([this] { HighLighTubeValid(true); }));
    }
    return true;
}

void GameController::OnPourEndSingle(bool isWaterBallDrop) {
    SetAnimationTimeScale(1);
    // The lock and the pour's pointers are cleared before the queued tap is handled below;
    // otherwise that tap would be treated as one during a pour.
    m_IsLockClick = false;
    m_TubePouring = nullptr;
    m_TubeIn = nullptr;
    MatchTubesToBoard();
    Game().countMove += 1;
    CallHook(hooks.hud.refreshMoveText);
    const bool over = CheckEndOfLevel();
    engine::log::Info("End anim tube");
    // Read and cleared in one step, so the tap runs once and handling it may queue another.
    view::Tube* queued = std::exchange(m_TubeQueue, nullptr);
    // A finished level takes no more taps.
    if (over || !queued) return;
    if (isWaterBallDrop)
        OnClickTubeNew(*queued);
    else
        OnClickTube(*queued);
}

// --- multi-pour mode ---

void GameController::OnClickTubeMulti(int tubeId) {
    view::Tube* tube = FieldTube(tubeId);
    if (tube && tube->GetNode().ActiveInHierarchy()) OnClickTubeMulti(*tube);
}

void GameController::OnClickTubeMulti(view::Tube& tube) {
    TutorialStep();
    if (Contains(m_ListTubePouring, &tube)) return;
    if (!m_TubeOut) {
        // With nothing lifted, a tap on a receiver speeds up the pours and waits for the last one
        // to end. With a tube lifted, the same tap is an ordinary target, so several tubes can
        // pour into one.
        if (Contains(m_ListTubeIn, &tube)) {
            SetAnimationTimeScale(kReceivingTimeScale);
            m_TubeQueue = &tube;
            return;
        }
        if (tube.liquidCount() == 0) return;
        if (Game().isHaveSealCompletedTube && tube.IsComplete()) return;
        // A tube still moving cannot be lifted yet; the tap waits for it.
        if (tube.IsLockTubeWhenReturn()) {
            KeepPendingTap(tube);
            return;
        }
        m_TubeOut = &tube;
        Lock();
        tube.AnimChoosetube(Guard([this, lifted = &tube] {
            engine::log::Info("IsClick Tube: {}", lifted->GetNode().Name());
            HighLighTubeValid(true);
            UnlockIfNoPour();
        }));
        return;
    }
    view::Tube* lifted = m_TubeOut;
    const std::optional<puzzle::Pour> pour = PourFor(*lifted, tube);
    if (!pour) {
        Lock();
        // A second tap on the lifted tube is a put-back, so it neither counts as a wrong move nor
        // shows a message.
        if (&tube != lifted) {
            m_TubeIn = &tube;
            ++m_NumWrongMove;
            ShowInvalidMove();
            m_TubeIn = nullptr;
        }
        lifted->ReturnTube(false, Guard([this, lifted] {
            UnlockIfNoPour();
            HighLighTubeValid(false);
            // The choice may have changed while the tube was returning, so it is cleared only if
            // it is still this tube.
            if (m_TubeOut == lifted) m_TubeOut = nullptr;
        }));
        return;
    }
    // Out of moves: the tube stays lifted and nothing pours.
    if (IsLose()) return;
    Lock();
    // Counted when the pour starts, unlike in OnPourEndSingle, so another pour begun meanwhile
    // already finds it in the count.
    Game().countMove += 1;
    CallHook(hooks.hud.refreshMoveText);
    m_NumWrongMove = 0;
    HighLighTubeValid(true);
    // Listed once even when several tubes pour into it, since RemoveTubeIn erases a single entry.
    if (!Contains(m_ListTubeIn, &tube)) m_ListTubeIn.push_back(&tube);
    m_ListTubePouring.push_back(lifted);
    // Applied before the liquid moves, so the next tap sees the room that is really left: with
    // capacity 4 and 2 layers inside, a pour of 1 on its way leaves room for 1.
    ApplyPour(*pour);
    m_TubeOut = nullptr;
    lifted->LiquidOut(IsLeftOfCentre(tube), tube, pour->layers, Guard([this, lifted] { OnPourEndMulti(lifted); }));
    // Receivers are drawn over the pourers flying above them.
    for (view::Tube* receiving : m_ListTubeIn) receiving->GetNode().SetAsLastSibling();
}

// Each end takes its own tube off the list, and the last one does the rest. With tubes 1 and 3
// pouring, the end of 1 only shortens the list; the end of 3 resets the speed, unlocks and checks
// the level.
void GameController::OnPourEndMulti(view::Tube* pourer) {
    const auto it = std::find(m_ListTubePouring.begin(), m_ListTubePouring.end(), pourer);
    if (it != m_ListTubePouring.end()) m_ListTubePouring.erase(it);
    if (!m_ListTubePouring.empty()) return;
    SetAnimationTimeScale(1);
    m_IsLockClick = false;
    MatchTubesToBoard();
    view::Tube* queued = std::exchange(m_TubeQueue, nullptr);
    // A finished level takes no more taps.
    if (!CheckEndOfLevel() && queued) OnClickTubeMulti(*queued);
}

// --- water-ball mode ---

engine::Image* GameController::NewWaterBall() {
    // The old pointer and token go first, so a failed clone leaves no earlier ball behind.
    m_WaterBall = nullptr;
    m_WaterBallLife.reset();
    engine::Node* ball = GamePlay().CloneNewBall();
    if (!ball) return nullptr;
    m_WaterBall = ball->GetComponent<engine::Image>();
    if (m_WaterBall) m_WaterBallLife = ball->LifeToken();
    return m_WaterBall;
}

// Lets go of the ball without destroying it, for when a drop animation has taken it over.
// DestroyWaterBall also removes the node.
void GameController::ForgetWaterBall() {
    m_WaterBall = nullptr;
    m_WaterBallLife.reset();
}

void GameController::DestroyWaterBall() {
    if (engine::Image* ball = WaterBall()) ball->GetNode().Destroy();
    ForgetWaterBall();
}

void GameController::OnClickTubeNew(view::Tube& tube) {
    if (m_IsLockClick) {
        // A ball rising or falling: the tap waits for it, unless it speeds
        // up a running drop.
        if (!m_TubeIn || !DynamicPourSpeed(tube)) KeepPendingTap(tube);
        return;
    }
    TutorialStep();
    if (!m_TubeOut) {
        if (tube.liquidCount() == 0) return;
        Lock();
        m_TubeOut = &tube;
        // Remembered at the lift because the drop and PutBackLifted need the colour later.
        m_ColorBallId = tube.TopLiquidColorId();
        tube.AnimChooseTubeWaterBall(NewWaterBall(), Guard([this] { m_IsLockClick = false; }));
        SplashNewWater();
        return;
    }
    view::Tube& from = *m_TubeOut;
    engine::Image* ball = WaterBall();
    if (&tube == &from) {
        Lock();
        ForgetWaterBall();
        m_TubeOut = nullptr;
        from.LiquidInWaterBall2(ball, m_ColorBallId, Guard([this] { m_IsLockClick = false; }), true);
        return;
    }
    m_TubeIn = &tube;
    Lock();
    if (const std::optional<puzzle::Pour> pour = PourFor(from, tube)) {
        ApplyPour(*pour);
        m_TubePouring = &from;
        // Forgotten before the drop starts, so PutBackLifted cannot destroy a ball in flight. The
        // local pointer still hands it to the animation.
        ForgetWaterBall();
        m_TubeOut = nullptr;
        tube.LiquidInWaterBall2(ball, m_ColorBallId, Guard([this, pourer = &from] {
                                    // The source tube shows its top layer until the ball lands. It
                                    // must go before OnPourEndSingle compares the views with the
                                    // board, which has counted the pour since ApplyPour.
                                    pourer->RemoveTopLiquid();
                                    OnPourEndSingle(true);
                                }),
                                false);
        return;
    }
    // Refused: the ball goes home and the tapped tube's top layer rises instead.
    ForgetWaterBall();
    // One of the two animations frees the lock: the new ball's rise if the tapped tube has liquid,
    // otherwise the old ball's return.
    const bool liftTapped = tube.liquidCount() > 0;
    from.LiquidInWaterBall2(ball, m_ColorBallId, liftTapped ? Callback{} : Guard([this] { m_IsLockClick = false; }),
                            true);
    if (liftTapped) {
        m_TubeOut = &tube;
        m_ColorBallId = tube.TopLiquidColorId();
        tube.AnimChooseTubeWaterBall(NewWaterBall(), Guard([this] { m_IsLockClick = false; }));
        SplashNewWater();
    } else {
        m_TubeOut = nullptr;
    }
    m_TubeIn = nullptr;
}

}  // namespace game::play
