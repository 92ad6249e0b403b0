#pragma once

#include "puzzle/level_choice.h"
#include "puzzle/level_prefetch.h"

namespace game::play {

class GameController;

// A level from its start to its end and on to the next: the level choice
// and the play field's set-up, the end tests, the game over and the
// stored win.
class LevelFlow {
public:
    explicit LevelFlow(GameController& controller) : m_Controller(controller) {}

    void InitLevel();
    // Every tube complete; a win also clears the restart count.
    bool IsWin();
    bool IsLose() const;
    // Raises the game-over event when the level is won or lost; answers
    // whether it did.
    bool CheckEndOfLevel();
    void HandleGameOver();
    void ShowGameOver(bool isWin);
    void RaiseGameOver(bool isWin);
    void OnClickNextGameOver();
    void OnClickNextButton();
    void AddTimeLivesFree(int timeFreeLives);
    void PlaceTubes(int count);
    void InitSkill();
    // Starts making the level of that index on the worker when the solver
    // makes it, so that its start takes it ready-made.
    void PrefetchLevel(int levelIndex);
    const puzzle::LevelPrefetch& Prefetch() const { return m_Prefetch; }

private:
    puzzle::LevelChoiceInput ChoiceInput(int levelIndex);
    // The level won is stored: the record moves on to the next level.
    void RecordWin();

    GameController& m_Controller;
    puzzle::LevelPrefetch m_Prefetch;
};

}  // namespace game::play
