#pragma once

#include <vector>

#include "puzzle/board.h"
#include "puzzle/level_data.h"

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

// No sorting of the level takes fewer single-layer pours than this (the
// water-ball mode's moves, which its move limit counts). A layer that never
// moves stays where it is, and so does everything below it: the layers that
// never move are a bottom segment of their tube, of the colour the tube ends
// with. Each colour ends in as many tubes as its layers fill (one, in a dealt
// level), so at most that many tubes keep their bottom run of it; every other
// layer moves at least once.
int LayerMovesLowerBound(const LevelData& level, int capacity);

}  // namespace puzzle
