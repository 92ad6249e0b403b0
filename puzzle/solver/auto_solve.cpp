#include "puzzle/solver/auto_solve.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <sstream>

#include "puzzle/level_design.h"
#include "puzzle/level_generator.h"
#include "puzzle/log.h"

namespace puzzle::Solve {

namespace {

constexpr float kCheckNextLevelSeconds = 30;
// The wall clock is read on every this many stop tests: reading it per
// source tube would cost more than the search step itself.
constexpr int kClockCheckInterval = 256;
constexpr int kTryCountPublishInterval = 4096;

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

void AutoSolve::SolveLevel(const LevelData& levelData, std::optional<int> capacity) {
    if (IsRunning()) {
        Log::Error("Cannot Solve when running another Solve");
        return;
    }
    const int size = capacity ? *capacity : LargestLayerCount(levelData);
    // Join any earlier worker before its search state is replaced.
    m_StopRequested.store(true, std::memory_order_release);
    m_Thread.Join();
    m_Tubes = SolverState::FromLevel(levelData, size);
    // Forgotten here, before the worker starts: a caller that polls
    // IsHaveResult right after this call must not see the last solve's answer.
    ForgetResults();
    m_IsRunning.store(true, std::memory_order_release);
    StartWorker();
}

void AutoSolve::CheckSolveNextLevel(const LevelData& levelData, std::optional<int> capacity) {
    m_IsFindLevelsCannotSolve = false;
    isStopOnFirstResult = true;
    solveMaxTimeSeconds = kCheckNextLevelSeconds;
    SolveLevel(levelData, capacity);
}

void AutoSolve::StartWorker() {
    m_StopRequested.store(false, std::memory_order_release);
    m_Thread.Start([this] { RunSolve(); });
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

void AutoSolve::RunSolve() {
    m_DictInfo.Reset(m_Tubes.KeySize());
    m_CurSolve.clear();
    m_TryCount = 0;
    m_DeadEnds = 0;
    m_StopChecks = 0;
    m_Stopping = false;
    m_TimeStart = Clock::now();
    m_EndNanos.store(0, std::memory_order_release);
    m_StartNanos.store(m_TimeStart.time_since_epoch().count(), std::memory_order_release);

    TrySolve();

    m_EndNanos.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    m_PublishedTryCount.store(m_TryCount, std::memory_order_release);
    m_PublishedDeadEnds.store(m_DeadEnds, std::memory_order_release);
    m_IsRunning.store(false, std::memory_order_release);
    if (m_IsFindLevelsCannotSolve) {
        AfterSweepSolve(IsHaveResult());
        return;
    }
    Log::Info("END SOLVED !!! : ");
    Log::Info("TryCount : " + std::to_string(m_TryCount));
    Log::Info("Time : " + SecondsText(ElapsedSeconds()));
    if (IsHaveResult() && isAutoRunResult && m_AutoRun) {
        Post(m_AutoRun);
    }
}

bool AutoSolve::IsNeedStop() {
    if (m_Stopping) {
        return true;
    }
    if ((isStopOnFirstResult && m_ResultCount.load(std::memory_order_relaxed) > 0) || m_TryCount > solveMaxTryCount ||
        m_StopRequested.load(std::memory_order_relaxed)) {
        m_Stopping = true;
    } else if (++m_StopChecks >= kClockCheckInterval) {
        m_StopChecks = 0;
        const double elapsed = std::chrono::duration<double>(Clock::now() - m_TimeStart).count();
        m_Stopping = elapsed > solveMaxTimeSeconds;
    }
    return m_Stopping;
}

void AutoSolve::TrySolve() {
    if (!m_DictInfo.Insert(m_Tubes.KeyData())) {
        return;
    }
    // Nothing new seen below this position and no solution: a dead end.
    const std::size_t seenBefore = m_DictInfo.Size();
    const int resultsBefore = m_ResultCount.load(std::memory_order_relaxed);
    const int tubeCount = m_Tubes.TubeCount();
    const int size = m_Tubes.Size();
    for (int a = 0; a < tubeCount; ++a) {
        if (IsNeedStop()) {
            return;
        }
        if (++m_TryCount % kTryCountPublishInterval == 0) {
            m_PublishedTryCount.store(m_TryCount, std::memory_order_relaxed);
        }
        const int countA = m_Tubes.Count(a);
        if (countA == 0) {
            continue;
        }
        const bool sameColorA = m_Tubes.IsSameColor(a);
        if ((countA >= size - 1 && sameColorA) || m_Tubes.IsSolve(a)) {
            continue;
        }
        const int c = m_Tubes.GetTopColor(a);
        const int n = m_Tubes.CountTopBall(a);

        const SolverState::TubeMask others = ~(SolverState::TubeMask{1} << a);

        // Pass 1: onto tubes holding only this colour.
        bool poured = false;
        for (SolverState::TubeMask pure = m_Tubes.RoomyPure(c) & others; pure; pure &= pure - 1) {
            const int b = std::countr_zero(pure);
            if (sameColorA && m_Tubes.CountTopBall(b) < n) {
                continue;
            }
            MoveBall(a, b, c, std::min(m_Tubes.SlotRemain(b), n));
            poured = true;
        }
        if (poured) {
            continue;
        }

        // Pass 2: pour a one-colour tube away when the others have room for it.
        if (sameColorA) {
            int room = 0;
            for (SolverState::TubeMask same = m_Tubes.NonEmptyWithTop(c) & others; same; same &= same - 1) {
                room += m_Tubes.SlotRemain(std::countr_zero(same));
            }
            if (room >= countA) {
                MoveMakeEmptyTube(a);
                continue;
            }
        }

        // Pass 3: every tube with room whose top shows this colour, and the
        // first empty tube for a mixed tube. An empty tube shows colour 0, so
        // for colour 0 every empty tube qualifies.
        SolverState::TubeMask targets = m_Tubes.RoomyWithTop(c) & others;
        const SolverState::TubeMask empty = m_Tubes.EmptyTubes();
        if (c == 0) {
            targets |= empty;
        } else if (!sameColorA) {
            targets |= empty & (~empty + 1);  // the lowest empty tube
        }
        for (; targets; targets &= targets - 1) {
            const int b = std::countr_zero(targets);
            MoveBall(a, b, c, std::min(m_Tubes.SlotRemain(b), n));
        }
    }
    if (m_DictInfo.Size() == seenBefore && m_ResultCount.load(std::memory_order_relaxed) == resultsBefore) {
        ++m_DeadEnds;
    }
}

void AutoSolve::MoveBall(int from, int to, int color, int k) {
    m_Tubes.Move(from, to, color, k);
    m_CurSolve.emplace_back(from, to, false, k);
    CheckTrySolveRecursive();
    m_Tubes.Move(to, from, color, k);
    m_CurSolve.pop_back();
}

void AutoSolve::MoveMakeEmptyTube(int from) {
    const int c = m_Tubes.GetTopColor(from);
    // The first other non-empty tube with room that shows this colour.
    const SolverState::TubeMask candidates = m_Tubes.RoomyWithTop(c) & ~(SolverState::TubeMask{1} << from);
    const int receiver = candidates ? std::countr_zero(candidates) : -1;
    const int k = receiver >= 0 ? std::min(m_Tubes.SlotRemain(receiver), m_Tubes.CountTopBall(from)) : 0;
    if (receiver >= 0) {
        m_Tubes.Move(from, receiver, c, k);
        m_CurSolve.emplace_back(from, receiver, false, k);
    }
    if (m_Tubes.IsEmpty(from)) {
        CheckTrySolveRecursive();
    } else if (receiver >= 0) {
        MoveMakeEmptyTube(from);
    }
    if (receiver >= 0) {
        m_Tubes.Move(receiver, from, c, k);
        m_CurSolve.pop_back();
    }
}

void AutoSolve::CheckTrySolveRecursive() {
    const bool tooLong = static_cast<int>(m_CurSolve.size()) >= m_BestSolveSteps.load(std::memory_order_relaxed);
    if (tooLong) {
        return;
    }
    if (m_Tubes.AllSolved()) {
        {
            std::lock_guard lock(m_BestMutex);
            m_BestSolve = m_CurSolve;
        }
        m_BestSolveSteps.store(static_cast<int>(m_CurSolve.size()), std::memory_order_release);
        m_ResultCount.fetch_add(1, std::memory_order_release);
        return;
    }
    TrySolve();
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

void AutoSolve::FindLevelsCannotSolve(int level, int maxLevel) {
    if (level > maxLevel) {
        m_IsFindLevelsCannotSolve = false;
        return;
    }
    m_CurrentLevel = level;
    SolveLevel(LevelGenerator::SimpleGenerateValidLevel(level, GetNumLiquid(level), kFixedCurveCapacity));
}

void AutoSolve::AfterSweepSolve(bool found) {
    if (!found) {
        m_CountCannotSolve.fetch_add(1, std::memory_order_acq_rel);
        Log::Error("Level " + std::to_string(m_CurrentLevel + 1) + " Cannot Solve");
    }
    const int next = m_CurrentLevel + 1;
    Post([this, next] {
        // Labels belong to the main thread, so the worker only posts them.
        if (m_CheatCodeParam) {
            m_CheatCodeParam->SetLabel("FindCannotSolve: " + std::to_string(CountCannotSolve()) +
                                       " | CurrentLevel: " + std::to_string(next));
        }
        if (m_IsFindLevelsCannotSolve && next <= m_MaxLevel) {
            FindLevelsCannotSolve(next, m_MaxLevel);
        } else {
            m_IsFindLevelsCannotSolve = false;
        }
    });
}

}  // namespace puzzle::Solve
