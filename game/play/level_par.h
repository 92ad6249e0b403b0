#pragma once

#include <memory>
#include <optional>

#include "puzzle/solver/optimal_solve.h"
#include "puzzle/solver/worker_thread.h"

namespace puzzle {
class Board;
}

namespace game::play {

class GameController;

// Par for the level in play: the fewest moves that sort it as dealt, proven
// by the optimal solver on its own worker thread from the level's start,
// while the player plays. At a win the player's moves are set against it on
// the end screen, and reaching par pays a few coins, once per win. A par the
// search cannot prove within its node cap shows nothing and pays nothing.
//
// The player's moves are those of the winning line: the board's move log,
// undone pours removed, from the last (re)start. A move pours a whole top
// run, as par counts it; see CountParMoves for the water-ball tap mode.
class LevelPar {
public:
    explicit LevelPar(GameController& controller) : m_Controller(controller) {}

    // A level starts (or starts again): the search for the level as dealt
    // begins, and any earlier one is stopped.
    void Start(const puzzle::Board& dealt);
    // A level without par: a saved position resumed part-way.
    void Clear();
    // The level is won and its end screen shows: the outcome goes to the
    // screen and the reward is paid. A search still running by then reports
    // when it ends, while the screen still shows.
    void OnWin();
    // Every frame: a par proven after the win.
    void Update();
    void Stop();

    bool IsSearching() const;
    // The proven par once the search has ended; none while it runs, when
    // the node cap came first, or for a level without par.
    std::optional<int> Par() const;

private:
    void Settle();
    // A search still running is stopped and freed on the retiring thread:
    // stopping waits for the search to notice and free its tables, which
    // takes milliseconds on large levels, too long for a level start.
    void RetireRunningSearch();

    GameController& m_Controller;
    std::shared_ptr<puzzle::Solve::OptimalSolve> m_Search = std::make_shared<puzzle::Solve::OptimalSolve>();
    // Declared after the search: destroyed first, it finishes a retirement
    // before anything else goes.
    puzzle::Solve::WorkerThread m_Retiring{std::size_t{1} << 20};
    bool m_HasLevel = false;
    bool m_WonWhileSearching = false;
    bool m_Settled = false;  // this win's par is shown and paid
};

}  // namespace game::play
