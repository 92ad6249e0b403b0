#pragma once

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <vector>

#include "puzzle/solve_tube.h"
#include "puzzle/solver/solver_state.h"
#include "puzzle/solver/packed_state_set.h"

namespace puzzle::Solve {

// The hint's depth-first search over pours. Its order of visits belongs to
// the game (hints and solver-made levels must come out the same on every
// device): for each position, the tubes in index order as sources; for each
// source, first the tubes holding only its colour, else emptying a
// one-colour tube into the others, else every tube showing its colour and
// the first empty tube.
//
// The path lives in an explicit stack of frames rather than in recursion, so
// a search runs on any thread's stack, and it can pause after a number of
// tries and be resumed later, on another thread, where it left off.
class DepthFirstSearch {
public:
    struct Limits {
        bool stopOnFirstResult = false;
        int maxTries = 10000000;
        double maxSeconds = 120;
        // Set by another thread to end the search at its next source.
        const std::atomic<bool>* stopRequested = nullptr;
        // Where the try count is published now and then while it runs.
        std::atomic<int>* publishedTries = nullptr;
    };
    // Called with the path whenever a solution shorter than the best so far
    // is found.
    using ResultSink = std::function<void(const std::vector<Move>&)>;

    // Begins a search of the position; the clock for maxSeconds starts now.
    void Start(const SolverState& root, const Limits& limits, ResultSink onResult);
    // Searches until the end, or until about sliceTries more tries have been
    // made; true when the search has ended.
    bool Run(int sliceTries = INT_MAX);

    int TryCount() const { return m_TryCount; }
    int ResultCount() const { return m_ResultCount; }
    // Positions left after every source with no pour reaching a position
    // not seen before and no solution found below them.
    int DeadEndCount() const { return m_DeadEnds; }
    // Steps of the best solution so far; INT_MAX before the first.
    int BestSteps() const { return m_BestSteps; }
    // Positions seen, and the bytes the set of them holds.
    std::size_t VisitedCount() const { return m_Visited.Size(); }
    std::size_t VisitedBytes() const { return m_Visited.MemoryBytes(); }

private:
    using Clock = std::chrono::steady_clock;

    // A position on the path and where its loop over sources stands.
    struct Frame {
        SolverState::TubeMask targets = 0;  // still to pour the source into
        // The tubes worth trying as sources here; the others only count a try.
        SolverState::TubeMask sources = 0;
        int source = -1;
        int color = 0;
        int run = 0;  // the source's top run
        // The moves made for the child being searched, undone on its return:
        // by the record where there is one, else by reverse moves.
        int pending = 0;
        bool recorded = false;
        SolverState::MoveRecord record;
        // The visited count and result count when the position was entered.
        std::uint32_t seenBefore = 0;
        int resultsBefore = 0;
    };

    // Moves on to the next source worth trying and chooses its targets (or
    // empties it); false when no source is left.
    bool NextSource(Frame& frame);
    void Pour(Frame& frame, int target);
    // Pour when tubes fit a word: the child is looked up before the move is
    // made, so a position seen before costs no move and no undo.
    void PourLookingFirst(Frame& frame, int target);
    // Whether pouring k layers from the frame's source onto the target
    // leaves every tube solved.
    bool IsSolvedAfter(const Frame& frame, int target, int k) const;
    void Record();
    void EmptyInto(Frame& frame);
    // Searches the position just reached, or undoes the moves that led to it.
    void Enter();
    void PushFrame();
    // A position below which nothing can be found, counted without being
    // entered; true when it was.
    bool IsOnlyCounted(int pathLength);
    // Backs out of the position on top; `finished` when every source was tried.
    void Leave(bool finished);
    void Undo(int moves);
    // Whether to stop before the next try; cheap until m_CheckAt.
    bool IsNeedStop() { return m_TryCount >= m_CheckAt && CheckStop(); }
    bool CheckStop();

    SolverState m_State;
    PackedStateSet m_Visited;
    std::vector<Frame> m_Frames;  // the first m_Depth are the path's positions
    int m_Depth = 0;
    // The frame on top, kept as a pointer: it is read at every step.
    Frame* m_Top = nullptr;
    Frame& Top() { return *m_Top; }
    std::vector<Move> m_Path;
    bool m_LookFirst = false;  // tubes fit a word: children are looked up first
    std::vector<std::uint64_t> m_ChildKey;
    Limits m_Limits;
    ResultSink m_OnResult;
    Clock::time_point m_TimeStart{};
    int m_TryCount = 0;
    int m_ResultCount = 0;
    int m_DeadEnds = 0;
    int m_BestSteps = INT_MAX;
    // The try count at which the stop conditions are next looked at: the
    // node limit, or the next look at the clock and the stop request.
    std::int64_t m_CheckAt = 0;
    std::int64_t m_NextClockCheck = 0;
    int m_SliceEnd = INT_MAX;  // the try count at which the running slice pauses
    bool m_Stopping = false;
};

}  // namespace puzzle::Solve
