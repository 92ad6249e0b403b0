/*
 * Pads a copy of the tube list and counts layers, leaving the level unchanged.
 */
#include "puzzle/level_data.h"

#include <algorithm>

namespace puzzle {

std::vector<TubeData> LevelData::ShownTubes() const {
    std::vector<TubeData> shown = tubes;
    // A negative numberTube becomes 0 before the cast, which would make it huge.
    const auto wanted = static_cast<std::size_t>(std::max(numberTube, 0));
    if (shown.size() < wanted) {
        shown.resize(wanted);
    }
    return shown;
}

int LevelData::LayerCount() const {
    int count = 0;
    for (const TubeData& tube : tubes) {
        count += static_cast<int>(tube.liquids.size());
    }
    return count;
}

}  // namespace puzzle
