#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/level_choice.h"
#include "puzzle/level_data.h"
#include "puzzle/solve_tube.h"
#include "puzzle/solver/depth_first_search.h"
#include "puzzle/solver/solver_state.h"
#include "puzzle/solver/packed_state_set.h"
#include "puzzle/solver/state_set.h"
#include "puzzle/solver/worker_thread.h"

namespace puzzle::Solve {

// A developer-menu button whose label shows a sweep's progress. Only ever
// touched on the main thread.
class ISolveProgressLabel {
public:
    virtual ~ISolveProgressLabel() = default;
    virtual void SetLabel(const std::string& text) = 0;
};

// Runs an action on the main thread's next frame.
using MainThreadPost = std::function<void(std::function<void()>)>;

// Solves positions by depth-first search (see DepthFirstSearch), makes levels by
// scrambling a sorted position, and runs the developer sweeps. The order in
// which the search visits positions belongs to the game: hints and
// solver-made levels must come out the same on every device.
class AutoSolve {
public:
    float solveMaxTimeSeconds = 120;
    int solveMaxTryCount = 10000000;
    bool isStopOnFirstResult = false;
    bool isAutoRunResult = false;
    float timeWaitClick1 = 0.5f;
    float timeWaitClick2 = 0.5f;
    // Tries a solve started on the main thread makes there before the rest
    // goes to the worker; 0 hands all of it over. The hint asks for a slice
    // of a fraction of a millisecond: most hints end within it, and their
    // answer is there in the frame of the tap.
    int mainThreadSliceTries = 0;

    // Records the game's main thread. A solve started on any other thread
    // (a worker or a sweep's thread) runs to its end on that thread, sparing
    // the hand-off to the solver's own worker; without a record every caller
    // counts as the main thread.
    static void SetMainThread(std::thread::id id = std::this_thread::get_id());
    static bool IsOffMainThread();

    AutoSolve() = default;
    ~AutoSolve();
    AutoSolve(const AutoSolve&) = delete;
    AutoSolve& operator=(const AutoSolve&) = delete;

    // Where work that must reach the main thread goes (the next sweep step,
    // the automatic replay). Without it such work is dropped with a warning.
    void SetMainThreadPost(MainThreadPost post) { m_Post = std::move(post); }
    // Started on the main thread after a solve when isAutoRunResult is on.
    void SetAutoRunResult(std::function<void()> replay) { m_AutoRun = std::move(replay); }

    // Starts a solve of the position: on the main thread a short slice of it
    // there and the rest on the worker, elsewhere all of it before this call
    // returns. The tube size is the largest listed tube's layer count, or
    // `capacity` when given (the play field knows it; a position in which no
    // tube is full needs it). Refused with an error log while a solve runs.
    void SolveLevel(const LevelData& levelData, std::optional<int> capacity = std::nullopt);
    // The next-level check: first result only, at most 30 seconds.
    void CheckSolveNextLevel(const LevelData& levelData, std::optional<int> capacity = std::nullopt);
    // Requests a stop and waits for the worker to end.
    void StopSolveLevel();
    // Waits for the running solve to end by itself.
    void WaitForSolve();

    bool IsRunning() const { return m_IsRunning.load(std::memory_order_acquire); }
    bool IsHaveResult() const { return ResultCount() > 0; }
    int ResultCount() const { return m_ResultCount.load(std::memory_order_acquire); }
    // The shortest solution found so far; stable once the solve has ended.
    std::vector<Move> BestSolve() const;
    int BestSolveSteps() const { return m_BestSolveSteps.load(std::memory_order_acquire); }
    int TryCount() const { return m_PublishedTryCount.load(std::memory_order_acquire); }
    // Positions of the last solve that the search backed out of because no
    // pour from them reached a position it had not seen: its dead ends. Set
    // when the solve ends; a position left because the solve stopped is none.
    int DeadEndCount() const { return m_PublishedDeadEnds.load(std::memory_order_acquire); }
    // Seconds the last solve took, or has taken so far while it runs.
    double ElapsedSeconds() const;
    // The progress display's text.
    std::string ProgressText() const;

