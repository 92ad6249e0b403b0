#include "puzzle/level_generator.h"
#include "puzzle/solver/auto_solve.h"

namespace puzzle {

LevelData LevelGenerator::GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube,
                                             Solve::AutoSolve& autoSolve) {
    return autoSolve.MakeLevelData(liquidPerTube, numberTypeLiquid, numberTypeLiquid + 2, levelSeed);
}

LevelData LevelGenerator::GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube) {
    Solve::AutoSolve autoSolve;
    return GenerateValidLevel(levelSeed, numberTypeLiquid, liquidPerTube, autoSolve);
}

}  // namespace puzzle
