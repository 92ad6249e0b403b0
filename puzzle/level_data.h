#pragma once

#include <vector>

namespace puzzle {

// A colour id names one liquid colour; ids are non-negative and -1 stands for
// "no colour" where a colour may be absent.
inline constexpr int kNoColor = -1;

// One tube of a level: its colour ids, top layer first. Empty means an empty tube.
struct TubeData {
    std::vector<int> liquids;

    bool operator==(const TubeData&) const = default;
};

// A level or a saved position. `tubes` may be shorter than `numberTube`: the
// missing tubes at the end are empty.
struct LevelData {
    int numberTube = 0;
    std::vector<TubeData> tubes;

    // Every shown tube, the unlisted empty ones included (at least numberTube).
    std::vector<TubeData> ShownTubes() const;
    // The number of colour layers in all tubes.
    int LayerCount() const;

    bool operator==(const LevelData&) const = default;
};

// The authored tutorial levels, indexed by the 0-based level index.
struct LevelList {
    std::vector<LevelData> data;
};

// One tube's contents just before a pour.
struct TubeUndoData {
    int id = 0;               // index on the play field
    std::vector<int> colors;  // top first, like TubeData::liquids

    bool operator==(const TubeUndoData&) const = default;
};

// One undo step: the pouring tube, then the receiving tube.
struct StepData {
    std::vector<TubeUndoData> tubeDatas;

    bool operator==(const StepData&) const = default;
};

}  // namespace puzzle