    static std::string GetLevelName(int level) { return std::to_string(level + 1); }

    // Deals the level a sweep solves at a level index: none for a level that
    // needs no solve (one the solver makes from a sorted position).
    using SweepDealer = std::function<std::optional<LevelChoice>(int levelIndex)>;
    // Without a dealer a sweep deals the fixed curve as the game deals it
    // (FixedCurveLevel).
    void SetSweepDealer(SweepDealer dealer) { m_Dealer = std::move(dealer); }

    // Developer sweeps over the dealt levels, reporting the levels the
    // solver cannot solve. Each finished level posts the next one.
    void FindLevelsCannotSolve(int fromLevel);
    void FindLevelsCannotSolve(ISolveProgressLabel* label, int minLevel, int maxLevel);
    void FindLevelsCannotSolve(int level, int maxLevel);
    int CountCannotSolve() const { return m_CountCannotSolve.load(std::memory_order_acquire); }
    bool IsSweeping() const { return m_IsFindLevelsCannotSolve; }

    // The level maker, on the calling thread: a sorted level of colorNumber
    // colours in tubeNumber tubes, scrambled by reverse moves in an order
    // fixed by randomSeed.
    // Gives up after solveMaxTryCount nodes and then returns the sorted
    // start position; LastMakeSucceeded tells.
    LevelData MakeLevelData(int tubeSize, int colorNumber, int tubeNumber, int randomSeed);
    // The same with its own node limit, for callers that must not wait long.
    LevelData MakeLevelDataWithin(int tubeSize, int colorNumber, int tubeNumber, int randomSeed, int maxTries);
    void StartMakeLevel(std::vector<Tube>& listTube, int randomSeed);
    bool TryMakeLevel(std::vector<Tube>& listTube, StateSet& infoSet, int move, int countTry, int randomSeed);
    // Nodes tried by the last make, and whether it scrambled the level.
    int MakeTryCount() const { return m_MakeTryCount; }
    bool LastMakeSucceeded() const { return m_LastMakeSucceeded; }

private:
    using Clock = std::chrono::steady_clock;

    void ForgetResults();
    // Runs the search for up to sliceTries; true when it ended (and was
    // finished off).
    bool RunSlice(int sliceTries);
    void FinishSolve();
    void AfterSweepSolve(bool found);
    void Post(std::function<void()> action);

    bool StartMake(SolverState& state, int randomSeed);
    template <class Visited>
    bool TryMake(SolverState& state, Visited& infoSet, int depth, int randomSeed);
    const std::vector<int>& MakeOrder(int depth, int tubeCount, int randomSeed);

    // Touched by one thread at a time: the caller, then the worker.
    DepthFirstSearch m_Search;

    // Published to other threads.
    mutable std::mutex m_BestMutex;
    std::vector<Move> m_BestSolve;
    std::atomic<int> m_BestSolveSteps{std::numeric_limits<int>::max()};
    std::atomic<int> m_ResultCount{0};
    std::atomic<int> m_PublishedTryCount{0};
    std::atomic<int> m_PublishedDeadEnds{0};
    std::atomic<bool> m_IsRunning{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<std::int64_t> m_StartNanos{0};
    std::atomic<std::int64_t> m_EndNanos{0};  // 0 while running
    WorkerThread m_Thread;

    // Sweep state (main thread, except the count).
    bool m_IsFindLevelsCannotSolve = false;
    ISolveProgressLabel* m_CheatCodeParam = nullptr;
    int m_CurrentLevel = 0;
    int m_MaxLevel = 0;
    std::atomic<int> m_CountCannotSolve{0};

    // Level-maker state.
    std::vector<std::vector<int>> m_DictListIndex;
    int m_MakeTryCount = 0;
    int m_MakeMaxTryCount = 0;
    int m_MakeLevel = 0;  // for the log only
    bool m_LastMakeSucceeded = false;

    SweepDealer m_Dealer;
    MainThreadPost m_Post;
    std::function<void()> m_AutoRun;
};

}  // namespace puzzle::Solve
