#include "puzzle/solver/solver_state.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace puzzle::Solve {

namespace {

// Checked before anything is allocated: a size from a file must never reach
// the allocator unbounded.
int CheckedCount(int tubeCount, int tubeSize) {
    if (tubeCount < 0 || tubeCount > SolverState::kMaxTubes) {
        throw std::invalid_argument("the solver takes 0 to " + std::to_string(SolverState::kMaxTubes) + " tubes, got " +
                                    std::to_string(tubeCount));
    }
    if (tubeSize < 0 || tubeSize > SolverState::kMaxTubeSize) {
        throw std::invalid_argument("the solver takes tubes of 0 to " + std::to_string(SolverState::kMaxTubeSize) +
                                    " layers, got " + std::to_string(tubeSize));
    }
    return tubeCount;
}

}  // namespace

SolverState::SolverState(int tubeCount, int tubeSize)
    : m_TubeCount(CheckedCount(tubeCount, tubeSize)),
      m_Size(tubeSize),
      m_Slots(static_cast<std::size_t>(tubeCount) * static_cast<std::size_t>(tubeSize), 0),
      m_Tubes(static_cast<std::size_t>(tubeCount)) {
    for (int t = 0; t < tubeCount; ++t) {
        Index(t);
    }
}

namespace {

std::uint8_t ColorSlot(int color) {
    if (color < 0 || color > SolverState::kMaxColor) {
        throw std::invalid_argument("colour id " + std::to_string(color) + " is outside 0.." +
                                    std::to_string(SolverState::kMaxColor));
    }
    return static_cast<std::uint8_t>(color + 1);
}

}  // namespace

SolverState SolverState::FromLevel(const LevelData& level, int tubeSize) {
    const int tubeCount = std::max(level.numberTube, static_cast<int>(level.tubes.size()));
    SolverState state(tubeCount, tubeSize);
    for (std::size_t t = 0; t < level.tubes.size(); ++t) {
        const auto& liquids = level.tubes[t].liquids;
        if (static_cast<int>(liquids.size()) > tubeSize) {
            throw std::invalid_argument("tube " + std::to_string(t) + " holds " + std::to_string(liquids.size()) +
                                        " layers, more than the tube size " + std::to_string(tubeSize));
        }
        const int ti = static_cast<int>(t);
        state.Unindex(ti);
        // liquids are top first, slots bottom first.
        for (auto it = liquids.rbegin(); it != liquids.rend(); ++it) {
            state.Slot(ti, state.m_Tubes[t].count++) = ColorSlot(*it);
        }
        state.Refresh(ti);
        state.Index(ti);
    }
    return state;
}

SolverState SolverState::FromTubes(const std::vector<Tube>& tubes) {
    int size = 0;
    for (const Tube& tube : tubes) {
        size = std::max({size, tube.size, tube.Count()});
    }
    SolverState state(static_cast<int>(tubes.size()), size);
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        state.Unindex(static_cast<int>(t));
        for (int color : tubes[t].balls) {
            state.Slot(static_cast<int>(t), state.m_Tubes[t].count++) = ColorSlot(color);
        }
        state.Refresh(static_cast<int>(t));
        state.Index(static_cast<int>(t));
    }
    return state;
}

std::vector<Tube> SolverState::ToTubes() const {
    std::vector<Tube> tubes;
    for (int t = 0; t < m_TubeCount; ++t) {
        Tube& tube = tubes.emplace_back(t, m_Size);
        for (int i = 0; i < Count(t); ++i) {
            tube.balls.push_back(Layer(t, i));
        }
    }
    return tubes;
}

LevelData SolverState::ToLevel() const {
    LevelData level;
    level.numberTube = m_TubeCount;
    for (int t = 0; t < m_TubeCount; ++t) {
        TubeData& tube = level.tubes.emplace_back();
        for (int i = Count(t) - 1; i >= 0; --i) {
            tube.liquids.push_back(Layer(t, i));
        }
    }
    return level;
}

void SolverState::UpdateSolved(Summary& tube) {
    const bool solved = tube.count == 0 || (tube.count == m_Size && tube.topRun == tube.count);
    m_Unsolved += (tube.solved ? 1 : 0) - (solved ? 1 : 0);
    tube.solved = solved;
}

void SolverState::Unindex(int t) {
    const Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
    const TubeMask clear = ~(TubeMask{1} << t);
    m_TopNonEmpty[static_cast<std::size_t>(tube.top)] &= clear;
    m_Empty &= clear;
    m_Roomy &= clear;
    m_Pure &= clear;
}

void SolverState::Index(int t) {
    const Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
    const auto is = [t](bool condition) { return TubeMask{condition} << t; };
    const bool filled = tube.count > 0;
    m_TopNonEmpty[static_cast<std::size_t>(tube.top)] |= is(filled);
    m_Empty |= is(!filled);
    m_Roomy |= is(filled && tube.count < m_Size);
    m_Pure |= is(filled && tube.topRun == tube.count);
}

void SolverState::Refresh(int t) {
    Summary& tube = m_Tubes[static_cast<std::size_t>(t)];
    tube.topRun = 0;
    tube.top = 0;
    if (tube.count > 0) {
        const std::uint8_t top = Slot(t, tube.count - 1);
        tube.top = top - 1;
        tube.topRun = 1;
        while (tube.topRun < tube.count && Slot(t, tube.count - 1 - tube.topRun) == top) {
            ++tube.topRun;
        }
    }
    UpdateSolved(tube);
}

bool SolverState::IsShuffle(int t) const {
    const int count = Count(t);
    if (count == 0) {
        return true;
    }
    if (count != m_Size) {
        return false;
    }
    const std::uint8_t bottom = Slot(t, 0);
    int sharing = 0;
    for (int i = 0; i < count; ++i) {
        sharing += Slot(t, i) == bottom ? 1 : 0;
    }
    return sharing < m_Size - 1;
}

bool SolverState::AllShuffled() const {
    // A partly filled tube is never shuffled, which settles most positions
    // without looking at layers.
    if (m_Roomy != 0) {
        return false;
    }
    for (int t = 0; t < m_TubeCount; ++t) {
        if (!IsShuffle(t)) {
            return false;
        }
    }
    return true;
}

void SolverState::Move(int from, int to, int color, int k) {
    const auto slot = static_cast<std::uint8_t>(color + 1);
    Summary& source = m_Tubes[static_cast<std::size_t>(from)];
    Summary& target = m_Tubes[static_cast<std::size_t>(to)];
    Unindex(from);
    Unindex(to);
    for (int i = 0; i < k; ++i) {
        Slot(to, target.count++) = slot;
        Slot(from, --source.count) = 0;
    }
    // The receiver's run grows or restarts; the source's shrinks, and only
    // when the whole run left is its new top looked up.
    target.topRun = target.count > k && target.top == color ? target.topRun + k : k;
    target.top = color;
    UpdateSolved(target);
    if (source.topRun > k) {
        source.topRun -= k;
        UpdateSolved(source);
    } else {
        Refresh(from);
    }
    Index(from);
    Index(to);
}

void SolverState::SwapTubes(int a, int b) {
    Unindex(a);
    Unindex(b);
    for (int i = 0; i < m_Size; ++i) {
        std::swap(Slot(a, i), Slot(b, i));
    }
    std::swap(m_Tubes[static_cast<std::size_t>(a)], m_Tubes[static_cast<std::size_t>(b)]);
    Index(a);
    Index(b);
}

}  // namespace puzzle::Solve
