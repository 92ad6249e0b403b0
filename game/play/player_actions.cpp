// Undo, restart, the extra tube and the shuffle booster.
#include "game/play/player_actions.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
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

namespace {

bool IsPlaying(const GameController& controller) { return controller.stateGame == core::StateGame::Playing; }

}  // namespace

// --- undo ---

void PlayerActions::OnUndoClick() {
    GameController& gc = m_Controller;
    if (gc.IsLockClick() || !IsPlaying(gc)) return;
    // With a hint skill at hand the undo goes through DoHintSkill, and the free-undo count is not
    // consulted.
    if (gc.Game().IsHaveHintSkill()) {
        gc.Hints().DoHintSkill(
            core::HintSkillType::Undo,
            [this] {
                m_Controller.PushLevelEvent(analytics::kHintUseUndo);
                Undo();
            },
            false, "");
        return;
    }
    LevelSession& session = gc.Session();
    // With no free undos left, the ad's reward only refills the count to kFreeUndos, 5. It takes
    // nothing back itself, so the player has to press undo again.
    if (session.freeUndos <= 0) {
        if (services::ServicesController* services = gc.Services()) {
            services->ShowRewardAds(
                [this, alive = gc.AliveToken()] {
                    // The reward can arrive after the controller is gone, so the token is tested
                    // before `this` is used.
                    if (alive.expired()) return;
                    m_Controller.PushLevelEvent(analytics::kShowRewardAdUndo);
                    m_Controller.PushLevelEvent(analytics::kShowRewardAdAtLevel);
                    m_Controller.Session().freeUndos = LevelSession::kFreeUndos;
                    CallHook(m_Controller.hooks.hud.showUndoCount, m_Controller.Session().freeUndos);
                },
                {}, true);
        }
    } else {
        Undo();
    }
    // `session` is a reference, so after a direct Undo this shows the lowered count, for example 4
    // after the first of 5.
    CallHook(gc.hooks.hud.showUndoCount, session.freeUndos);
}

void PlayerActions::Undo() {
    GameController& gc = m_Controller;
    puzzle::Board& board = gc.Session().Board();
    engine::log::Info("stepCount: {}", board.Moves());
    // Leaves before any counter changes, so pressing undo at the start of a level costs no free
    // undo, and the log is not asked for a last pour it lacks.
    if (board.Moves() == 0) return;
    gc.Taps().PutBackLifted();
    // Taken as a copy before board.Undo(), which removes this pour from the log; the ids are still
    // needed below to find the two tubes.
    const puzzle::Pour last = board.Log().back();
    board.Undo();
    // A pour touches just its source and its target, so only these two are redrawn, from the board
    // as it stands after the undo.
    for (const int id : {last.from, last.to})
        if (view::Tube* tube = gc.FieldTube(id)) tube->SetUndoData({id, board.Tube(id)});
    gc.Session().freeUndos -= 1;
    gc.Game().countMove -= 1;
    CallHook(gc.hooks.hud.refreshMoveText);
    gc.Taps().HighlightValidTubes(false);
}

// --- restart ---

void PlayerActions::OnRestartClick() {
    GameController& gc = m_Controller;
    // Unlike undo, restart does not ask for the Playing state, so it is also accepted once the
    // level has ended.
    if (gc.IsLockClick()) return;
    // The restart may run much later, when the popup is confirmed. It therefore carries the token
    // and checks it before touching `gc`.
    GameController::Callback restart = [&gc, alive = gc.AliveToken()] {
        if (alive.expired()) return;
        gc.resetLevelTimes += 1;
        gc.PushLevelEvent(analytics::kReplayLevel);
        gc.PushLevelEvent(analytics::kShowFullAdAtLevel);
        core::EventController::RaiseEvent(core::EventList::GamePlay::INIT_LEVEL, core::EventParam(&gc));
        gc.RequestInterstitial();
    };
    // Without a life at stake the level restarts at once; otherwise the lives popup receives the
    // callback and runs it on confirmation.
    if (!gc.Game().isHaveLive)
        restart();
    else
        CallHook(gc.hooks.lives.showLivesRestart, std::move(restart));
}

// --- the extra tube ---

void PlayerActions::OnAddTubeClick() {
    GameController& gc = m_Controller;
    if (gc.IsLockClick()) return;
    // The tube comes by one of two routes, a hint skill or a reward ad. Both set isAddOneTube and
    // disable a button before AddOneMoreTube, but each disables its own.
    if (gc.Game().IsHaveHintSkill()) {
        gc.Hints().DoHintSkill(
            core::HintSkillType::AddTube,
            [this] {
                m_Controller.PlayerData().isAddOneTube = true;
                CallHook(m_Controller.hooks.hud.setAddTubeHintDisabled, true);
                m_Controller.PushLevelEvent(analytics::kHintBuyTube);
                AddOneMoreTube();
            },
            false, "");
        return;
    }
    // Without the services there is no ad to show, and the click does nothing.
    if (services::ServicesController* services = gc.Services()) {
        services->ShowRewardAds(
            [this, alive = gc.AliveToken()] {
                if (alive.expired()) return;
                m_Controller.PushLevelEvent(analytics::kShowRewardAdAddTube);
                m_Controller.PushLevelEvent(analytics::kShowRewardAdAtLevel);
                m_Controller.PlayerData().isAddOneTube = true;
                CallHook(m_Controller.hooks.hud.setAddTubeButtonDisabled, true);
                AddOneMoreTube();
            },
            {}, true);
    }
}

