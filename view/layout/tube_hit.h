#pragma once

#include <span>

#include "engine/core/math.h"

namespace view {

// Which tube a tap on the play field selects, from the tubes' resting
// centres: tubes whose centres share a height form a row, and each row owns
// the band of the screen up to halfway to the next row (the outer rows reach
// the screen's edges). In the row whose band holds the tap, the tube nearest
// in x wins, so a tube's column runs the height of its band and the gaps
// between columns are shared out evenly. -1 when there are no tubes.
int TubeAtTap(std::span<const engine::Vec2> centres, engine::Vec2 tap);

}  // namespace view
