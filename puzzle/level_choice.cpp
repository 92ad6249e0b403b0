/*
 * Decides which level a level index shows and how a restart varies it. A tutorial wins when
 * tutorials are switched on; otherwise the level comes from the difficulty tables or the fixed
 * curve, and a saved hint position may then replace its tubes. Table levels are either dealt from
 * a seed or made by the solver, a decision kept in one function so that the level choice and the
 * request made ahead of it agree. Seeds come from the 0-based index, while table rows and the
 * special lists go by level number, index + 1.
 */
#include "puzzle/level_choice.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "puzzle/level_generator.h"
#include "puzzle/log.h"
#include "puzzle/random_utils.h"

namespace puzzle {

namespace {

// Has to match the tutorial capacity the configuration loader enforces, since tutorial levels
// carry no capacity of their own.
constexpr int kTutorialCapacity = 4;
constexpr int kSolverTablesVersion = 7;

// A null list counts as no tutorials, which makes IsTutorialIndex false and keeps TutorialLevel
// from dereferencing it.
int TutorialCount(const LevelChoiceInput& input) {
    return input.tutorials ? static_cast<int>(input.tutorials->data.size()) : 0;
}

// Call only after IsTutorialIndex has returned true: the index is used unchecked.
LevelChoice TutorialLevel(const LevelChoiceInput& input, bool showTutorial) {
    return {input.tutorials->data[static_cast<std::size_t>(input.levelIndex)], kTutorialCapacity, showTutorial,
            showTutorial ? LevelSource::Tutorial : LevelSource::TutorialReplay};
}

// Passes the same three values that SolverLevelRequest holds, so a level made ahead from a request
// matches the one asked for here.
LevelData MakeSolverLevel(const LevelChoiceInput& input, int colors, int capacity) {
    if (input.makeSolverLevel) {
        return input.makeSolverLevel(input.levelIndex, colors, capacity);
    }
    return LevelGenerator::GenerateValidLevel(input.levelIndex, colors, capacity);
}

// What a difficulty table's row deals for the level.
struct TablePick {
    int colors = 0;
    int capacity = 0;
    bool solverMade = false;
};

// Finds the table by difficulty version and the row by level number, then settles colours,
// capacity and whether the solver makes the level. It makes no level itself, so
// SolverLevelRequestFor can call it cheaply. Throws LevelChoiceError when there is no table or
// row.
TablePick PickFromTable(const LevelChoiceInput& input) {
    const int levelNumber = input.levelIndex + 1;
    const LevelDesignConfig* table = input.levelDesigns
                                         ? SelectLevelDesign(*input.levelDesigns, input.switches.difficultyVersion)
                                         : nullptr;
    if (!table) {
        throw LevelChoiceError(FormatMessage("no difficulty table for difficulty version {0}",
                                             {std::to_string(input.switches.difficultyVersion)}));
    }
    const LevelConfig* row = table->RowFor(levelNumber);
    if (!row) {
        throw LevelChoiceError(
            FormatMessage("the difficulty table has no row for level number {0}", {std::to_string(levelNumber)}));
    }
    TablePick pick;
    pick.colors = row->GetNumberLiquidType(levelNumber);
    pick.capacity = row->GetNumberLiquidPerTube(levelNumber);
    // With the new generator, a nonzero capacity divisor marks every level of the row as
    // solver-made, not just the multiples that take newNumber. The version 7 list is consulted
    // only when this test fails.
    if (input.switches.isNewLevelGenerator && row->liquidPerTubeInfo.levelDivideConst != 0) {
        pick.solverMade = true;
    } else if (input.switches.difficultyVersion == kSolverTablesVersion) {
        const std::vector<int>& listed = ListLevelInvalid5Tube();
        pick.solverMade = std::find(listed.begin(), listed.end(), levelNumber) != listed.end();
    }
    // Dealt levels the solver cannot solve are made by it instead.
    pick.solverMade = pick.solverMade || table->IsSolverMade(levelNumber);
    return pick;
}

LevelChoice TableLevel(const LevelChoiceInput& input) {
    const TablePick pick = PickFromTable(input);
    if (pick.solverMade) {
        return {MakeSolverLevel(input, pick.colors, pick.capacity), pick.capacity, false, LevelSource::TableSolverMade};
    }
    return {LevelGenerator::SimpleGenerateValidLevel(input.levelIndex, pick.colors, pick.capacity), pick.capacity,
            false, LevelSource::Table};
}

bool IsTutorialIndex(const LevelChoiceInput& input) {
    return input.levelIndex >= 0 && input.levelIndex < TutorialCount(input);
}

}  // namespace

// The fixed curve deals every level from its index, but for the few listed
// deals without a solution, which take the next seed of the dealer's retries.
LevelData FixedCurveLevel(int levelIndex) {
    // The list holds level numbers, hence the + 1. Number 90207 has index 90206 and is dealt from
    // 90206 - kRetrySeedStep, but its colour count still comes from the index.
    const std::vector<int>& redealt = ListFixedCurveRedealt();
    const bool listed = std::find(redealt.begin(), redealt.end(), levelIndex + 1) != redealt.end();
    const int seed = listed ? levelIndex - LevelGenerator::kRetrySeedStep : levelIndex;
    return LevelGenerator::SimpleGenerateValidLevel(seed, GetNumLiquid(levelIndex), kFixedCurveCapacity);
}

// A shown tutorial returns at once, so a saved hint never replaces it. With the tables on but
// tutorials off, the same tutorial level is used as a replay; the fixed curve ignores tutorials.
LevelChoice ChooseLevel(const LevelChoiceInput& input) {
    const bool isTutorialLevel = IsTutorialIndex(input);
    if (input.switches.isHaveTutorial && isTutorialLevel) {
        return TutorialLevel(input, true);
    }

    LevelChoice choice;
    if (input.switches.isDifficultyZeph) {
        choice = isTutorialLevel ? TutorialLevel(input, false) : TableLevel(input);
    } else {
        choice = {FixedCurveLevel(input.levelIndex), kFixedCurveCapacity, false, LevelSource::FixedCurve};
    }

    // Runs last because just the level and source are replaced: the capacity must come from the
    // level chosen above. A lastLevelHint of 12 applies to index 11.
    if (input.lastLevelHintData && input.lastLevelHint == input.levelIndex + 1) {
        choice.level = *input.lastLevelHintData;
        choice.source = LevelSource::SavedHint;
    }
    return choice;
}

// Must follow the same branches as ChooseLevel. A saved hint is not considered, since ChooseLevel
// makes the table level even when the hint then replaces it.
std::optional<SolverLevelRequest> SolverLevelRequestFor(const LevelChoiceInput& input) {
    // As ChooseLevel decides: tutorial levels and the fixed curve are dealt.
    if (!input.switches.isDifficultyZeph || IsTutorialIndex(input)) {
        return std::nullopt;
    }
    try {
        const TablePick pick = PickFromTable(input);
        if (pick.solverMade) {
            return SolverLevelRequest{input.levelIndex, pick.colors, pick.capacity};
        }
    } catch (const LevelChoiceError&) {
        // ChooseLevel reports it when the level is chosen.
    }
    return std::nullopt;
}

void PseudoRandomLevel(LevelData& level, int levelIndex, int resetLevelTimes, const LevelSwitches& switches) {
    if (levelIndex <= 2 || resetLevelTimes == 0) {
        return;
    }
    if (switches.isHavePseudoRandomTube) {
        // The restart counter is the seed, so the same counter gives the same variation again.
        ListUtils::ShuffleWithSeed(level.tubes, resetLevelTimes);
        // Moves empty tubes behind the filled ones, where the unlisted empty tubes also stand, and
        // keeps the shuffled order of the rest.
        std::stable_partition(level.tubes.begin(), level.tubes.end(),
                              [](const TubeData& tube) { return !tube.liquids.empty(); });
    }
    if (switches.isHavePseudoRandomColor) {
        // A shuffled list of 0 to numberTube - 1 maps different colours to different ids, so none
        // merge. With 3 colours and 5 tubes the new ids can be any three of 0 to 4.
        std::vector<int> rename(static_cast<std::size_t>(std::max(level.numberTube, 0)));
        std::iota(rename.begin(), rename.end(), 0);
        ListUtils::ShuffleWithSeed(rename, resetLevelTimes);
        for (TubeData& tube : level.tubes) {
            for (int& color : tube.liquids) {
                // Ids outside the renaming list (more colours than tubes
                // cannot be dealt, but a hand-made level may hold them) stay.
                if (color >= 0 && color < static_cast<int>(rename.size())) {
                    color = rename[static_cast<std::size_t>(color)];
                }
            }
        }
    }
}

}  // namespace puzzle
