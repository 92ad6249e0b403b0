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

    // Node limit of the level maker at level start: the level is made on the
    // calling thread, so it must end quickly whatever the seed. A level is a
    // function of its seed, colours and capacity only, never of a solver's
    // settings, so that it is the same on every device.
    static constexpr int kMakeLevelMaxTries = 30000;
    // Seeds the maker tries (seed, seed - 9999, ...) before the level is dealt.
    static constexpr int kMakeLevelAttempts = 3;

    // The solver-made level: the level maker's scramble of a sorted level of
    // numberTypeLiquid colours in numberTypeLiquid + 2 tubes, on the calling
    // thread, within kMakeLevelMaxTries nodes per seed. When the maker gives
    // up on every seed, the dealt level of SimpleGenerateValidLevel is used.
    static LevelData GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube,
                                        Solve::AutoSolve& autoSolve);
    static LevelData GenerateValidLevel(int levelSeed, int numberTypeLiquid, int liquidPerTube);

    // Rejects one pattern of bottom and top layers that deals badly.
    static bool TestLevelValid(const LevelData& levelData);
};

}  // namespace puzzle
