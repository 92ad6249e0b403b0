/*
 * Searches for a dealt board's par in the background and sets a won level against it. Start hands
 * the board to the solver, and OnWin settles at once if the search has ended. Otherwise it leaves
 * a flag that Update, called every frame, acts on once the search is over. Both routes meet in
 * Settle, which pays the coins and reports the outcome.
 */
#include "game/play/level_par.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "game/core/config/game_config.h"
#include "game/core/record/data_controller.h"
#include "game/core/registry/controllers.h"
#include "game/play/game_controller.h"
#include "puzzle/board.h"
#include "puzzle/par_count.h"

namespace game::play {

void LevelPar::RetireRunningSearch() {
    if (!m_Search->IsRunning()) return;
    // The exchange puts an idle solver in m_Search at once, so Start can launch the next search
    // while the old one winds down.
    m_Retiring.Start([search = std::exchange(m_Search, std::make_shared<puzzle::Solve::OptimalSolve>())]() mutable {
        search.reset();  // the search's destructor stops it and waits
    });
}

void LevelPar::Start(const puzzle::Board& dealt) {
    m_WonWhileSearching = false;
    m_Settled = false;
    m_HasLevel = false;
    RetireRunningSearch();
    puzzle::Solve::SolverState start;
    try {
        start = puzzle::Solve::SolverState::FromLevel(dealt.ToLevelData(), dealt.Capacity());
    } catch (const std::invalid_argument& error) {
        engine::log::Warn("No par for this level: {}", error.what());
        // m_HasLevel is still false here, so Par gives none and a win settles without a reward.
        return;
    }
    puzzle::Solve::OptimalLimits limits;
    // The floor of 1 comes before the cast: a configured -1 would otherwise turn into the largest
    // std::size_t, in effect no cap.
    limits.maxNodes = static_cast<std::size_t>(std::max(m_Controller.Config().parMaxNodes, 1));
    m_Search->Start(start, limits);
    m_HasLevel = true;
}

void LevelPar::Clear() {
    RetireRunningSearch();
    m_HasLevel = false;
    m_WonWhileSearching = false;
    m_Settled = false;
}

void LevelPar::Stop() {
    m_Search->Stop();
    m_WonWhileSearching = false;
}

bool LevelPar::IsSearching() const { return m_HasLevel && m_Search->IsRunning(); }

std::optional<int> LevelPar::Par() const {
    // m_HasLevel has to be checked too: an ended search is not retired, so m_Search can still hold
    // an earlier level's result.
    if (!m_HasLevel || m_Search->IsRunning()) return std::nullopt;
    const puzzle::Solve::OptimalResult result = m_Search->Result();
    if (result.status != puzzle::Solve::OptimalStatus::Solved) return std::nullopt;
    return result.par;
}

void LevelPar::OnWin() {
    if (m_Settled) return;
    if (IsSearching()) {
        m_WonWhileSearching = true;
        return;
    }
    Settle();
}

void LevelPar::Update() {
    if (!m_WonWhileSearching || IsSearching()) return;
    m_WonWhileSearching = false;
    // The player may have gone on already: the par was the old level's.
    if (m_Controller.stateGame != core::StateGame::GameOver || !m_Controller.LevelWon()) return;
    Settle();
    // The win was stored when it happened; the reward joins it now.
    if (auto* data = core::Controllers::Get<core::DataController>()) data->SaveData();
}

void LevelPar::Settle() {
    // Set before the par is looked up, so a win without a par counts as settled too.
    m_Settled = true;
    const std::optional<int> par = Par();
    if (!par) return;
    ParOutcome outcome;
    outcome.moves = puzzle::CountParMoves(m_Controller.Board().Log());
    outcome.par = *par;
    // With a par of 12, 12 moves earn the coins; 13 leave rewardCoins at 0, and the screen still
    // gets the outcome.
    if (outcome.Reached()) outcome.rewardCoins = m_Controller.Config().parRewardCoins;
    engine::log::Info("Par {}: won in {} moves", outcome.par, outcome.moves);
    m_Controller.PayLevelCoins(outcome.rewardCoins);
    CallHook(m_Controller.hooks.endLevel.showPar, outcome);
}

}  // namespace game::play
