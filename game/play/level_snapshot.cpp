/*
 * Copies the tubes' colours into a level record; a null tube becomes an empty entry, so later
 * tubes keep their index.
 */
#include "game/play/level_snapshot.h"

#include "view/tube/tube.h"

namespace game::play {

puzzle::LevelData SnapshotLevel(const std::vector<view::Tube*>& tubes, int numberTube) {
    puzzle::LevelData level;
    level.numberTube = numberTube;
    level.tubes.reserve(tubes.size());
    for (const view::Tube* tube : tubes)
        level.tubes.push_back({tube ? tube->GetTubeData().colors : std::vector<int>{}});
    return level;
}

}  // namespace game::play
