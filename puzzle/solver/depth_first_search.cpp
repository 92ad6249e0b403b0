#include "puzzle/solver/depth_first_search.h"

#include <algorithm>
#include <bit>

namespace puzzle::Solve {

namespace {

// The wall clock is read on every this many stop tests: reading it per
// source tube would cost more than the search step itself.
constexpr int kClockCheckInterval = 256;
constexpr int kTryCountPublishInterval = 4096;

SolverState::TubeMask Bit(int tube) { return SolverState::TubeMask{1} << tube; }

}  // namespace

void DepthFirstSearch::Start(const SolverState& root, const Limits& limits, ResultSink onResult) {
    m_State = root;
    m_Limits = limits;
    m_OnResult = std::move(onResult);
    m_Visited.Reset(m_State.KeySize());
    m_Visited.Insert(m_State.KeyData());
    m_Frames.clear();
    m_Path.clear();
    m_TryCount = 0;
    m_ResultCount = 0;
    m_DeadEnds = 0;
    m_BestSteps = INT_MAX;
    m_StopChecks = 0;
    m_Stopping = false;
    m_TimeStart = Clock::now();
    PushFrame();
}

bool DepthFirstSearch::Run(int sliceTries) {
    const int sliceEnd = m_TryCount > INT_MAX - sliceTries ? INT_MAX : m_TryCount + sliceTries;
    while (!m_Frames.empty()) {
        Frame& frame = m_Frames.back();
        if (frame.targets != 0) {
            const int target = std::countr_zero(frame.targets);
            frame.targets &= frame.targets - 1;
            if (frame.pass == Pass::Pure) {
                // A one-colour source goes only onto a run at least as long.
                if (frame.sameColor && m_State.CountTopBall(target) < frame.run) {
                    continue;
                }
                frame.poured = true;
            }
            Pour(frame, target);
            continue;
        }
        if (frame.pass == Pass::Pure && !frame.poured) {
            if (frame.sameColor) {
                int room = 0;
                const SolverState::TubeMask same = m_State.NonEmptyWithTop(frame.color) & ~Bit(frame.source);
                for (SolverState::TubeMask rest = same; rest; rest &= rest - 1) {
                    room += m_State.SlotRemain(std::countr_zero(rest));
                }
                if (room >= m_State.Count(frame.source)) {
                    frame.pass = Pass::Done;
                    EmptyInto(frame);
                    continue;
                }
            }
            // Every tube with room whose top shows this colour, and the
            // first empty tube for a mixed source. An empty tube shows
            // colour 0, so for colour 0 every empty tube qualifies.
            SolverState::TubeMask targets = m_State.RoomyWithTop(frame.color) & ~Bit(frame.source);
            const SolverState::TubeMask empty = m_State.EmptyTubes();
            if (frame.color == 0) {
                targets |= empty;
            } else if (!frame.sameColor) {
                targets |= empty & (~empty + 1);  // the lowest empty tube
            }
            frame.pass = Pass::Any;
            frame.targets = targets;
            continue;
        }
        // This source is done. A pause here resumes with the next one.
        if (m_TryCount >= sliceEnd) {
            return false;
        }
        if (!NextSource(frame)) {
            Leave(frame.source >= m_State.TubeCount());
        }
    }
    return true;
}

bool DepthFirstSearch::NextSource(Frame& frame) {
    const int tubeCount = m_State.TubeCount();
    const int size = m_State.Size();
    while (++frame.source < tubeCount) {
        if (IsNeedStop()) {
            return false;
        }
        if (++m_TryCount % kTryCountPublishInterval == 0 && m_Limits.publishedTries) {
            m_Limits.publishedTries->store(m_TryCount, std::memory_order_relaxed);
        }
        const int a = frame.source;
        const int count = m_State.Count(a);
        if (count == 0) {
            continue;
        }
        const bool sameColor = m_State.IsSameColor(a);
        if ((count >= size - 1 && sameColor) || m_State.IsSolve(a)) {
            continue;
        }
        frame.color = m_State.GetTopColor(a);
        frame.run = m_State.CountTopBall(a);
        frame.sameColor = sameColor;
        frame.poured = false;
        frame.pass = Pass::Pure;
        frame.targets = m_State.RoomyPure(frame.color) & ~Bit(a);
        return true;
    }
    return false;
}

void DepthFirstSearch::Pour(Frame& frame, int target) {
    const int k = std::min(m_State.SlotRemain(target), frame.run);
    m_State.Move(frame.source, target, frame.color, k);
    m_Path.emplace_back(frame.source, target, false, k);
    frame.pending = 1;
    Enter();
}

void DepthFirstSearch::EmptyInto(Frame& frame) {
    // Into the first other tube with room that shows the colour, again and
    // again until the source is empty or nothing takes more.
    const int from = frame.source;
    int moves = 0;
    while (true) {
        const int c = m_State.GetTopColor(from);
        const SolverState::TubeMask receivers = m_State.RoomyWithTop(c) & ~Bit(from);
        if (receivers == 0) {
            break;
        }
        const int receiver = std::countr_zero(receivers);
        const int k = std::min(m_State.SlotRemain(receiver), m_State.CountTopBall(from));
        m_State.Move(from, receiver, c, k);
        m_Path.emplace_back(from, receiver, false, k);
        ++moves;
        if (m_State.IsEmpty(from)) {
            break;
        }
    }
    frame.pending = moves;
    if (m_State.IsEmpty(from)) {
        Enter();
    } else {
        Undo(moves);
    }
}

void DepthFirstSearch::Enter() {
    const int pending = m_Frames.back().pending;
    if (static_cast<int>(m_Path.size()) >= m_BestSteps) {
        Undo(pending);
        return;
    }
    if (m_State.AllSolved()) {
        m_BestSteps = static_cast<int>(m_Path.size());
        ++m_ResultCount;
        if (m_OnResult) {
            m_OnResult(m_Path);
        }
        Undo(pending);
        return;
    }
    // Once stopping, a new position would end at its first source anyway.
    if (m_Stopping || !m_Visited.Insert(m_State.KeyData())) {
        Undo(pending);
        return;
    }
    PushFrame();
}

void DepthFirstSearch::PushFrame() {
    Frame& frame = m_Frames.emplace_back();
    frame.seenBefore = static_cast<std::uint32_t>(m_Visited.Size());
    frame.resultsBefore = m_ResultCount;
}

void DepthFirstSearch::Leave(bool finished) {
    const Frame& frame = m_Frames.back();
    if (finished && m_Visited.Size() == frame.seenBefore && m_ResultCount == frame.resultsBefore) {
        ++m_DeadEnds;
    }
    m_Frames.pop_back();
    if (!m_Frames.empty()) {
        Undo(m_Frames.back().pending);
    }
}

void DepthFirstSearch::Undo(int moves) {
    for (int i = 0; i < moves; ++i) {
        const Move& move = m_Path.back();
        m_State.Move(move.y, move.x, m_State.GetTopColor(move.y), move.countBallMove);
        m_Path.pop_back();
    }
}

bool DepthFirstSearch::IsNeedStop() {
    if (m_Stopping) {
        return true;
    }
    const bool asked = m_Limits.stopRequested && m_Limits.stopRequested->load(std::memory_order_relaxed);
    if ((m_Limits.stopOnFirstResult && m_ResultCount > 0) || m_TryCount > m_Limits.maxTries || asked) {
        m_Stopping = true;
    } else if (++m_StopChecks >= kClockCheckInterval) {
        m_StopChecks = 0;
        const double elapsed = std::chrono::duration<double>(Clock::now() - m_TimeStart).count();
        m_Stopping = elapsed > m_Limits.maxSeconds;
    }
    return m_Stopping;
}

}  // namespace puzzle::Solve
