#pragma once

#include "puzzle/level_data.h"

namespace puzzle {

namespace Solve {
class AutoSolve;
}

// Deals levels from their seed: the same seed gives the same start position
// on every device.
class LevelGenerator {
public:
    // Seeds tried after `seed` step down by this much.
    static constexpr int kRetrySeedStep = 9999;
    // Seeds tried in all before giving up.
    static constexpr int kMaxSeedTries = 1001;
    // The seed of the untested level dealt when every try is rejected.
    static constexpr int kFallbackSeed = 100001;

    // The first level of seeds seed, seed - 9999, ... that passes
    // TestLevelValid, with a log line per rejection.
    static LevelData SimpleGenerateValidLevel(int levelSeed, int numberTypeBall, int liquidPerTube);

    // n colours of k layers each, shuffled by seed into n tubes; two more
    // tubes are empty and not listed.
    static LevelData SimpleGenerateLevel(int levelSeed, int numberTypeBall, int liquidPerTube);

    // The solver-made level: the level maker's scramble of a sorted level of
    // numberTypeLiquid colours in numberTypeLiquid + 2 tubes, on the calling
    // thread. The play field passes its own solver so that its limits apply.
    static LevelData GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube,
                                        Solve::AutoSolve& autoSolve);
    static LevelData GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube);

    // Rejects one pattern of bottom and top layers that deals badly.
    static bool TestLevelValid(const LevelData& levelData);
};

}  // namespace puzzle
