/*
 * Answers the lookups behind the level choice: which table a version selects, which row covers a
 * level number, and which value that row gives. It also holds the fixed curve's colour counts and
 * the lists of level numbers needing special treatment. The lookups trust the order of the data
 * and do not sort it.
 */
#include "puzzle/level_design.h"

#include <algorithm>

namespace puzzle {

// With base 5, divisor 10 and new 7, level 20 gives 7 and level 21 gives 5. Testing the divisor
// first also prevents a modulo by zero.
int LevelConfig::GetNumberInfo(const LevelConfigInfo& info, int levelName) {
    if (info.levelDivideConst >= 1 && levelName % info.levelDivideConst == 0) {
        return info.newNumber;
    }
    return info.baseNumber;
}

// The result points into listLevelConfig, so it is valid only while the table lives unchanged.
const LevelConfig* LevelDesignConfig::RowFor(int levelNumber) const {
    const LevelConfig* row = nullptr;
    for (const LevelConfig& candidate : listLevelConfig) {
        if (candidate.levelStart <= levelNumber) {
            row = &candidate;
        }
    }
    return row;
}

bool LevelDesignConfig::IsSolverMade(int levelNumber) const {
    return std::binary_search(listLevelSolverMade.begin(), listLevelSolverMade.end(), levelNumber);
}

const LevelDesignConfig* SelectLevelDesign(const std::vector<LevelDesignConfig>& tables, int difficultyVersion) {
    const int count = static_cast<int>(tables.size());
    // Versions outside the range take the nearest table: with 7 tables, version 0 gives the first
    // and version 9 the seventh. The inner max keeps clamp's upper bound from falling below 0 for
    // an empty list.
    const int index = std::clamp(difficultyVersion - 1, 0, std::max(count - 1, 0));
    if (index < count) {
        return &tables[static_cast<std::size_t>(index)];
    }
    return count > 2 ? &tables[2] : nullptr;
}

int GetNumLiquid(int levelIndex) {
    if (levelIndex <= 4) {
        return 3;
    }
    return levelIndex <= 49 ? 5 : 7;
}

const std::vector<int>& ListFixedCurveRedealt() {
    // Found by sweeping the fixed curve's levels 1-100,000 with the hint's search.
    static const std::vector<int> levels = {90207};
    return levels;
}

const std::vector<int>& ListLevelInvalid5Tube() {
    static const std::vector<int> levels = {272,  328,  388,  406,  428,  452,  480,  588,  612,  730,  842,  1130,
                                            1350, 1420, 1464, 1482, 1618, 1728, 1824, 1886, 1958, 1984, 2016, 2048,
                                            2096, 2130, 2164, 2194, 2196, 2232, 2272, 2284, 2328, 2336, 2348, 2432,
                                            2810, 2820, 2862, 2888, 2930, 2950, 2980, 3004, 3020, 3046, 3054, 3118,
                                            3145, 3234, 3262, 3282, 3286, 3332, 3350, 3394, 3460, 3470, 3472, 3648,
                                            3708, 3744, 3787, 3893, 3928, 3998, 4008, 4091, 4192, 4216, 4332, 4336,
                                            4372, 4452, 4468, 4476, 4550, 4614, 4660, 4688};
    return levels;
}

}  // namespace puzzle
