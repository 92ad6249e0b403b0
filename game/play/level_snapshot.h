#pragma once

#include <vector>

#include "puzzle/level_data.h"

namespace view {
class Tube;
}

namespace game::play {

// The position on the play field as a level: one tube per given tube, in
// that order, colours top first (pours still on their way counted as
// landed). The hint solves it and the saved hint position stores it.
puzzle::LevelData SnapshotLevel(const std::vector<view::Tube*>& tubes, int numberTube);

}  // namespace game::play
