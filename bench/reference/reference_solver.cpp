/*
 * Solves levels by depth-first search, and makes levels by playing pours backwards from a sorted
 * position. The solver works on one shared set of tubes: a pour is made, the new position is
 * checked and searched further, then the pour is taken back, so each step must leave the tubes and
 * the current move list as it found them. Visited positions, the try count and the best solution
 * are reset by a new solve. The maker backtracks too, but keeps its moves once it succeeds.
 */
#include "bench/reference/reference_solver.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "puzzle/random_utils.h"

namespace fizzwell::reference {

using puzzle::Solve::Move;
using puzzle::Solve::Tube;

template <class Dict>
ReferenceResult BasicReferenceSolver<Dict>::Solve(const puzzle::LevelData& level, int tubeSize) {
    const int count = std::max(level.numberTube, static_cast<int>(level.tubes.size()));
    m_Tubes.clear();
    for (int i = 0; i < count; ++i) {
        Tube& tube = m_Tubes.emplace_back(i, tubeSize);
        if (i < static_cast<int>(level.tubes.size())) {
            const auto& liquids = level.tubes[static_cast<std::size_t>(i)].liquids;
            // Liquids are listed from the top down, so the last goes in first.
            for (auto it = liquids.rbegin(); it != liquids.rend(); ++it) {
                tube.AddBallAtTop(*it);
            }
        }
    }
    m_DictInfo.clear();
    m_CurSolve.clear();
    m_BestSolve.clear();
    m_ResultCount = 0;
    m_BestSolveSteps = std::numeric_limits<int>::max();
    m_TryCount = 0;
    TrySolve();
    return {m_BestSolve, m_TryCount, m_ResultCount};
}

template <class Dict>
bool BasicReferenceSolver<Dict>::IsNeedStop() const {
    // Tested before each source tube, so the pours of the current source are still played out. The
    // budget counts source tubes looked at, not moves.
    return (isStopOnFirstResult && m_ResultCount > 0) || m_TryCount > solveMaxTryCount;
}

template <class Dict>
void BasicReferenceSolver<Dict>::TrySolve() {
    const std::string key = puzzle::Solve::StateKey(m_Tubes);
    // The key alone decides: a position first met after 12 moves is not searched again when
    // reached in 8, so the best solution found need not be the shortest.
    if (m_DictInfo.count(key)) {
        return;
    }
    m_DictInfo[key] = static_cast<int>(m_CurSolve.size());
    for (std::size_t i = 0; i < m_Tubes.size(); ++i) {
        if (IsNeedStop()) {
            return;
        }
        ++m_TryCount;
        Tube& a = m_Tubes[i];
        // With size 4, a tube of 3 equal balls is no source: pours go into it, not out of it.
        if (a.IsEmpty() || (a.Count() >= a.size - 1 && a.IsSameColor()) || a.IsSolve()) {
            continue;
        }
        const int c = a.GetTopColor();
        const int n = a.CountTopBall();
        bool poured = false;
        for (std::size_t j = 0; j < m_Tubes.size(); ++j) {
            Tube& b = m_Tubes[j];
            if (j == i || !b.IsHaveSlot() || b.IsEmpty() || !b.IsSameColor(c)) {
                continue;
            }
            // Between two tubes of one colour the smaller goes into the larger: 1 ball is poured
            // onto 2, but not 2 onto 1.
            if (!a.IsSameColor() || b.CountTopBall() >= a.CountTopBall()) {
                MoveBall(static_cast<int>(i), static_cast<int>(j), c, std::min(b.SlotRemain(), n));
                poured = true;
            }
        }
        if (poured) {
            continue;
        }
        if (a.IsSameColor()) {
            int room = 0;
            for (std::size_t j = 0; j < m_Tubes.size(); ++j) {
                if (j != i && !m_Tubes[j].IsEmpty() && m_Tubes[j].GetTopColor() == c) {
                    room += m_Tubes[j].SlotRemain();
                }
            }
            // Several tubes together may take the whole source: 3 balls fit into rooms of 1 and 2.
            if (room >= a.Count()) {
                MoveMakeEmptyTube(static_cast<int>(i));
                continue;
            }
        }
        bool pouredIntoEmpty = false;
        for (std::size_t j = 0; j < m_Tubes.size(); ++j) {
            Tube& b = m_Tubes[j];
            if (j == i) {
                continue;
            }
            const bool wasEmpty = b.IsEmpty();
            // Empty tubes are alike, so just one is tried. A source of one colour is not poured
            // into an empty tube, as that would only change its place.
            if ((!pouredIntoEmpty && wasEmpty && !a.IsSameColor()) || (b.IsHaveSlot() && b.GetTopColor() == c)) {
                if (wasEmpty) {
                    pouredIntoEmpty = true;
                }
                MoveBall(static_cast<int>(i), static_cast<int>(j), c, std::min(b.SlotRemain(), n));
            }
        }
    }
}

// The k top balls must all be of this colour, as the undo puts back k balls of it.
template <class Dict>
void BasicReferenceSolver<Dict>::MoveBall(int from, int to, int color, int k) {
    Tube& a = m_Tubes[static_cast<std::size_t>(from)];
    Tube& b = m_Tubes[static_cast<std::size_t>(to)];
    for (int i = 0; i < k; ++i) {
        b.AddBallAtTop(color);
        a.RemoveBallAtTop();
    }
    m_CurSolve.emplace_back(from, to, false, k);
    CheckTrySolveRecursive();
    for (int i = 0; i < k; ++i) {
        b.RemoveBallAtTop();
        a.AddBallAtTop(color);
    }
    m_CurSolve.pop_back();
}

// Pours into the first matching tube with room, calls itself for the rest, and searches on once
// the source is empty. With 3 balls and rooms of 1 and 2 it pours 1, then 2, searches, and takes
// back 2, then 1.
template <class Dict>
void BasicReferenceSolver<Dict>::MoveMakeEmptyTube(int from) {
    Tube& a = m_Tubes[static_cast<std::size_t>(from)];
    const int c = a.GetTopColor();
    int target = -1;
    int k = 0;
    for (std::size_t j = 0; j < m_Tubes.size(); ++j) {
        const Tube& b = m_Tubes[j];
        if (static_cast<int>(j) == from || b.IsEmpty() || b.GetTopColor() != c) {
            continue;
        }
        k = std::min(b.SlotRemain(), a.CountTopBall());
        if (k > 0) {
            target = static_cast<int>(j);
            break;
        }
    }
    if (target >= 0) {
        for (int i = 0; i < k; ++i) {
            m_Tubes[static_cast<std::size_t>(target)].AddBallAtTop(c);
            a.RemoveBallAtTop();
        }
        m_CurSolve.emplace_back(from, target, false, k);
    }
    if (a.IsEmpty()) {
        CheckTrySolveRecursive();
    } else if (target >= 0) {
        MoveMakeEmptyTube(from);
    }
    if (target >= 0) {
        for (int i = 0; i < k; ++i) {
            m_Tubes[static_cast<std::size_t>(target)].RemoveBallAtTop();
            a.AddBallAtTop(c);
        }
        m_CurSolve.pop_back();
    }
}

template <class Dict>
void BasicReferenceSolver<Dict>::CheckTrySolveRecursive() {
    const bool solved = std::all_of(m_Tubes.begin(), m_Tubes.end(), [](const Tube& t) { return t.IsSolve(); });
    // An equal length is too long: with a best of 20 moves, a path of 20 is dropped, solved or
    // not, so each new result is shorter than the last.
    const bool tooLong = static_cast<int>(m_CurSolve.size()) >= m_BestSolveSteps;
    if (solved && !tooLong) {
        m_BestSolve = m_CurSolve;
        m_BestSolveSteps = static_cast<int>(m_BestSolve.size());
        ++m_ResultCount;
    }
    if (!solved && !tooLong) {
        TrySolve();
    }
}

// The template bodies are in this file, so another dictionary type needs its own line here. The
// search does not depend on key order, so both find the same solution.
template class BasicReferenceSolver<std::map<std::string, int>>;
template class BasicReferenceSolver<std::unordered_map<std::string, int>>;

puzzle::LevelData ReferenceMaker::MakeLevelData(int tubeSize, int colorNumber, int tubeNumber, int randomSeed) {
    // At least one tube has to start empty, or the first backward move would find no slot: 5
    // colours need 6 tubes.
    tubeNumber = std::max(tubeNumber, colorNumber + 1);
    std::vector<int> colors(static_cast<std::size_t>(colorNumber));
    std::iota(colors.begin(), colors.end(), 0);
    puzzle::ListUtils::ShuffleWithSeed(colors, randomSeed);
    std::vector<Tube> tubes;
    for (int i = 0; i < tubeNumber; ++i) {
        Tube& tube = tubes.emplace_back(i, tubeSize);
        for (int k = 0; i < colorNumber && k < tubeSize; ++k) {
            tube.AddBallAtTop(colors[static_cast<std::size_t>(i)]);
        }
    }
    m_TryCount = 0;
    m_DictListIndex.clear();
    std::set<std::string> infoSet;
    TryMakeLevel(tubes, infoSet, 1, randomSeed);
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        if (!tubes[i].IsEmpty()) {
            continue;
        }
        for (std::size_t j = i + 1; j < tubes.size(); ++j) {
            if (!tubes[j].IsEmpty()) {
                std::swap(tubes[i], tubes[j]);
                break;
            }
        }
    }
    puzzle::LevelData level;
    level.numberTube = tubeNumber;
    for (const Tube& tube : tubes) {
        level.tubes.push_back({std::vector<int>(tube.balls.rbegin(), tube.balls.rend())});
    }
    return level;
}

