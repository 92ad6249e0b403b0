#include "puzzle/solver/solver_state.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace puzzle::Solve {

SolverState::SolverState(int tubeCount, int tubeSize)
    : m_TubeCount(tubeCount),
      m_Size(tubeSize),
      m_Slots(static_cast<std::size_t>(tubeCount * tubeSize), 0),
      m_Counts(static_cast<std::size_t>(tubeCount), 0) {}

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
        // liquids are top first, slots bottom first.
        for (auto it = liquids.rbegin(); it != liquids.rend(); ++it) {
            state.Slot(ti, state.m_Counts[t]++) = ColorSlot(*it);
        }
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
        for (int color : tubes[t].balls) {
            state.Slot(static_cast<int>(t), state.m_Counts[t]++) = ColorSlot(color);
        }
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

int SolverState::CountTopBall(int t) const {
    const int count = Count(t);
    if (count == 0) {
        return 0;
    }
    const std::uint8_t top = Slot(t, count - 1);
    int run = 1;
    while (run < count && Slot(t, count - 1 - run) == top) {
        ++run;
    }
    return run;
}

bool SolverState::IsSameColor(int t) const { return IsEmpty(t) || IsSameColor(t, GetBotColor(t)); }

bool SolverState::IsSameColor(int t, int color) const {
    const auto wanted = static_cast<std::uint8_t>(color + 1);
    for (int i = 0; i < Count(t); ++i) {
        if (Slot(t, i) != wanted) {
            return false;
        }
    }
    return true;
}

bool SolverState::IsSameColorTop2(int t) const {
    const int count = Count(t);
    return count >= 2 && Slot(t, count - 1) == Slot(t, count - 2);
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

bool SolverState::AllSolved() const {
    for (int t = 0; t < m_TubeCount; ++t) {
        if (!IsSolve(t)) {
            return false;
        }
    }
    return true;
}

void SolverState::Move(int from, int to, int color, int k) {
    const auto slot = static_cast<std::uint8_t>(color + 1);
    int& fromCount = m_Counts[static_cast<std::size_t>(from)];
    int& toCount = m_Counts[static_cast<std::size_t>(to)];
    for (int i = 0; i < k; ++i) {
        Slot(to, toCount++) = slot;
        Slot(from, --fromCount) = 0;
    }
}

void SolverState::SwapTubes(int a, int b) {
    for (int i = 0; i < m_Size; ++i) {
        std::swap(Slot(a, i), Slot(b, i));
    }
    std::swap(m_Counts[static_cast<std::size_t>(a)], m_Counts[static_cast<std::size_t>(b)]);
}

}  // namespace puzzle::Solve
