/*
 * Measures play in two ways: the moves of a finished log as par counts them, and the fewest
 * single-layer pours a level can need. The second starts from all layers of the level and takes
 * off the bottom runs that could stay in place.
 */
#include "puzzle/par_count.h"

#include <algorithm>
#include <functional>
#include <map>

namespace puzzle {

int CountParMoves(const std::vector<Pour>& log) {
    int moves = 0;
    const Pour* previous = nullptr;
    for (const Pour& pour : log) {
        // Three pours from tube 1 to tube 2 followed by one from 1 to 3 count as 2 moves.
        if (!previous || previous->from != pour.from || previous->to != pour.to) ++moves;
        previous = &pour;
    }
    return moves;
}

int LayerMovesLowerBound(const LevelData& level, int capacity) {
    std::map<int, int> layersOf;                 // colour -> its layers
    std::map<int, std::vector<int>> bottomRuns;  // colour -> bottom runs of the tubes it is at the bottom of
    int layers = 0;
    for (const TubeData& tube : level.tubes) {
        for (const int color : tube.liquids) {
            ++layersOf[color];
            ++layers;
        }
        if (tube.liquids.empty()) {
            continue;
        }
        // Top layer first: the bottom run is the tail of equal colours.
        const int bottom = tube.liquids.back();
        // Searching from the back stops at the first other colour: layers 3, 5, 2, 2 give a run of
        // 2. A tube of one colour gives its full height.
        const auto run = std::find_if(tube.liquids.rbegin(), tube.liquids.rend(),
                                      [bottom](int c) { return c != bottom; });
        bottomRuns[bottom].push_back(static_cast<int>(run - tube.liquids.rbegin()));
    }
    int kept = 0;
    for (auto& [color, runs] : bottomRuns) {
        // Rounded up: 5 layers at capacity 4 fill 2 tubes, so two runs of that colour may stay. A
        // capacity of zero or less counts as one tube.
        const int tubesFilled = capacity > 0 ? std::max(1, (layersOf[color] + capacity - 1) / capacity) : 1;
        // Longest runs first, so that as many layers as possible count as staying and the result
        // remains a lower bound.
        std::sort(runs.begin(), runs.end(), std::greater<>());
        for (std::size_t i = 0; i < runs.size() && i < static_cast<std::size_t>(tubesFilled); ++i) {
            kept += runs[i];
        }
    }
    return layers - kept;
}

}  // namespace puzzle
