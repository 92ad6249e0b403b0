#pragma once

#include <vector>

namespace puzzle {

// A value with a periodic exception: every level number that is a multiple of
// levelDivideConst takes newNumber instead of baseNumber.
struct LevelConfigInfo {
    int baseNumber = 0;
    int levelDivideConst = 0;  // 0 or less: no exception
    int newNumber = 0;
};

// One row of a difficulty table, applying from levelStart on.
struct LevelConfig {
    int levelStart = 1;
    LevelConfigInfo ballTypeInfo;       // number of colours
    LevelConfigInfo liquidPerTubeInfo;  // tube capacity

    static int GetNumberInfo(const LevelConfigInfo& info, int levelName);
    int GetNumberLiquidType(int levelName) const { return GetNumberInfo(ballTypeInfo, levelName); }
    int GetNumberLiquidPerTube(int levelName) const { return GetNumberInfo(liquidPerTubeInfo, levelName); }
};

// One difficulty table; rows in ascending order of levelStart.
struct LevelDesignConfig {
    std::vector<LevelConfig> listLevelConfig;
    // Level numbers whose dealt level the solver cannot solve: they take a
    // solver-made level instead. Found by sweeping the table; sorted.
    std::vector<int> listLevelSolverMade;

    bool IsSolverMade(int levelNumber) const;

    // The last row whose levelStart is at or below the level number, or null.
    const LevelConfig* RowFor(int levelNumber) const;
};

// The table a difficulty version selects: entry clamp(version - 1, 0, count - 1),
// or entry 2 when that one is missing. Null when neither exists.
const LevelDesignConfig* SelectLevelDesign(const std::vector<LevelDesignConfig>& tables, int difficultyVersion);

// The older fixed curve by level index: 3 colours up to index 4, 5 up to 49,
// then 7; its capacity is always 4.
int GetNumLiquid(int levelIndex);
inline constexpr int kFixedCurveCapacity = 4;

// Level numbers of the fixed curve whose deal has no solution: they are dealt
// from the seed one retry step below (seed - 9999) instead.
const std::vector<int>& ListFixedCurveRedealt();

// Level numbers that take a solver-made level under difficulty version 7.
const std::vector<int>& ListLevelInvalid5Tube();

}  // namespace puzzle
