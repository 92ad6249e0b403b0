#include "puzzle/level_generator.h"

#include <string>

#include "puzzle/log.h"
#include "puzzle/solver/auto_solve.h"

namespace puzzle {

LevelData LevelGenerator::GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube,
                                             Solve::AutoSolve& autoSolve) {
    // A seed the maker gives up on is retried a step down, as dealt levels
    // are; seeds wrap around like theirs.
    for (int attempt = 0; attempt < kMakeLevelAttempts; ++attempt) {
        const auto seed = static_cast<int>(static_cast<unsigned int>(levelSeed) -
                                           static_cast<unsigned int>(attempt) *
                                               static_cast<unsigned int>(kRetrySeedStep));
        LevelData level = autoSolve.MakeLevelDataWithin(liquidPerTube, numberTypeLiquid, numberTypeLiquid + 2, seed,
                                                        kMakeLevelMaxTries);
        if (autoSolve.LastMakeSucceeded()) {
            return level;
        }
        Log::Warning(FormatMessage("Level maker gave up on seed {0} after {1} tries",
                                   {std::to_string(seed), std::to_string(autoSolve.MakeTryCount())}));
    }
    // What the maker holds now is the sorted start position, a level won
    // before the first pour: deal the level instead.
    Log::Warning(
        FormatMessage("Level maker gave up on level seed {0}; dealing the level instead", {std::to_string(levelSeed)}));
    return SimpleGenerateValidLevel(levelSeed, numberTypeLiquid, liquidPerTube);
}

LevelData LevelGenerator::GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube) {
    Solve::AutoSolve autoSolve;
    return GenerateValidLevel(levelSeed, numberTypeLiquid, liquidPerTube, autoSolve);
}

}  // namespace puzzle
