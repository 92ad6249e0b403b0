// Taps on tubes: the one entry, the taps kept during animations, the
// tutorial's guided taps, and the rules questions asked of the board.
#include "game/play/tap_input.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/play/game_controller.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace game::play {

// A water ball on screen is destroyed here, while the tap mode itself stays, since it is chosen
// once for the run. The lists hold plain tube pointers, so none from the old level may remain.
void TapInput::Reset() {
    m_IsLocked = false;
    m_Lifted = m_PourFrom = m_PourTo = m_Queued = nullptr;
    m_PendingTaps.clear();
    m_Pouring.clear();
    m_Receiving.clear();
    DestroyWaterBall();
}

void TapInput::ConnectTubes() {
    // The handlers sit on the tubes and capture this, so each one checks the controller's token
    // first and does nothing once it has expired.
    const auto alive = m_Controller.AliveToken();
    for (view::Tube* tube : m_Controller.FieldTubes()) {
        if (!tube) continue;
        tube->onClick = [this, alive](view::Tube& tapped) {
            if (!alive.expired()) OnTubeTapped(tapped);
        };
        tube->onFillEnd = [this, alive](view::Tube& filled) {
            if (!alive.expired()) RemoveReceiving(filled);
        };
        // Until this runs, the armed shuffle keeps taking the taps in OnTubeTapped.
        tube->onShuffleEnd = [this, alive](view::Tube&) {
            if (!alive.expired()) m_Controller.usedSkill = core::TypeBooster::None;
        };
    }
}

void TapInput::OnTubeTapped(view::Tube& tube) {
    // A finished or paused level takes no taps, whatever reaches the tube.
    if (m_Controller.stateGame != core::StateGame::Playing) return;
    // An armed shuffle takes the tap as its choice of tube. Neither the lift nor the kept taps are
    // touched.
    if (m_Controller.usedSkill == core::TypeBooster::Shuffle) {
        m_Controller.Actions().OnShuffleTap(tube);
        return;
    }
    Tap(tube);
}

void TapInput::Tap(view::Tube& tube) {
    // Checked again because Tap is public and can be entered without OnTubeTapped.
    if (m_Controller.stateGame != core::StateGame::Playing) return;
    // Taps keep their order: those still waiting go first, or this one
    // waits behind them.
    ApplyPendingTaps();
    // Something is left only if the oldest kept tap still cannot go or a hint is blocking.
    // Handling the new tap now would let a target overtake its lift.
    if (!m_PendingTaps.empty()) {
        KeepPendingTap(tube);
        return;
    }
    HandleTap(tube);
}

void TapInput::HandleTap(view::Tube& tube) {
    if (m_IsWaterBall)
        OnClickTubeWaterBall(tube);
    else if (m_Controller.Game().isMultiTube)
        OnClickTubeMulti(tube);
    else
        OnClickTube(tube);
}

// With room for two, taps on A, B and C while A has to wait leave A and C.
void TapInput::KeepPendingTap(view::Tube& tube) {
    // A lift and its target at most; a later target replaces the waiting one.
    if (m_PendingTaps.size() < kMaxPendingTaps)
        m_PendingTaps.push_back(&tube);
    else
        m_PendingTaps.back() = &tube;
}

// Multi-pour mode ignores the lock, because a new pour may start while others run. Water-ball mode
// wins over isMultiTube here just as it does in HandleTap, and the two must agree.
bool TapInput::CanTakeTapNow(const view::Tube& tube) const {
    if (tube.IsLockTubeWhenReturn()) return false;
    return (m_Controller.Game().isMultiTube && !m_IsWaterBall) || !m_IsLocked;
}

void TapInput::ApplyPendingTaps() {
    // The conditions are read again for each tap, as handling one can change them. In single-pour
    // mode a kept lift sets the lock, so the target behind it stays for a later frame.
    while (!m_PendingTaps.empty() && m_Controller.stateGame == core::StateGame::Playing &&
           !m_Controller.Hints().IsBlocking()) {
        view::Tube* tube = m_PendingTaps.front();
        if (tube->GetNode().ActiveInHierarchy() && !CanTakeTapNow(*tube)) return;
        // Removed before it is handled, because HandleTap may add to this same list. The tap of a
        // tube that is no longer active is dropped here.
        m_PendingTaps.erase(m_PendingTaps.begin());
        if (tube->GetNode().ActiveInHierarchy()) HandleTap(*tube);
    }
}

void TapInput::PutBackLifted() {
    // In water-ball mode the lifted layer exists only as the ball, so its colour goes back into
    // the tube by m_BallColor. In the other modes the whole tube is put back.
    if (engine::Image* ball = WaterBall()) {
        ball->GetNode().Destroy();
        if (m_Lifted) m_Lifted->ReturnBallImmediate(m_BallColor);
    } else if (m_Lifted) {
        m_Lifted->ReturnTube(true, {});
    }
    ForgetWaterBall();
    m_Lifted = nullptr;
    // With nothing lifted, a kept target would be taken as a new lift.
    m_PendingTaps.clear();
}

// For multi-pour mode: a lift or a put-back that ends while another tube pours must leave the lock
// on. OnPourEndMulti frees it after the last pour.
void TapInput::UnlockIfNoPour() {
    if (m_Pouring.empty()) m_IsLocked = false;
}

