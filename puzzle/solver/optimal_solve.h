#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <vector>

#include "puzzle/solve_tube.h"
#include "puzzle/solver/solver_state.h"
#include "puzzle/solver/worker_thread.h"

namespace puzzle::Solve {

// The fewest pours that sort a position, found by A* search. A pour moves the
// whole top run of a tube, or as much of it as fits, onto an empty tube or a
// tube showing the same colour, as in the hint's search.
//
// Lower bound: the number of same-colour runs over all tubes, less the number
// of full tubes the layers make. A pour changes the run count by at most one
// (only the poured run can merge, with the top run it lands on), and a sorted
// position has exactly one run per full tube, so the bound never overestimates
// and drops by at most one per pour: it is consistent, and the first time the
// search reaches a sorted position it has found the fewest pours.
//
// Tubes are interchangeable for the count, so positions are keyed with their
// tubes sorted, and hashed by the sum of their tubes' hashes, which a pour
// changes by the two tubes it changes; the visited set compares the keys
// exactly. Of pours that lead to the same sorted key from one position (from
// or onto equal tubes) only one is tried.

enum class OptimalStatus {
    Solved,      // `par` is the fewest pours
    Unsolvable,  // proven: no sequence of pours sorts the position
    NodeLimit,   // gave up after the node limit; `lowerBound` holds
    Stopped,     // stopped on request; `lowerBound` holds
};

struct OptimalLimits {
    // Positions kept at most (each costs its key plus 30 to 50 bytes).
    std::size_t maxNodes = 4'000'000;
    // Past it the search stops as if asked to (checked with `stop`).
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct OptimalResult {
    OptimalStatus status = OptimalStatus::Stopped;
    int par = -1;             // when Solved
    int lowerBound = 0;       // no solution is shorter (equals par when Solved)
    std::vector<Move> moves;  // tube indices of the given position
    std::size_t expanded = 0;
    std::size_t stored = 0;

    bool Proven() const { return status == OptimalStatus::Solved || status == OptimalStatus::Unsolvable; }
};

// Runs on the calling thread. `stop` and the deadline are checked every few
// thousand nodes.
OptimalResult FindOptimalSolution(const SolverState& start, const OptimalLimits& limits = {},
                                  const std::atomic<bool>* stop = nullptr);

// FindOptimalSolution on a worker thread of its own, for callers that must
// not block (the game's main thread).
class OptimalSolve {
public:
    OptimalSolve() = default;
    ~OptimalSolve();
    OptimalSolve(const OptimalSolve&) = delete;
    OptimalSolve& operator=(const OptimalSolve&) = delete;

    // Stops any running search, then starts one on the worker.
    void Start(const SolverState& start, const OptimalLimits& limits = {});
    // Requests a stop and waits for the worker; the result says Stopped.
    void Stop();
    void Wait() { m_Thread.Join(); }
    bool IsRunning() const { return m_IsRunning.load(std::memory_order_acquire); }
    // The last search's result; meaningful once IsRunning is false.
    OptimalResult Result() const;

private:
    // The search keeps no recursion, so a small stack does.
    WorkerThread m_Thread{std::size_t{8} << 20};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_IsRunning{false};
    mutable std::mutex m_ResultMutex;
    OptimalResult m_Result;
};

}  // namespace puzzle::Solve
