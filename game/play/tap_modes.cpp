// The single-pour and multi-pour tap modes: lift, pour or refuse, and the
// end of a pour.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/play/game_controller.h"
#include "game/play/tap_input.h"
#include "view/tube/tube.h"

namespace game::play {

namespace {

bool Contains(const std::vector<view::Tube*>& list, const view::Tube* tube) {
    return std::find(list.begin(), list.end(), tube) != list.end();
}

}  // namespace

// --- single-pour mode ---

void TapInput::OnClickTube(view::Tube& tube) {
    if (m_IsLocked) {
        // A lift or a put-back: the tap waits for it. A running pour takes
        // taps only to speed up.
        if (m_PourTo)
            DynamicPourSpeed(tube);
        else
            KeepPendingTap(tube);
        return;
    }
    TutorialStep();
    if (!m_Lifted) {
        if (tube.liquidCount() == 0) return;
        // A tube still moving cannot be lifted yet; the tap waits for it.
        if (tube.IsLockTubeWhenReturn()) {
            KeepPendingTap(tube);
            return;
        }
        m_Lifted = &tube;
        Lock();
        tube.AnimChooseTube(m_Controller.Guard([this] {
            m_IsLocked = false;
            m_Queued = nullptr;
            HighlightValidTubes(true);
        }));
        return;
    }
    view::Tube& lifted = *m_Lifted;
    if (&tube == &lifted) {
        Lock();
        lifted.ReturnTube(false, m_Controller.Guard([this] { m_IsLocked = false; }));
        m_Lifted = nullptr;
        m_PourTo = nullptr;
        HighlightValidTubes(false);
        return;
    }
    m_PourTo = &tube;
    const std::optional<puzzle::Pour> pour = PourFor(lifted, tube);
    if (!pour) {
        RefusePourSingle(lifted, tube);
        return;
    }
    Lock();
    m_Controller.Session().wrongMoves = 0;
    ApplyPour(*pour);
    m_PourFrom = &lifted;
    HighlightValidTubes(false);
    m_Lifted = nullptr;
    lifted.LiquidOut(IsLeftOfCentre(tube), tube, pour->layers, m_Controller.Guard([this] { OnPourEndSingle(false); }));
}

void TapInput::RefusePourSingle(view::Tube& lifted, view::Tube& tapped) {
    ++m_Controller.Session().wrongMoves;
    ShowInvalidMove();
    Lock();
    HighlightValidTubes(false);
    const bool liftTapped = !m_Controller.Game().isHaveInvalidMove && tapped.liquidCount() > 0 &&
                            !tapped.IsLockTubeWhenReturn();
    if (!liftTapped) {
        lifted.ReturnTube(false, m_Controller.Guard([this] { m_IsLocked = false; }));
        m_Lifted = nullptr;
    } else {
        // Without the help for refused pours the tapped tube is taken instead.
        lifted.ReturnTube(false, {});
        m_Lifted = &tapped;
        tapped.AnimChooseTube(m_Controller.Guard([this] {
            m_IsLocked = false;
            HighlightValidTubes(true);
        }));
    }
    m_PourTo = nullptr;
}

bool TapInput::DynamicPourSpeed(view::Tube& tube) {
    const auto& game = m_Controller.Game();
    if (!game.isHaveDynamicPourSpeed || !m_PourTo || m_Lifted) return false;
    const bool isPourTube = &tube == m_PourFrom || &tube == m_PourTo;
    if (isPourTube ? !game.isDynamicPouringEnhanced : tube.liquidCount() == 0) return false;
    m_Controller.SetAnimationTimeScale(game.tweenScaleDynamicPouring);
    if (isPourTube) {
        m_Queued = &tube;
        return true;
    }
    if (tube.IsLockTubeWhenReturn()) return false;
    m_Queued = nullptr;
    if (m_IsWaterBall) {
        LiftBall(tube);
    } else {
        m_Lifted = &tube;
        // The running pour still holds the lock and frees it when it ends.
        tube.AnimChooseTube(m_Controller.Guard([this] { HighlightValidTubes(true); }));
    }
    return true;
}

void TapInput::OnPourEndSingle(bool isWaterBallDrop) {
    m_Controller.SetAnimationTimeScale(1);
    m_IsLocked = false;
    m_PourFrom = nullptr;
    m_PourTo = nullptr;
    MatchTubesToBoard();
    m_Controller.Game().countMove += 1;
    CallHook(m_Controller.hooks.hud.refreshMoveText);
    const bool over = m_Controller.Flow().CheckEndOfLevel();
    engine::log::Info("End anim tube");
    view::Tube* queued = std::exchange(m_Queued, nullptr);
    // A finished level takes no more taps.
    if (over || !queued) return;
    if (isWaterBallDrop)
        OnClickTubeWaterBall(*queued);
    else
        OnClickTube(*queued);
}

// --- multi-pour mode ---

void TapInput::OnClickTubeMulti(view::Tube& tube) {
    TutorialStep();
    if (Contains(m_Pouring, &tube)) return;
    if (!m_Lifted) {
        if (Contains(m_Receiving, &tube)) {
            m_Controller.SetAnimationTimeScale(kReceivingTimeScale);
            m_Queued = &tube;
            return;
        }
        if (tube.liquidCount() == 0) return;
        if (m_Controller.Game().isHaveSealCompletedTube && tube.IsComplete()) return;
        // A tube still moving cannot be lifted yet; the tap waits for it.
        if (tube.IsLockTubeWhenReturn()) {
            KeepPendingTap(tube);
            return;
        }
        m_Lifted = &tube;
        Lock();
        tube.AnimChooseTube(m_Controller.Guard([this, lifted = &tube] {
            engine::log::Info("IsClick Tube: {}", lifted->GetNode().Name());
            HighlightValidTubes(true);
            UnlockIfNoPour();
        }));
        return;
    }
    view::Tube* lifted = m_Lifted;
    const std::optional<puzzle::Pour> pour = PourFor(*lifted, tube);
    if (!pour) {
        Lock();
        if (&tube != lifted) {
            m_PourTo = &tube;
            ++m_Controller.Session().wrongMoves;
            ShowInvalidMove();
            m_PourTo = nullptr;
        }
        lifted->ReturnTube(false, m_Controller.Guard([this, lifted] {
            UnlockIfNoPour();
            HighlightValidTubes(false);
            if (m_Lifted == lifted) m_Lifted = nullptr;
        }));
        return;
    }
    // Out of moves: the tube stays lifted and nothing pours.
    if (m_Controller.Flow().IsLose()) return;
    Lock();
    m_Controller.Game().countMove += 1;
    CallHook(m_Controller.hooks.hud.refreshMoveText);
    m_Controller.Session().wrongMoves = 0;
    HighlightValidTubes(true);
    if (!Contains(m_Receiving, &tube)) m_Receiving.push_back(&tube);
    m_Pouring.push_back(lifted);
    ApplyPour(*pour);
    m_Lifted = nullptr;
    lifted->LiquidOut(IsLeftOfCentre(tube), tube, pour->layers,
                      m_Controller.Guard([this, lifted] { OnPourEndMulti(lifted); }));
    // Receivers are drawn over the pourers flying above them.
    for (view::Tube* receiving : m_Receiving) receiving->GetNode().SetAsLastSibling();
}

void TapInput::OnPourEndMulti(view::Tube* pourer) {
    const auto it = std::find(m_Pouring.begin(), m_Pouring.end(), pourer);
    if (it != m_Pouring.end()) m_Pouring.erase(it);
    if (!m_Pouring.empty()) return;
    m_Controller.SetAnimationTimeScale(1);
    m_IsLocked = false;
    MatchTubesToBoard();
    view::Tube* queued = std::exchange(m_Queued, nullptr);
    // A finished level takes no more taps.
    if (!m_Controller.Flow().CheckEndOfLevel() && queued) OnClickTubeMulti(*queued);
}

}  // namespace game::play
