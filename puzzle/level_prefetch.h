#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

#include "puzzle/level_choice.h"
#include "puzzle/level_data.h"
#include "puzzle/solver/worker_thread.h"

namespace puzzle {

// Makes solver-made levels ahead on a worker thread, so that the thread
// that starts a level (the game's main thread) only takes a level already
// made. A level is a function of its request alone, so a level made ahead
// is the very level the request would make on the spot.
class LevelPrefetch {
public:
    // Levels kept once made: the level in play (for a restart) and the next.
    static constexpr std::size_t kKept = 4;

    LevelPrefetch() = default;
    // Drops what is queued and waits for the level being made, if any.
    ~LevelPrefetch();
    LevelPrefetch(const LevelPrefetch&) = delete;
    LevelPrefetch& operator=(const LevelPrefetch&) = delete;

    // Queues the request for the worker unless it is made, being made or
    // queued already. Never waits.
    void Prefetch(const SolverLevelRequest& request);
    // The request's level: the one made ahead; the one being made or queued,
    // once the worker has made it; or, for a request nobody asked ahead,
    // made here on the calling thread.
    LevelData Take(const SolverLevelRequest& request);

    bool IsMade(const SolverLevelRequest& request) const;
    // Queued for the worker or being made there: Take would wait for it.
    bool IsComing(const SolverLevelRequest& request) const;
    // Takes a queued request off the queue: nobody waits for it any more. A
    // level being made is finished and kept.
    void Drop(const SolverLevelRequest& request);
    // Takes that had to make their level on the calling thread.
    int MadeHere() const;
    // Levels the worker made.
    int MadeAhead() const;

private:
    void Work();
    void Keep(const SolverLevelRequest& request, LevelData level);
    const LevelData* Find(const SolverLevelRequest& request) const;
    bool IsPending(const SolverLevelRequest& request) const;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<SolverLevelRequest> m_Queue;
    std::optional<SolverLevelRequest> m_Making;
    std::deque<std::pair<SolverLevelRequest, LevelData>> m_Made;  // oldest first
    bool m_WorkerBusy = false;
    bool m_Quit = false;
    int m_MadeHere = 0;
    int m_MadeAhead = 0;
    // Last: destroyed first, so the worker ends while the state it uses lives.
    Solve::WorkerThread m_Thread;
};

}  // namespace puzzle