bool TapInput::IsLeftOfCentre(const view::Tube& target) const {
    return target.GetAnchorPos(view::Tube::DEFAULT_PIVOT).x < 0;
}

// A tube is entered at most once, so one erase is enough. In the other two modes the list stays
// empty and nothing is found.
void TapInput::RemoveReceiving(view::Tube& tube) {
    const auto it = std::find(m_Receiving.begin(), m_Receiving.end(), &tube);
    if (it != m_Receiving.end()) m_Receiving.erase(it);
}

// --- the tutorial ---

void TapInput::TutorialStep() {
    LevelSession& session = m_Controller.Session();
    if (!session.isTutorial) return;
    // The step stays at 2 from here on. The first tap turns 1 into 2 and moves the hand to tube 1,
    // and the next one hides the hand and frees all tubes.
    if (session.tutorialStep == 2) {
        // The guided pour is under way: the rest of the level is the player's.
        m_Controller.GamePlay().HideTut();
        for (int i = 0; i < static_cast<int>(m_Controller.ListTubeActive().size()); ++i) SetTubeTappable(i, true);
    } else if (session.tutorialStep == 1) {
        session.tutorialStep = 2;
        GuideTutorialTap(1);
    }
}

void TapInput::GuideTutorialTap(int tubeIndex) {
    const auto& tubes = m_Controller.ListTubeActive();
    if (tubeIndex < 0 || tubeIndex >= static_cast<int>(tubes.size())) return;
    // Only the tube under the hand answers, so a tap elsewhere cannot skip
    // the step.
    for (int i = 0; i < static_cast<int>(tubes.size()); ++i) SetTubeTappable(i, i == tubeIndex);
    m_Controller.GamePlay().ShowTut(m_Controller.Session().tutorialStep,
                                    &tubes[static_cast<std::size_t>(tubeIndex)]->GetNode());
}

void TapInput::SetTubeTappable(int index, bool isTappable) {
    const auto& tubes = m_Controller.ListTubeActive();
    if (index < 0 || index >= static_cast<int>(tubes.size())) return;
    if (engine::Button* button = tubes[static_cast<std::size_t>(index)]->tubeBtn) button->interactable = isTappable;
}

// --- the board's rules ---

std::optional<puzzle::Pour> TapInput::PourFor(const view::Tube& from, const view::Tube& to) const {
    // StuckWatch::Pours() passes the same two flags. Change them together, or the stuck check
    // judges other pours than the player can make.
    const auto& game = m_Controller.Game();
    return m_Controller.Session().Board().PourFor(from.Id(), to.Id(), {game.isPourAllWater, m_IsWaterBall});
}

void TapInput::ApplyPour(const puzzle::Pour& pour) {
    // The board changes when the pour starts, not when its animation ends, so it runs ahead of the
    // display in between.
    if (!m_Controller.Session().Board().Apply(pour)) {
        engine::log::Error("the board refused the pour {} > {} of {}", pour.from, pour.to, pour.layers);
        return;
    }
    // Must follow Apply, because OnPour records the board's current position as seen.
    m_Controller.Stuck().OnPour();
}

void TapInput::MatchTubesToBoard() {
    const puzzle::Board& board = m_Controller.Session().Board();
    for (view::Tube* tube : m_Controller.ListTubeActive()) {
        const std::vector<int>& truth = board.Tube(tube->Id());
        // Compare only when no pour is running: the board already counts a pour under way as
        // landed, so a tube in mid-pour would look wrong.
        if (tube->Liquids().Liquids() == truth && tube->Liquids().LayersOnTheWay() == 0) continue;
        engine::log::Error("tube {} showed another position than the board's; redrawn", tube->Id());
        tube->SetUndoData({tube->Id(), truth});
    }
}

void TapInput::HighlightValidTubes(bool isActive) {
    const LevelSession& session = m_Controller.Session();
    // One refused pour leaves wrongMoves at 1 and dims nothing. The second makes it 2, and the
    // next lift dims. An accepted pour in the single and multi modes sets it back to 0.
    const bool dimInvalid = isActive && session.wrongMoves > 1 && m_Controller.Game().isHaveInvalidMove && m_Lifted;
    const puzzle::Board& board = session.Board();
    for (view::Tube* tube : m_Controller.ListTubeActive()) {
        // dimInvalid is true only with a lifted tube, so m_Lifted is not null where its top colour
        // is read.
        const bool normal = !dimInvalid || tube == m_Lifted ||
                            board.CanTake(tube->Id(), board.TopColor(m_Lifted->Id()));
        tube->HighLightTube(normal);
    }
}

void TapInput::ShowInvalidMove() {
    const auto& game = m_Controller.Game();
    // The message is about m_PourTo, so callers set it before this call and clear it afterwards.
    if (!game.isHaveInvalidMove || !m_PourTo) return;
    // The board counts pours on their way as landed: promised room is full.
    const bool full = m_Controller.Session().Board().IsFull(m_PourTo->Id());
    CallHook(m_Controller.hooks.hud.showInvalidMove, std::string(full ? "Tube Is Full" : "Wrong Color"),
             game.invalidAnimMoveTime, game.invalidAnimStayTime);
}

}  // namespace game::play
