#pragma once

#include "puzzle/board.h"
#include "puzzle/level_data.h"

namespace game::play {

// The level in play, owned in one place: the level as chosen and varied,
// the board that the pours change, and the level's own counters. The tubes
// on screen draw the board and animate from one of its positions to the
// next; what they show while layers are on their way is theirs alone.
class LevelSession {
public:
    static constexpr int kFreeUndos = 5;

    // A new level (or the same one again): the board at its start, the
    // counters at theirs.
    void Start(puzzle::LevelData level, int capacity, bool isTutorial, int tutorialStep);

    const puzzle::LevelData& Level() const { return m_Level; }
    int Capacity() const { return m_Board.Capacity(); }
    const puzzle::Board& Board() const { return m_Board; }
    puzzle::Board& Board() { return m_Board; }

    // The current position in the level's own record: `numberTube` as the
    // level has it, every tube in play listed (the hint solves this).
    puzzle::LevelData Position() const;

    // The level's counters.
    bool isTutorial = false;
    int tutorialStep = 0;
    int freeUndos = kFreeUndos;
    // Refused pours since the last accepted one.
    int wrongMoves = 0;
    // The outcome once the level has ended: won or not.
    bool isWon = false;

private:
    puzzle::LevelData m_Level;
    puzzle::Board m_Board;
};

}  // namespace game::play
