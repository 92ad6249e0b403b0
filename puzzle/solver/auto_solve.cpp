/*
 * Drives the depth-first search for one position at a time and publishes its progress through
 * atomics and a mutex-guarded best path. SolveLevel resets the published state and runs a first
 * slice on the calling thread; if the search only paused, a worker resumes it. Whichever thread
 * sees the search end goes through FinishSolve, which either logs and offers the replay or hands
 * over to the sweep. A sweep is a chain in which each finished level posts the step that starts
 * the next. The search itself has no lock, so an earlier worker must be joined before a new search
 * is set up.
 */
#include "puzzle/solver/auto_solve.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <sstream>

#include "puzzle/log.h"

namespace puzzle::Solve {

namespace {

constexpr float kCheckNextLevelSeconds = 30;

// The default id means that no main thread is recorded, and IsOffMainThread then answers false for
// every caller.
std::atomic<std::thread::id> g_MainThread{};

// Tubes with 4, 4 and 0 layers give 4. With 3, 3 and 2 layers the answer is 3 even if a tube could
// hold 4, which is when the caller has to pass a capacity. No tubes give 0.
int LargestLayerCount(const LevelData& level) {
    int size = 0;
    for (const TubeData& tube : level.tubes) {
        size = std::max(size, static_cast<int>(tube.liquids.size()));
    }
    return size;
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

}  // namespace

AutoSolve::~AutoSolve() {
    m_StopRequested.store(true, std::memory_order_release);
    m_Thread.Join();
}

void AutoSolve::SetMainThread(std::thread::id id) { g_MainThread.store(id, std::memory_order_release); }

bool AutoSolve::IsOffMainThread() {
    const std::thread::id main = g_MainThread.load(std::memory_order_acquire);
    return main != std::thread::id{} && main != std::this_thread::get_id();
}

void AutoSolve::SolveLevel(const LevelData& levelData, std::optional<int> capacity) {
    if (IsRunning()) {
        Log::Error("Cannot Solve when running another Solve");
        return;
    }
    const int size = capacity ? *capacity : LargestLayerCount(levelData);
    // Join any earlier worker before its search state is replaced.
    m_StopRequested.store(true, std::memory_order_release);
    // IsRunning turns false before FinishSolve has written its log lines, so a worker can still be
    // reading m_Search here.
    m_Thread.Join();
    const SolverState root = SolverState::FromLevel(levelData, size);
    // Forgotten here, before the search starts: a caller that polls
    // IsHaveResult right after this call must not see the last solve's answer.
    ForgetResults();
    // Lowered only after the join, so the earlier worker cannot miss its stop, and before the
    // search runs, which would otherwise end at its first check.
    m_StopRequested.store(false, std::memory_order_release);
    m_IsRunning.store(true, std::memory_order_release);

    // Cleared before the new start time is stored. ElapsedSeconds loads the start first, so a
    // reader that sees the new start cannot pair it with the previous solve's end.
    m_EndNanos.store(0, std::memory_order_release);
    m_StartNanos.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    DepthFirstSearch::Limits limits;
    limits.stopOnFirstResult = isStopOnFirstResult;
    limits.maxTries = solveMaxTryCount;
    limits.maxSeconds = solveMaxTimeSeconds;
    limits.stopRequested = &m_StopRequested;
    limits.publishedTries = &m_PublishedTryCount;
    m_PublishedTryCount.store(0, std::memory_order_release);
    m_PublishedDeadEnds.store(0, std::memory_order_release);
    // The search reports a path only if it is shorter than its best so far: after one of 20 steps,
    // the next has at most 19. Overwriting therefore keeps the shortest.
    m_Search.Start(root, limits, [this](const std::vector<Move>& path) {
        {
            std::lock_guard lock(m_BestMutex);
            m_BestSolve = path;
        }
        m_BestSolveSteps.store(static_cast<int>(path.size()), std::memory_order_release);
        // Raised last, so a thread that sees the new count also finds the path and step count
        // stored.
        m_ResultCount.fetch_add(1, std::memory_order_release);
    });

    // With a slice of 0 tries the search pauses before its first source tube, and the worker does
    // all the work.
    if (RunSlice(IsOffMainThread() ? INT_MAX : mainThreadSliceTries)) {
        return;
    }
    m_Thread.Start([this] { RunSlice(INT_MAX); });
}

void AutoSolve::CheckSolveNextLevel(const LevelData& levelData, std::optional<int> capacity) {
    // Makes FinishSolve treat this as an ordinary solve. The two settings below are not put back
    // afterwards, so they also apply to later solves.
    m_IsFindLevelsCannotSolve = false;
    isStopOnFirstResult = true;
    solveMaxTimeSeconds = kCheckNextLevelSeconds;
    SolveLevel(levelData, capacity);
}

void AutoSolve::StopSolveLevel() {
    m_IsRunning.store(false, std::memory_order_release);
    m_CheatCodeParam = nullptr;
    m_StopRequested.store(true, std::memory_order_release);
    m_Thread.Join();
}

void AutoSolve::WaitForSolve() { m_Thread.Join(); }

std::vector<Move> AutoSolve::BestSolve() const {
    std::lock_guard lock(m_BestMutex);
    return m_BestSolve;
}

double AutoSolve::ElapsedSeconds() const {
    const auto start = Clock::time_point(Clock::duration(m_StartNanos.load(std::memory_order_acquire)));
    const std::int64_t endNanos = m_EndNanos.load(std::memory_order_acquire);
    const auto end = endNanos ? Clock::time_point(Clock::duration(endNanos)) : Clock::now();
    return std::chrono::duration<double>(end - start).count();
}

std::string AutoSolve::ProgressText() const {
    return "Results: " + std::to_string(ResultCount()) + " | BestSolveSteps: " + std::to_string(BestSolveSteps()) +
           " | Time: " + SecondsText(ElapsedSeconds());
}

void AutoSolve::ForgetResults() {
    {
        std::lock_guard lock(m_BestMutex);
        m_BestSolve.clear();
    }
    m_ResultCount.store(0, std::memory_order_release);
    m_BestSolveSteps.store(std::numeric_limits<int>::max(), std::memory_order_release);
}

bool AutoSolve::RunSlice(int sliceTries) {
    // False means paused with work left. True means ended for whatever reason, be it exhaustion, a
    // limit or a stop, and does not imply a solution.
    if (!m_Search.Run(sliceTries)) {
        m_PublishedTryCount.store(m_Search.TryCount(), std::memory_order_release);
        return false;
    }
    FinishSolve();
    return true;
}

void AutoSolve::FinishSolve() {
    m_EndNanos.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    m_PublishedTryCount.store(m_Search.TryCount(), std::memory_order_release);
    m_PublishedDeadEnds.store(m_Search.DeadEndCount(), std::memory_order_release);
    // Cleared after the end time and counts, so whoever sees the solve ended reads final figures,
    // and before the sweep step, because SolveLevel refuses to start while this is set.
    m_IsRunning.store(false, std::memory_order_release);
    if (m_IsFindLevelsCannotSolve) {
        AfterSweepSolve(IsHaveResult());
        return;
    }
    Log::Info("END SOLVED !!! : ");
    Log::Info("TryCount : " + std::to_string(m_Search.TryCount()));
    Log::Info("Time : " + SecondsText(ElapsedSeconds()));
    if (IsHaveResult() && isAutoRunResult && m_AutoRun) {
        Post(m_AutoRun);
    }
}

void AutoSolve::Post(std::function<void()> action) {
    if (m_Post) {
        m_Post(std::move(action));
    } else {
        Log::Warning("AutoSolve: no main-thread dispatcher; a finished solve's follow-up was dropped");
    }
}

// Developer sweeps.

void AutoSolve::FindLevelsCannotSolve(int fromLevel) {
    isStopOnFirstResult = true;
    m_IsFindLevelsCannotSolve = true;
    m_CountCannotSolve.store(0, std::memory_order_release);
    m_MaxLevel = std::numeric_limits<int>::max();
    m_CheatCodeParam = nullptr;
    FindLevelsCannotSolve(fromLevel, m_MaxLevel);
}

void AutoSolve::FindLevelsCannotSolve(ISolveProgressLabel* label, int minLevel, int maxLevel) {
    isStopOnFirstResult = true;
    m_IsFindLevelsCannotSolve = true;
    m_CountCannotSolve.store(0, std::memory_order_release);
    m_MaxLevel = maxLevel;
    m_CheatCodeParam = label;
    FindLevelsCannotSolve(minLevel, maxLevel);
}

// Resets neither the count nor the sweep flag; the overloads above do that before their first
// step. maxLevel is itself still solved.
void AutoSolve::FindLevelsCannotSolve(int level, int maxLevel) {
    if (level > maxLevel) {
        m_IsFindLevelsCannotSolve = false;
        return;
    }
    m_CurrentLevel = level;
    // Dealt as the game deals it, re-dealt deals included: the sweep reports
    // only levels a player can meet.
    if (!m_Dealer) {
        SolveLevel(FixedCurveLevel(level));
        return;
    }
    const std::optional<LevelChoice> dealt = m_Dealer(level);
    if (!dealt) {
        // A level that needs no solve counts as solved, and the sweep moves on.
        AfterSweepSolve(true);
        return;
    }
    SolveLevel(dealt->level, dealt->capacity);
}

// Not found also covers a search cut short by its time or try limit. The log is one-based: index
// 41 is reported as level 42.
void AutoSolve::AfterSweepSolve(bool found) {
    if (!found) {
        m_CountCannotSolve.fetch_add(1, std::memory_order_acq_rel);
        Log::Error("Level " + std::to_string(m_CurrentLevel + 1) + " Cannot Solve");
    }
    const int next = m_CurrentLevel + 1;
    // Posted rather than called, because SolveLevel joins m_Thread and a worker calling it would
    // be joining itself.
    Post([this, next] {
        // Labels belong to the main thread, so the worker only posts them.
        if (m_CheatCodeParam) {
            m_CheatCodeParam->SetLabel("FindCannotSolve: " + std::to_string(CountCannotSolve()) +
                                       " | CurrentLevel: " + std::to_string(next));
        }
        // The flag is tested again because it may have been cleared between the post and this
        // step.
        if (m_IsFindLevelsCannotSolve && next <= m_MaxLevel) {
            FindLevelsCannotSolve(next, m_MaxLevel);
        } else {
            m_IsFindLevelsCannotSolve = false;
        }
    });
}

}  // namespace puzzle::Solve
