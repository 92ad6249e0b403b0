/*
 * Hands solver-made levels from one background job to the threads that ask for them. Prefetch
 * queues a request and starts the job if none is running; Work makes the queued levels one at a
 * time and stores each in a short list, which Take searches before it makes a level itself. One
 * mutex guards the queue, the list, the request in work and the counters. It is released while a
 * level is being made, so callers can still queue and query meanwhile.
 */
#include "puzzle/level_prefetch.h"

#include <algorithm>
#include <system_error>

#include "puzzle/level_generator.h"
#include "puzzle/log.h"

namespace puzzle {

namespace {

LevelData Make(const SolverLevelRequest& request) {
    return LevelGenerator::GenerateValidLevel(request.levelSeed, request.colors, request.capacity);
}

}  // namespace

LevelPrefetch::~LevelPrefetch() {
    std::lock_guard lock(m_Mutex);
    // The lock is released at the end of this body, before the members are destroyed, so Work can
    // take it again, see the flag and end.
    m_Quit = true;
    m_Queue.clear();
}

void LevelPrefetch::Prefetch(const SolverLevelRequest& request) {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Quit || Find(request) || IsPending(request)) {
            return;
        }
        m_Queue.push_back(request);
        if (m_WorkerBusy) {
            return;  // the running job takes it next
        }
        // Set under the lock before the thread starts, so that a second Prefetch only queues its
        // request and starts no other job.
        m_WorkerBusy = true;
    }
    try {
        m_Thread.Start([this] { Work(); });
    } catch (const std::system_error& error) {
        // No worker: the level is made when it is taken.
        Log::Warning(FormatMessage("Cannot make levels ahead: {0}", {error.what()}));
        std::lock_guard lock(m_Mutex);
        // With the queue empty IsPending is false, so a later Take does not wait for a worker that
        // never started.
        m_Queue.clear();
        m_WorkerBusy = false;
    }
}

LevelData LevelPrefetch::Take(const SolverLevelRequest& request) {
    {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [&] { return !IsPending(request); });
        if (const LevelData* made = Find(request)) {
            // Copied while the lock is held, because the pointer from Find dies once Keep drops
            // that entry.
            return *made;
        }
        ++m_MadeHere;
    }
    LevelData level = Make(request);
    std::lock_guard lock(m_Mutex);
    Keep(request, level);
    return level;
}

bool LevelPrefetch::IsMade(const SolverLevelRequest& request) const {
    std::lock_guard lock(m_Mutex);
    return Find(request) != nullptr;
}

bool LevelPrefetch::IsComing(const SolverLevelRequest& request) const {
    std::lock_guard lock(m_Mutex);
    return IsPending(request);
}

void LevelPrefetch::Drop(const SolverLevelRequest& request) {
    std::lock_guard lock(m_Mutex);
    std::erase(m_Queue, request);
}

int LevelPrefetch::MadeHere() const {
    std::lock_guard lock(m_Mutex);
    return m_MadeHere;
}

int LevelPrefetch::MadeAhead() const {
    std::lock_guard lock(m_Mutex);
    return m_MadeAhead;
}

void LevelPrefetch::Work() {
    std::unique_lock lock(m_Mutex);
    while (!m_Queue.empty() && !m_Quit) {
        // The request moves from the queue to m_Making under one lock, so IsPending stays true
        // throughout and Take keeps waiting.
        m_Making = m_Queue.front();
        m_Queue.pop_front();
        const SolverLevelRequest request = *m_Making;
        lock.unlock();
        LevelData level = Make(request);
        lock.lock();
        m_Making.reset();
        ++m_MadeAhead;
        Keep(request, std::move(level));
        m_Changed.notify_all();
    }
    // Cleared under the same lock that saw the queue empty: a new request is either seen by the
    // loop or finds the flag down and starts a new job.
    m_WorkerBusy = false;
}

// The caller must hold the lock. Two threads may have made the same level at once; the first one
// stored stays. With kKept at 4, a fifth level pushes out the one stored longest ago, even if it
// was taken recently.
void LevelPrefetch::Keep(const SolverLevelRequest& request, LevelData level) {
    if (Find(request)) {
        return;
    }
    m_Made.emplace_back(request, std::move(level));
    while (m_Made.size() > kKept) {
        m_Made.pop_front();
    }
}

const LevelData* LevelPrefetch::Find(const SolverLevelRequest& request) const {
    for (const auto& [made, level] : m_Made) {
        if (made == request) {
            return &level;
        }
    }
    return nullptr;
}

bool LevelPrefetch::IsPending(const SolverLevelRequest& request) const {
    return m_Making == request || std::find(m_Queue.begin(), m_Queue.end(), request) != m_Queue.end();
}

}  // namespace puzzle
