// The player's actions besides pouring: undo, restart, the extra tube and
// the shuffle booster.
#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "game/core/config/game.h"
#include "game/core/config/game_config.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"
#include "game/play/game_controller.h"
#include "game/play/play_analytics.h"
#include "services/controller/services_controller.h"
#include "view/layout/tube_layout.h"
#include "view/playfield/game_play_group.h"
#include "view/tube/tube.h"

namespace game::play {

// Each button here acts at once or wraps its work in a callback for a hint skill, a rewarded ad or
// the lives popup, so the work may run later or not at all. Undo, the extra tube and the shuffle
// first put back whatever is lifted, then bring the board and the tube views to the same new
// position. The shuffle takes two steps: selecting marks the candidates and stores a callback, and
// a later tap shuffles one of them and answers it.
void GameController::PutBackLifted() {
    if (engine::Image* ball = WaterBall()) {
        ball->GetNode().Destroy();
        if (m_TubeOut) m_TubeOut->ReturnBallImmediate(m_ColorBallId);
    } else if (m_TubeOut) {
        m_TubeOut->ReturnTube(true, {});
    }
    ForgetWaterBall();
    m_TubeOut = nullptr;
    m_PendingTaps.clear();
}

// --- undo ---

void GameController::OnUndoClick() {
    if (m_IsLockClick || stateGame != core::StateGame::Playing) return;
    if (Game().IsHaveHintSkill()) {
        // DoHintSkill decides whether the undo runs now, after a popup or after a payment, so the
        // event is pushed inside the callback and not at the press.
        DoHintSkill(core::HintSkillType::Undo,
                    [this] {
                        PushLevelEvent(analytics::kHintUseUndo);
                        Undo();
                    },
                    false, "");
        return;
    }
    // Without hint skills the undos come from a counter. At zero the ad's reward only refills it;
    // the player has to press again to undo.
    if (m_NumUndo <= 0) {
        if (services::ServicesController* services = Services()) {
            services->ShowRewardAds(
                [this, alive = std::weak_ptr<bool>(m_Alive)] {
                    if (alive.expired()) return;
                    PushLevelEvent(analytics::kShowRewardAdUndo);
                    PushLevelEvent(analytics::kShowRewardAdAtLevel);
                    m_NumUndo = kFreeUndos;
                    CallHook(hooks.hud.showUndoCount, m_NumUndo);
                },
                {}, true);
        }
    } else {
        Undo();
    }
    // The reward can arrive after this line, which is why the ad's callback refreshes the count
    // itself.
    CallHook(hooks.hud.showUndoCount, m_NumUndo);
}

// Takes back the last pour on the board and redraws just the two tubes it touched: after a pour
// from 2 to 5, tubes 2 and 5 are set from the board.
void GameController::Undo() {
    puzzle::Board& board = m_Session.Board();
    engine::log::Info("stepCount: {}", board.Moves());
    if (board.Moves() == 0) return;
    PutBackLifted();
    // Copied before the board's undo, so the two ids stay valid whatever happens to the log entry.
    const puzzle::Pour last = board.Log().back();
    board.Undo();
    for (const int id : {last.from, last.to})
        if (view::Tube* tube = FieldTube(id)) tube->SetUndoData({id, board.Tube(id)});
    m_NumUndo -= 1;
    Game().countMove -= 1;
    CallHook(hooks.hud.refreshMoveText);
    HighLighTubeValid(false);
}

// --- restart ---

void GameController::OnRestartClick() {
    if (m_IsLockClick) return;
    // One callback serves both ways: it runs at once when lives are off, or the lives popup gets
    // it. The popup may call it late, hence the check of the token before this is used.
    Callback restart = [this, alive = std::weak_ptr<bool>(m_Alive)] {
        if (alive.expired()) return;
        resetLevelTimes += 1;
        PushLevelEvent(analytics::kReplayLevel);
        PushLevelEvent(analytics::kShowFullAdAtLevel);
        core::EventController::RaiseEvent(core::EventList::GamePlay::INIT_LEVEL, core::EventParam(this));
        RequestInterstitial();
    };
    if (!Game().isHaveLive)
        restart();
    else
        CallHook(hooks.lives.showLivesRestart, std::move(restart));
}

// --- the extra tube ---

void GameController::OnAddTubeClick() {
    if (m_IsLockClick) return;
    if (Game().IsHaveHintSkill()) {
        DoHintSkill(core::HintSkillType::AddTube,
                    [this] {
                        // Once this is set, a hint that finds no solution offers a restart instead
                        // of another tube.
                        PlayerData().isAddOneTube = true;
                        CallHook(hooks.hud.setAddTubeHintDisabled, true);
                        PushLevelEvent(analytics::kHintBuyTube);
                        AddOneMoreTube();
                    },
                    false, "");
        return;
    }
    if (services::ServicesController* services = Services()) {
        services->ShowRewardAds(
            [this, alive = std::weak_ptr<bool>(m_Alive)] {
                if (alive.expired()) return;
                PushLevelEvent(analytics::kShowRewardAdAddTube);
                PushLevelEvent(analytics::kShowRewardAdAtLevel);
                PlayerData().isAddOneTube = true;
                CallHook(hooks.hud.setAddTubeButtonDisabled, true);
                AddOneMoreTube();
            },
            {}, true);
    }
}

// Brings the field's spare slot into play as an empty tube. The checks come before the first
// change, so a refusal leaves board and view as they were, apart from the lift put back.
void GameController::AddOneMoreTube() {
    PutBackLifted();
    // The first slot after the level's own tubes; the board must end there.
    const int index = m_Session.Level().numberTube;
    view::Tube* tube = FieldTube(index);
    if (!tube) {
        engine::log::Error("AddOneMoreTube: the play field has no slot {}", index);
        return;
    }
    if (std::find(m_ListTubeActive.begin(), m_ListTubeActive.end(), tube) != m_ListTubeActive.end() ||
        m_Session.Board().TubeCount() != index) {
        engine::log::Warn("AddOneMoreTube: the extra tube is already in play");
        return;
    }
    // With numberTube 9 the new tube has index 9, as ids start at zero, and the layout must cover
    // 10 tubes.
    if (index + 1 > view::kMaxLayoutTubes) {
        engine::log::Error("AddOneMoreTube: no layout for {} tubes", index + 1);
        return;
    }
    tube->GetNode().SetActive(true);
    // The board's count was checked to equal index, so the tube it adds gets the same id as the
    // view.
    m_Session.Board().AddEmptyTube();
    const auto& field = GamePlay();
    tube->Init(m_Session.Capacity(), LiquidHeight(), colorData, {}, field.waterOut, field.waterIn(),
               Config().animData(), index);
    // From here the highlight, the shuffle's choice and the comparison with the board include the
    // tube, as they walk this list.
    m_ListTubeActive.push_back(tube);
    PlaceTubes(index + 1);
    GamePlay().UpdateTubeScale();
    HighLighTubeValid(false);
}

// --- the shuffle booster ---

bool GameController::IsShuffleCandidate(const view::Tube& tube) const {
    const puzzle::Board& board = m_Session.Board();
    return !board.IsComplete(tube.Id()) && !board.IsOneColor(tube.Id());
}

void GameController::SelectShuffleTube(ShuffleCallback isShuffle) {
    callBackShuffle = std::move(isShuffle);
    // A lifted layer must not change colour under the player's finger.
    PutBackLifted();
    m_ShuffleGlow.clear();
    for (view::Tube* tube : m_ListTubeActive) {
        if (!IsShuffleCandidate(*tube)) continue;
        tube->ShowGlowTube(true);
        m_ShuffleGlow.push_back(tube);
    }
    if (!m_ShuffleGlow.empty()) {
        // This sends the next taps to the shuffle in OnTubeTapped. With no candidate it stays
        // unset, so taps go on pouring.
        usedSkill = core::TypeBooster::Shuffle;
    } else if (callBackShuffle) {
        // Nothing to shuffle: the booster learns it was not used.
        callBackShuffle(false, 0);
    }
}

// Cancels the choice without answering the stored callback; the argument is ignored.
void GameController::UnSelectShuffle(ShuffleCallback /*isShuffle*/) {
    for (view::Tube* tube : m_ShuffleGlow) tube->ShowGlowTube(false);
    m_ShuffleGlow.clear();
    usedSkill = core::TypeBooster::None;
}

void GameController::ShuffleTube(view::Tube& tubeSelect) {
    if (tubeSelect.stateTube == view::StateTube::Shuffle) return;
    tubeSelect.stateTube = view::StateTube::Shuffle;
    const bool shuffled = tubeSelect.ShuffleRandomColor(kShuffleSeconds);
    // The tube drew its new order; the board takes it (a shuffle is no move).
    if (shuffled) m_Session.Board().SetTube(tubeSelect.Id(), tubeSelect.Liquids().Liquids());
    for (view::Tube* tube : m_ShuffleGlow)
        if (tube != &tubeSelect) tube->ShowGlowTube(false);
    m_ShuffleGlow.clear();
    // After a successful shuffle the booster stays set until onShuffleEnd clears it. Taps in
    // between do nothing to the tubes, because the glow list is already empty.
    if (!shuffled) usedSkill = core::TypeBooster::None;
    if (callBackShuffle) callBackShuffle(shuffled, shuffled ? kShuffleSeconds : 0);
}

}  // namespace game::play
