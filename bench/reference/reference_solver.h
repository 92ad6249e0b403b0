#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/solve_tube.h"

namespace fizzwell::reference {

// The search and the level maker written the plain way, tube records and
// string keys in standard containers, step by step as the algorithm reads.
// Only the benchmarks and the tests use it: it is the yardstick the fast
// solver must match node for node and beat on speed.
struct ReferenceResult {
    std::vector<puzzle::Solve::Move> bestSolve;
    int tryCount = 0;
    int resultCount = 0;
};

// The visited positions are string keys in a std::map (ReferenceSolver) or
// in a hash map (HashedReferenceSolver, the plain port as it would first be
// written): the same search, two yardsticks for the benchmarks.
template <class Dict>
class BasicReferenceSolver {
public:
    bool isStopOnFirstResult = false;
    int solveMaxTryCount = 10000000;

    ReferenceResult Solve(const puzzle::LevelData& level, int tubeSize);

private:
    void TrySolve();
    void MoveBall(int from, int to, int color, int k);
    void MoveMakeEmptyTube(int from);
    void CheckTrySolveRecursive();
    bool IsNeedStop() const;

    std::vector<puzzle::Solve::Tube> m_Tubes;
    std::vector<puzzle::Solve::Move> m_CurSolve;
    std::vector<puzzle::Solve::Move> m_BestSolve;
    int m_BestSolveSteps = 0;
    int m_TryCount = 0;
    int m_ResultCount = 0;
    Dict m_DictInfo;
};

using ReferenceSolver = BasicReferenceSolver<std::map<std::string, int>>;
using HashedReferenceSolver = BasicReferenceSolver<std::unordered_map<std::string, int>>;

class ReferenceMaker {
public:
    int solveMaxTryCount = 10000000;

    puzzle::LevelData MakeLevelData(int tubeSize, int colorNumber, int tubeNumber, int randomSeed);
    int TryCount() const { return m_TryCount; }

private:
    bool TryMakeLevel(std::vector<puzzle::Solve::Tube>& tubes, std::set<std::string>& infoSet, int move, int seed);

    int m_TryCount = 0;
    std::map<int, std::vector<int>> m_DictListIndex;
};

}  // namespace fizzwell::reference
