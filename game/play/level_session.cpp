/*
 * Keeps the level as given beside the board that play changes, and resets both together with the
 * counters.
 */
#include "game/play/level_session.h"

#include <utility>

namespace game::play {

void LevelSession::Start(puzzle::LevelData level, int capacity, bool isTutorialLevel, int tutorialFirstStep) {
    m_Level = std::move(level);
    // Built from m_Level, since `level` has just been moved from.
    m_Board = puzzle::Board::FromLevel(m_Level, capacity);
    isTutorial = isTutorialLevel;
    tutorialStep = tutorialFirstStep;
    freeUndos = kFreeUndos;
    wrongMoves = 0;
    isWon = false;
}

puzzle::LevelData LevelSession::Position() const {
    puzzle::LevelData position = m_Board.ToLevelData();
    position.numberTube = m_Level.numberTube;
    return position;
}

}  // namespace game::play
