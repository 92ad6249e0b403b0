#pragma once

#include <functional>
#include <string>

#include "engine/scene/routine.h"
#include "game/core/config/game_enums.h"
#include "game/play/play_types.h"

namespace puzzle::Solve {
class AutoSolve;
}

namespace game::play {

class GameController;

// The hint: the solver on its worker thread for the position on the board,
// the replay of the first moves of its answer through the tap handler, the
// offers when it finds none, and the hint skills that pay for it.
class HintRunner {
public:
    using Callback = std::function<void()>;
    using HintCallback = std::function<void(HintResult)>;

    static constexpr int kHintMaxMoves = 5;
    static constexpr float kHintTimeoutSeconds = 3;
    static constexpr float kHintLoadingAfterSeconds = 1;
    // Tried in the frame of the tap before the search moves to the worker
    // (about a fifth of a millisecond).
    static constexpr int kHintSliceTries = 10000;
    // What a free hint that finds no solution says.
    static constexpr const char* kNoHintTryTube = "No hint: add a tube";
    static constexpr const char* kNoHintTryRestart = "No hint: restart";

    explicit HintRunner(GameController& controller);
    ~HintRunner();

    // The hint button. A press during an animation runs once the field is
    // at rest.
    void OnHintClick();
    // Every frame: a press kept for the field's rest.
    void Update();
    void Hint(HintCallback onComplete, Callback onRunResultDone);
    // Ends a running hint (a new level). The controller's end passes false:
    // the screens may be gone already.
    void Stop(bool restoreScreens = true);
    void SaveLevelHint();
    void DoHintSkill(core::HintSkillType skillType, Callback onDoSkill, bool isForceShowPopup,
                     const std::string& description);

    bool IsRunning() const;
    // While it replays, the player's taps wait.
    bool IsBlocking() const { return m_IsBlocking; }
    // The solver the hint uses: the play field's (none on a field without one).
    puzzle::Solve::AutoSolve* Solver() const;

private:
    engine::Routine RunResultHint(HintCallback onComplete, Callback onRunResultDone);
    void OnHintSkillResult(HintResult result);

    GameController& m_Controller;
    engine::RoutineHandle m_Routine;
    bool m_IsBlocking = false;
    bool m_IsPressPending = false;
};

}  // namespace game::play
