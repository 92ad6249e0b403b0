#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/solver/worker_thread.h"
#include "puzzle/stuck_check.h"

namespace game::play {

class GameController;

// Tells the player when the pours lead nowhere new: after each pour, once
// the field is at rest, the stuck check runs on a worker thread for the
// board's position and the positions the level has been in; when it proves
// that no pour is possible, or that every pour leads back to a position
// seen already, the stuck banner shows. A pour made meanwhile makes the
// running check stale: it is cancelled and its answer dropped. The banner
// goes as soon as the position changes (undo, the extra tube, a shuffle, a
// restart).
class StuckWatch {
public:
    static constexpr const char* kNoPour = "No moves left";
    static constexpr const char* kOnlyLoops = "Stuck: every move leads back";
    // A search thread of its own: the check's search keeps its queue on the
    // heap and needs no deep stack.
    static constexpr std::size_t kStackBytes = std::size_t{8} << 20;

    explicit StuckWatch(GameController& controller) : m_Controller(controller) {}
    ~StuckWatch();
    StuckWatch(const StuckWatch&) = delete;
    StuckWatch& operator=(const StuckWatch&) = delete;

    // A new level: its start is the only position seen, nothing is checked
    // or shown.
    void Reset();
    // A pour was applied to the board: its position is seen now.
    void OnPour();
    // Every frame: starts a wanted check once the field is at rest, takes a
    // finished one's answer, hides the banner when the position moved on.
    void Update();

    bool IsChecking() const { return static_cast<bool>(m_Running); }
    bool IsBannerShown() const { return !m_ShownFor.empty(); }
    const puzzle::SeenPositions& Seen() const { return m_Seen; }

private:
    // One check, shared with the worker.
    struct Check {
        std::vector<std::vector<int>> tubes;
        int capacity = 0;
        puzzle::SeenPositions seen;
        puzzle::PlayerPours pours;
        std::string key;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        puzzle::StuckVerdict verdict = puzzle::StuckVerdict::Undecided;
    };

    bool CanCheckNow();
    void StartCheck();
    void TakeAnswer();
    void ShowBanner(puzzle::StuckVerdict verdict, const std::string& key);
    void HideBanner();
    puzzle::PlayerPours Pours();
    bool IsExtraTubeAvailable();
    std::string CurrentKey() const;

    GameController& m_Controller;
    puzzle::SeenPositions m_Seen;
    bool m_Wanted = false;
    std::shared_ptr<Check> m_Running;
    // The position the banner speaks of; empty while it is hidden.
    std::string m_ShownFor;
    puzzle::Solve::WorkerThread m_Worker{kStackBytes};
};

}  // namespace game::play