void PlayerActions::AddOneMoreTube() {
    GameController& gc = m_Controller;
    LevelSession& session = gc.Session();
    gc.Taps().PutBackLifted();
    // The first slot after the level's own tubes; the board must end there.
    const int index = session.Level().numberTube;
    // Slots count from 0: a level of 8 tubes uses 0 to 7, so the extra tube is slot 8.
    view::Tube* tube = gc.FieldTube(index);
    if (!tube) {
        engine::log::Error("AddOneMoreTube: the play field has no slot {}", index);
        return;
    }
    auto& inPlay = gc.TubesInPlay();
    // Allows one extra tube per level. Before it the board has exactly `index` tubes, say 8;
    // afterwards it has 9, and a second call stops here.
    if (std::find(inPlay.begin(), inPlay.end(), tube) != inPlay.end() || session.Board().TubeCount() != index) {
        engine::log::Warn("AddOneMoreTube: the extra tube is already in play");
        return;
    }
    // This is the last of the checks, all made before the tube is shown or the board grows, so a
    // refusal leaves the board and the tubes in play in step.
    if (index + 1 > view::kMaxLayoutTubes) {
        engine::log::Error("AddOneMoreTube: no layout for {} tubes", index + 1);
        return;
    }
    tube->GetNode().SetActive(true);
    session.Board().AddEmptyTube();
    auto& field = gc.GamePlay();
    // The tube starts with no colours, like the board's new one, and takes `index` as its id. Undo
    // relies on that match, using one id for both the field's tube and the board's.
    tube->Init(session.Capacity(), gc.LiquidHeight(), gc.colorData, {}, field.waterOut, field.waterIn(),
               gc.Config().animData(), index);
    inPlay.push_back(tube);
    gc.Flow().PlaceTubes(index + 1);
    field.UpdateTubeScale();
    gc.Taps().HighlightValidTubes(false);
}

// --- the shuffle booster ---

bool PlayerActions::IsShuffleCandidate(const view::Tube& tube) const {
    const puzzle::Board& board = m_Controller.Session().Board();
    // A tube of a single colour looks the same in any order, so shuffling it would waste the
    // booster.
    return !board.IsComplete(tube.Id()) && !board.IsOneColor(tube.Id());
}

void PlayerActions::SelectShuffleTube(ShuffleCallback isShuffle) {
    GameController& gc = m_Controller;
    gc.callBackShuffle = std::move(isShuffle);
    // A lifted layer must not change colour under the player's finger.
    gc.Taps().PutBackLifted();
    // Starts from an empty list, so that only tubes picked in this round can be tapped.
    m_ShuffleGlow.clear();
    for (view::Tube* tube : gc.ListTubeActive()) {
        if (!IsShuffleCandidate(*tube)) continue;
        tube->ShowGlowTube(true);
        m_ShuffleGlow.push_back(tube);
    }
    if (!m_ShuffleGlow.empty()) {
        // Marks the booster as waiting for a tap; UnSelectShuffle or a shuffle that fails sets it
        // back to None.
        gc.usedSkill = core::TypeBooster::Shuffle;
    } else if (gc.callBackShuffle) {
        // Nothing to shuffle: the booster learns it was not used.
        gc.callBackShuffle(false, 0);
    }
}

void PlayerActions::UnSelectShuffle() {
    // Ends the selection without calling callBackShuffle, so a caller that needs to know of the
    // cancel has to note it itself.
    for (view::Tube* tube : m_ShuffleGlow) tube->ShowGlowTube(false);
    m_ShuffleGlow.clear();
    m_Controller.usedSkill = core::TypeBooster::None;
}

void PlayerActions::OnShuffleTap(view::Tube& tube) {
    CallHook(m_Controller.hooks.boosters.hideShuffleHint);
    // A tap on a tube that does not glow hides the hint but leaves the selection open. ShuffleTube
    // empties the list, so further taps find nothing until the next SelectShuffleTube.
    if (std::find(m_ShuffleGlow.begin(), m_ShuffleGlow.end(), &tube) != m_ShuffleGlow.end()) ShuffleTube(tube);
}

void PlayerActions::ShuffleTube(view::Tube& tubeSelect) {
    GameController& gc = m_Controller;
    // A tube already in its shuffle is left alone, so one booster cannot draw a second order for
    // it.
    if (tubeSelect.stateTube == view::StateTube::Shuffle) return;
    tubeSelect.stateTube = view::StateTube::Shuffle;
    const bool shuffled = tubeSelect.ShuffleRandomColor(kShuffleSeconds);
    // The tube drew its new order; the board takes it (a shuffle is no move).
    if (shuffled) gc.Session().Board().SetTube(tubeSelect.Id(), tubeSelect.Liquids().Liquids());
    // The chosen tube is skipped, so its glow is not switched off here along with the others.
    for (view::Tube* tube : m_ShuffleGlow)
        if (tube != &tubeSelect) tube->ShowGlowTube(false);
    m_ShuffleGlow.clear();
    if (!shuffled) gc.usedSkill = core::TypeBooster::None;
    // The booster hears the outcome either way: true with 1.5 seconds of effect, or false with 0.
    if (gc.callBackShuffle) gc.callBackShuffle(shuffled, shuffled ? kShuffleSeconds : 0);
}

}  // namespace game::play
