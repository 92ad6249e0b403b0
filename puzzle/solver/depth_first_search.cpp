#include "puzzle/solver/depth_first_search.h"

#include <algorithm>
#include <bit>

namespace puzzle::Solve {

namespace {

// The wall clock and the stop request are read every this many tries:
// reading them per source tube would cost more than the search step itself.
constexpr int kClockCheckInterval = 256;

// More positions than the try limit allows for, in case the path is long
// when the search stops.
constexpr std::size_t kMaxPathSlack = 1024;

SolverState::TubeMask Bit(int tube) { return SolverState::TubeMask{1} << tube; }

}  // namespace

void DepthFirstSearch::Start(const SolverState& root, const Limits& limits, ResultSink onResult) {
    m_State = root;
    m_Limits = limits;
    m_OnResult = std::move(onResult);
    m_LookFirst = m_State.TubesFitWords();
    m_ChildKey.assign(static_cast<std::size_t>(m_State.PackedWords()), 0);
    // Every position seen tries each tube once, so the try limit bounds
    // the positions the search can see: all but those on the path when it
    // stops have had their tries.
    const int tubeCount = std::max(m_State.TubeCount(), 1);
    m_Visited.Reset(m_State.KeyShape(), static_cast<std::size_t>(limits.maxTries / tubeCount) + kMaxPathSlack);
    m_Visited.Insert(m_State.PackedKey(), m_State.KeyHash());
    m_Depth = 0;
    m_Path.clear();
    m_TryCount = 0;
    m_ResultCount = 0;
    m_DeadEnds = 0;
    m_BestSteps = INT_MAX;
    m_CheckAt = 0;
    m_NextClockCheck = kClockCheckInterval;
    m_Stopping = false;
    m_TimeStart = Clock::now();
    PushFrame();
}

[[gnu::always_inline]] inline bool DepthFirstSearch::NextSource(Frame& frame) {
    const int tubeCount = m_State.TubeCount();
    const int next = frame.source + 1;
    if (next >= tubeCount) {
        frame.source = tubeCount;
        return false;
    }
    // Every tube up to the next one worth trying counts a try, as if each
    // had been looked at and passed over.
    const SolverState::TubeMask ahead = frame.sources >> next;
    const int candidate = ahead != 0 ? next + std::countr_zero(ahead) : tubeCount;
    const int last = std::min(candidate, tubeCount - 1);
    if (m_TryCount + (last - next) >= m_CheckAt) {
        for (frame.source = next; frame.source <= last; ++frame.source) {
            if (IsNeedStop()) {
                return false;
            }
            ++m_TryCount;
        }
    } else {
        m_TryCount += last - next + 1;
    }
    if (candidate >= tubeCount) {
        frame.source = tubeCount;
        return false;
    }
    const int a = candidate;
    frame.source = a;
    const int color = m_State.GetTopColor(a);
    const int run = m_State.CountTopBall(a);
    const bool sameColor = m_State.IsSameColor(a);
    frame.color = color;
    frame.run = run;
    // First onto the tubes holding only this colour; a one-colour source
    // only onto a run at least as long. Where it goes onto none of them,
    // the other passes.
    SolverState::TubeMask pure = m_State.RoomyPure(color) & ~Bit(a);
    if (sameColor) {
        SolverState::TubeMask longEnough = 0;
        for (SolverState::TubeMask rest = pure; rest != 0; rest &= rest - 1) {
            const int t = std::countr_zero(rest);
            longEnough |= m_State.CountTopBall(t) >= run ? Bit(t) : 0;
        }
        pure = longEnough;
    }
    if (pure != 0) {
        frame.targets = pure;
        return true;
    }
    if (sameColor) {
        int room = 0;
        const SolverState::TubeMask same = m_State.NonEmptyWithTop(color) & ~Bit(a);
        for (SolverState::TubeMask rest = same; rest != 0; rest &= rest - 1) {
            room += m_State.SlotRemain(std::countr_zero(rest));
        }
        if (room >= m_State.Count(a)) {
            frame.targets = 0;
            EmptyInto(frame);
            return true;
        }
    }
    // Every tube with room whose top shows this colour, and the first empty
    // tube for a mixed source. An empty tube shows colour 0, so for colour 0
    // every empty tube qualifies.
    SolverState::TubeMask targets = m_State.RoomyWithTop(color) & ~Bit(a);
    const SolverState::TubeMask empty = m_State.EmptyTubes();
    if (color == 0) {
        targets |= empty;
    } else if (!sameColor) {
        targets |= empty & (~empty + 1);  // the lowest empty tube
    }
    frame.targets = targets;
    return true;
}

[[gnu::always_inline]] inline void DepthFirstSearch::Pour(Frame& frame, int target) {
    if (m_LookFirst) {
        PourLookingFirst(frame, target);
        return;
    }
    const int k = std::min(m_State.SlotRemain(target), frame.run);
    m_State.Move(frame.source, target, frame.color, k);
    m_Path.emplace_back(frame.source, target, false, k);
    frame.pending = 1;
    Enter();
}

[[gnu::always_inline]] inline void DepthFirstSearch::PourLookingFirst(Frame& frame, int target) {
    // The same tests in the same order as Enter, on the position the pour
    // would make.
    if (static_cast<int>(m_Path.size()) + 1 >= m_BestSteps) {
        return;
    }
    const int from = frame.source;
    const int k = std::min(m_State.SlotRemain(target), frame.run);
    // A pour changes two tubes, so it solves the position only where at most
    // two are unsolved; that settles most pours without a look at them.
    if (m_State.UnsolvedCount() <= 2 && IsSolvedAfter(frame, target, k)) {
        m_Path.emplace_back(from, target, false, k);
        Record();
        m_Path.pop_back();
        return;
    }
    if (m_Stopping) {
        return;
    }
    const std::uint64_t fromLayers = m_State.LayersAfterTaking(from, k);
    const std::uint64_t targetLayers = m_State.LayersAfterPouring(target, frame.color, k);
    m_State.PackedKeyWith(from, fromLayers, target, targetLayers, m_ChildKey.data());
    if (!m_Visited.Insert(m_ChildKey.data(), m_State.KeyHashWith(from, fromLayers, target, targetLayers))) {
        return;
    }
    if (IsOnlyCounted(static_cast<int>(m_Path.size()) + 1)) {
        return;
    }
    m_State.MoveKept(from, target, frame.color, k, frame.record);
    m_Path.emplace_back(from, target, false, k);
    frame.pending = 1;
    frame.recorded = true;
    PushFrame();
}

bool DepthFirstSearch::IsSolvedAfter(const Frame& frame, int target, int k) const {
    const int from = frame.source;
    const int size = m_State.Size();
    const int fromAfter = m_State.Count(from) - k;
    const int targetAfter = m_State.Count(target) + k;
    const int targetRun = !m_State.IsEmpty(target) && m_State.GetTopColor(target) == frame.color
                              ? m_State.CountTopBall(target) + k
                              : k;
    const bool fromSolved = fromAfter == 0;
    const bool targetSolved = targetAfter == size && targetRun == size;
    const int unsolved = m_State.UnsolvedCount() - (m_State.IsSolve(from) ? 0 : 1) - (m_State.IsSolve(target) ? 0 : 1) +
                         (fromSolved ? 0 : 1) + (targetSolved ? 0 : 1);
    return unsolved == 0;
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

void DepthFirstSearch::Record() {
    m_BestSteps = static_cast<int>(m_Path.size());
    ++m_ResultCount;
    if (m_OnResult) {
        m_OnResult(m_Path);
    }
    if (m_Limits.stopOnFirstResult) {
        m_CheckAt = 0;
    }
}

void DepthFirstSearch::Enter() {
    const Frame& parent = Top();
    const int pending = parent.pending;
    if (static_cast<int>(m_Path.size()) >= m_BestSteps) {
        Undo(pending);
        return;
    }
    if (m_State.AllSolved()) {
        Record();
        Undo(pending);
        return;
    }
    // Once stopping, a new position would end at its first source anyway.
    if (m_Stopping || !m_Visited.Insert(m_State.PackedKey(), m_State.KeyHash()) ||
        IsOnlyCounted(static_cast<int>(m_Path.size()))) {
        Undo(pending);
        return;
    }
    PushFrame();
}

[[gnu::always_inline]] inline bool DepthFirstSearch::IsOnlyCounted(int pathLength) {
    // Every pour from the position would be as long as the best solution:
    // each tube is tried once as a source and passed over, nothing is seen
    // or found below it, and it ends as a dead end. Where no stop check and
    // no pause falls within those tries, they are counted at once.
    const int tubeCount = m_State.TubeCount();
    if (pathLength + 1 < m_BestSteps || m_TryCount + tubeCount > m_CheckAt || m_TryCount + tubeCount >= m_SliceEnd) {
        return false;
    }
    m_TryCount += tubeCount;
    ++m_DeadEnds;
    return true;
}

[[gnu::always_inline]] inline void DepthFirstSearch::PushFrame() {
    // Sources passed over at once: empty tubes, and one-colour tubes full or
    // one layer short of it (solved, or nothing to gain by moving them).
    const SolverState::TubeMask settled = m_State.PureTubes() & m_State.NearlyFullTubes();
    const int tubeCount = m_State.TubeCount();
    const SolverState::TubeMask all = tubeCount >= 64 ? ~SolverState::TubeMask{0} : Bit(tubeCount) - 1;
    // Frames are kept for reuse and every field is set: a fresh frame per
    // position would cost a clear of the whole record.
    if (static_cast<std::size_t>(m_Depth) == m_Frames.size()) {
        m_Frames.emplace_back();
    }
    Frame& frame = m_Frames[static_cast<std::size_t>(m_Depth++)];
    m_Top = &frame;
    frame.targets = 0;
    frame.source = -1;
    frame.pending = 0;
    frame.recorded = false;
    frame.sources = all & ~m_State.EmptyTubes() & ~settled;
    frame.seenBefore = static_cast<std::uint32_t>(m_Visited.Size());
    frame.resultsBefore = m_ResultCount;
}

void DepthFirstSearch::Leave(bool finished) {
    const Frame& frame = Top();
    if (finished && m_Visited.Size() == frame.seenBefore && m_ResultCount == frame.resultsBefore) {
        ++m_DeadEnds;
    }
    --m_Depth;
    if (m_Depth > 0) {
        --m_Top;
        Frame& parent = Top();
        if (parent.recorded) {
            m_State.Restore(parent.record);
            m_Path.pop_back();
            parent.recorded = false;
        } else {
            Undo(parent.pending);
        }
    }
}

void DepthFirstSearch::Undo(int moves) {
    for (int i = 0; i < moves; ++i) {
        const Move& move = m_Path.back();
        m_State.Move(move.y, move.x, m_State.GetTopColor(move.y), move.countBallMove);
        m_Path.pop_back();
    }
}

bool DepthFirstSearch::CheckStop() {
    if (m_Stopping) {
        return true;
    }
    const bool asked = m_Limits.stopRequested && m_Limits.stopRequested->load(std::memory_order_relaxed);
    if ((m_Limits.stopOnFirstResult && m_ResultCount > 0) || m_TryCount > m_Limits.maxTries || asked) {
        m_Stopping = true;
    } else if (m_TryCount >= m_NextClockCheck) {
        m_NextClockCheck = m_TryCount + kClockCheckInterval;
        if (m_Limits.publishedTries) {
            m_Limits.publishedTries->store(m_TryCount, std::memory_order_relaxed);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - m_TimeStart).count();
        m_Stopping = elapsed > m_Limits.maxSeconds;
    }
    m_CheckAt = m_Stopping ? 0 : std::min<std::int64_t>(m_NextClockCheck, std::int64_t{m_Limits.maxTries} + 1);
    return m_Stopping;
}

// Last in the file, so that the steps above can be inlined into it.
bool DepthFirstSearch::Run(int sliceTries) {
    const int sliceEnd = m_TryCount > INT_MAX - sliceTries ? INT_MAX : m_TryCount + sliceTries;
    m_SliceEnd = sliceEnd;
    while (m_Depth > 0) {
        Frame& frame = Top();
        if (frame.targets != 0) {
            const int target = std::countr_zero(frame.targets);
            frame.targets &= frame.targets - 1;
            Pour(frame, target);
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

}  // namespace puzzle::Solve
