#pragma once

#include <optional>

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

    // Starts the player's level (the level-start event). A solver-made
    // level not made yet is made on the worker first: the level before stays
    // with its taps held off, "Making level..." shows when it takes longer
    // than a moment, and the level starts on the first frame after it is
    // made. A start asked for while one waits takes its place.
    void StartLevel();
    // Each frame: starts the waiting level once it is made.
    void Update(float deltaTime);
    // The number of the level being made for its start, if one is.
    std::optional<int> MakingLevelNumber() const;
    // The worker is still making the level a level start waits for.
    bool IsWorkerMakingLevel() const;
    // Sets the player's level up at once, making it here if nobody made it.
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
    // The level a start of that index deals with the run's switches and
    // tables, leaving out any saved position; none when the solver makes it
    // (from a sorted position, so it needs no solve to be known solvable).
    std::optional<puzzle::LevelChoice> DealtLevel(int levelIndex);

private:
    puzzle::LevelChoiceInput ChoiceInput(int levelIndex);
    // The level won is stored: the record moves on to the next level.
    void RecordWin();
    void WaitForLevel(const puzzle::SolverLevelRequest& request, int levelIndex);
    void EndWait();

    GameController& m_Controller;
    puzzle::LevelPrefetch m_Prefetch;
    // The level start waiting for its level to be made.
    std::optional<puzzle::SolverLevelRequest> m_Waiting;
    int m_WaitingIndex = 0;
    float m_WaitedSeconds = 0;
    bool m_MakingShown = false;
};

}  // namespace game::play
