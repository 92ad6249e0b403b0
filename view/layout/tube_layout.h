#pragma once

#include <vector>

#include "engine/core/math.h"

namespace view {

// The play field's tube slots on the 1080-unit-wide reference canvas,
// centred on x = 0.
inline constexpr float TUBE_SIZE_X = 136;
inline constexpr float TUBE_SIZE_Y = 479;
inline constexpr float kPlayFieldWidth = 1080;
inline constexpr int kMaxLayoutTubes = 15;
// The band the rows fill, between the play screen's button bars (field y).
inline constexpr float kRowsBandTop = 755;
inline constexpr float kRowsBandBottom = -735;
// Three rows start lower, under the clock or move count and the lives and
// coin bars beneath the top buttons (they end 300 below the canvas top).
inline constexpr float kThreeRowsBandTop = 640;

// Row sizes, top row first, for 1 to 15 tubes; empty outside that range.
// Three rows are used for 12 to 15 tubes when allowed.
std::vector<int> GetLineUpTube(int numTube, bool isCanShow3Row);

// The centre x of slot `index` in a row of `countPerLine` tubes: the tubes
// share the width with equal gaps between them and at both ends.
float GetTubeAnchorPosX(int countPerLine, int index);

// The anchored position of tube i, row by row, left to right. With one row
// the row holds `tubeCount` tubes (all of the level, or every active one
// while a tube is being added). The hint layout (any hint-skill switch on)
// moves two rows closer together.
engine::Vec2 GetPosByLineCount(const std::vector<int>& lineUpTube, int i, int tubeCount, bool hintLayout);

}  // namespace view
