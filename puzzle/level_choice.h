#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/level_design.h"

namespace puzzle {

// The game switches that decide how a level is chosen and varied.
struct LevelSwitches {
    bool isHaveTutorial = false;
    bool isDifficultyZeph = false;  // use the difficulty tables
    int difficultyVersion = 0;
    bool isNewLevelGenerator = false;
    bool isHavePseudoRandomTube = false;
    bool isHavePseudoRandomColor = false;
};

// Makes a solver-made level: (levelSeed, colours, capacity) -> level.
using SolverLevelMaker = std::function<LevelData(int levelSeed, int numberTypeLiquid, int liquidPerTube)>;

// Everything the level choice reads.
struct LevelChoiceInput {
    int levelIndex = 0;  // 0-based; the level number is levelIndex + 1
    LevelSwitches switches;
    const LevelList* tutorials = nullptr;
    const std::vector<LevelDesignConfig>* levelDesigns = nullptr;
    // The record's saved hint position and the level number it belongs to.
    int lastLevelHint = 0;
    std::optional<LevelData> lastLevelHintData;
    // Where solver-made levels come from (the play field's solver); without
    // one a fresh solver makes them.
    SolverLevelMaker makeSolverLevel;
};

enum class LevelSource { Tutorial, TutorialReplay, Table, TableSolverMade, FixedCurve, SavedHint };

struct LevelChoice {
    LevelData level;
    int capacity = 4;
    bool showTutorial = false;
    LevelSource source = LevelSource::FixedCurve;
};

// A level that cannot be chosen: a configuration without a row or table for it.
class LevelChoiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The level shown for a level index, before any restart variation.
LevelChoice ChooseLevel(const LevelChoiceInput& input);

// The fixed curve's level at `levelIndex` (capacity kFixedCurveCapacity),
// with the listed deals that have no solution re-dealt.
LevelData FixedCurveLevel(int levelIndex);

// What the level choice asks the level maker for when the level is
// solver-made: the same request always makes the same level.
struct SolverLevelRequest {
    int levelSeed = 0;
    int colors = 0;
    int capacity = 0;

    bool operator==(const SolverLevelRequest&) const = default;
};

// The level maker's request of ChooseLevel(input), without making the
// level; none when the level is not solver-made (or cannot be chosen).
// Lets a caller make the level ahead, off the thread that will choose it.
std::optional<SolverLevelRequest> SolverLevelRequestFor(const LevelChoiceInput& input);

// The restart variation: reorders tubes and renames colours by the restart
// counter, in place. Does nothing on the first three levels or at counter 0.
void PseudoRandomLevel(LevelData& level, int levelIndex, int resetLevelTimes, const LevelSwitches& switches);

}  // namespace puzzle
