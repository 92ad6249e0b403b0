/*
 * Deals levels from a seed: it shuffles equal numbers of layers of each colour and cuts the result
 * into full tubes. A dealt level that matches one rejected pattern is dealt again from a lower
 * seed, up to a fixed number of tries, with a fallback seed at the end. The seed and the two sizes
 * decide the result, so a level can be dealt again instead of stored.
 */
#include "puzzle/level_generator.h"

#include <map>
#include <string>

#include "puzzle/log.h"
#include "puzzle/random_utils.h"

namespace puzzle {

// With 3 colours and capacity 4, twelve layers fill three tubes and numberTube is 5; the two empty
// tubes are not listed. Neither size may be negative, as both are cast to std::size_t.
LevelData LevelGenerator::SimpleGenerateLevel(int levelSeed, int numberTypeBall, int liquidPerTube) {
    std::vector<int> colors;
    colors.reserve(static_cast<std::size_t>(numberTypeBall) * liquidPerTube);
    for (int color = 0; color < numberTypeBall; ++color) {
        colors.insert(colors.end(), static_cast<std::size_t>(liquidPerTube), color);
    }
    ListUtils::ShuffleWithSeed(colors, levelSeed);

    LevelData level;
    level.numberTube = numberTypeBall + 2;
    level.tubes.resize(static_cast<std::size_t>(numberTypeBall));
    auto next = colors.begin();
    for (TubeData& tube : level.tubes) {
        tube.liquids.assign(next, next + liquidPerTube);
        next += liquidPerTube;
    }
    return level;
}

namespace {

// How many colours occur exactly `times` times in `counts`.
int ColorsSeen(const std::map<int, int>& counts, int times) {
    int found = 0;
    for (const auto& [color, count] : counts) {
        found += count == times ? 1 : 0;
    }
    return found;
}

}  // namespace

// Rejects a level when exactly four colours lie at the bottom of two tubes, exactly four at the
// bottom of one, and exactly two of the former also top two tubes. That takes at least 4 * 2 + 4 *
// 1 = 12 filled tubes, so smaller levels pass.
bool LevelGenerator::TestLevelValid(const LevelData& levelData) {
    std::map<int, int> bottoms;
    std::map<int, int> tops;
    for (const TubeData& tube : levelData.tubes) {
        if (tube.liquids.empty()) {
            continue;
        }
        ++bottoms[tube.liquids.back()];
        ++tops[tube.liquids.front()];
    }
    if (ColorsSeen(bottoms, 2) != 4 || ColorsSeen(bottoms, 1) != 4) {
        return true;
    }
    int bothTwice = 0;
    for (const auto& [color, count] : bottoms) {
        if (count == 2) {
            const auto top = tops.find(color);
            bothTwice += top != tops.end() && top->second == 2 ? 1 : 0;
        }
    }
    return bothTwice != 2;
}

LevelData LevelGenerator::SimpleGenerateValidLevel(int levelSeed, int numberTypeBall, int liquidPerTube) {
    // The seed steps are done in 64 bits and wrapped, so that seeds near the
    // bottom of the int range wrap around instead of overflowing.
    auto seedOfTry = [levelSeed](int tryIndex) {
        // Try 0 is the level's own seed. With a step of 9999, try 1 from -2147483648 wraps to
        // 2147473649.
        const auto seed = static_cast<long long>(levelSeed) - static_cast<long long>(tryIndex) * kRetrySeedStep;
        return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(seed)));
    };
    for (int tryIndex = 0; tryIndex < kMaxSeedTries; ++tryIndex) {
        const int seed = seedOfTry(tryIndex);
        LevelData level = SimpleGenerateLevel(seed, numberTypeBall, liquidPerTube);
        if (TestLevelValid(level)) {
            return level;
        }
        Log::Warning(FormatMessage("Invalid Level Data {0}, Regenerating Count: {1}",
                                   {std::to_string(seed), std::to_string(tryIndex)}));
    }
    Log::Warning(
        FormatMessage("SimpleGenerateValidLevel Exceed While: {0}", {std::to_string(seedOfTry(kMaxSeedTries))}));
    // Returned without the pattern test, so the caller gets a level even after every try has
    // failed.
    return SimpleGenerateLevel(kFallbackSeed, numberTypeBall, liquidPerTube);
}

}  // namespace puzzle
