#pragma once

#include <vector>

#include "puzzle/board.h"

namespace puzzle {

// The moves of a line of play counted as par counts them: one move pours
// the whole top run of a tube, or as much of it as fits.
//
// In the water-ball tap mode a tap pair pours one layer, so a run of three
// layers takes three pours with the same source and target. Consecutive
// pours with the same source and target are therefore one move. Outside that
// mode they never follow each other (after a whole-run pour the source shows
// another colour or the target is full), so the count is the log's length
// there, and both modes are measured against par alike.
int CountParMoves(const std::vector<Pour>& log);

}  // namespace puzzle