// Returns true with the moves left in the tubes, or false with its own taken back. Positions stay
// in infoSet after backtracking, so a dead end is not searched twice.
bool ReferenceMaker::TryMakeLevel(std::vector<Tube>& tubes, std::set<std::string>& infoSet, int move, int seed) {
    if (move > 100) {
        return false;
    }
    const std::string key = puzzle::Solve::StateKey(tubes);
    if (infoSet.count(key)) {
        return false;
    }
    infoSet.insert(key);
    if (m_TryCount > solveMaxTryCount) {
        return false;
    }
    ++m_TryCount;
    const int count = static_cast<int>(tubes.size());
    // Added as unsigned so that a seed near the int limit wraps round. With seed 7 and 6 tubes,
    // move 8 gives 7 + 2 = 9, so at most 6 orders are made and kept.
    const int orderKey = static_cast<int>(static_cast<unsigned>(seed) + static_cast<unsigned>(move % count));
    if (!m_DictListIndex.count(orderKey)) {
        std::vector<int> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        puzzle::ListUtils::ShuffleWithSeed(order, orderKey);
        m_DictListIndex[orderKey] = order;
    }
    const std::vector<int> order = m_DictListIndex[orderKey];
    for (int s : order) {
        Tube& source = tubes[static_cast<std::size_t>(s)];
        // A move here is a pour played backwards: under the ball taken there must be the same
        // colour or nothing, or the ball could not be poured back in play.
        if (!source.IsSameColorTop2() && !source.IsOnlyOne()) {
            continue;
        }
        const int c = source.GetTopColor();
        for (int r : order) {
            Tube& receiver = tubes[static_cast<std::size_t>(r)];
            if (r == s || !receiver.IsHaveSlot() || (receiver.IsSameColorTop2() && receiver.GetTopColor() != c)) {
                continue;
            }
            source.RemoveBallAtTop();
            receiver.AddBallAtTop(c);
            const bool allShuffled = std::all_of(tubes.begin(), tubes.end(),
                                                 [](const Tube& t) { return t.IsShuffle(); });
            const auto empty = std::count_if(tubes.begin(), tubes.end(), [](const Tube& t) { return t.IsEmpty(); });
            // Moves above 100 are refused at the top, so the second case is move 100 itself with
            // exactly two tubes empty.
            if (allShuffled || (empty == 2 && move >= 100)) {
                return true;
            }
            if (TryMakeLevel(tubes, infoSet, move + 1, seed)) {
                return true;
            }
            receiver.RemoveBallAtTop();
            source.AddBallAtTop(c);
        }
    }
    return false;
}

}  // namespace fizzwell::reference
