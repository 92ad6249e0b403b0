#pragma once

#include <functional>
#include <vector>

namespace view {
class Tube;
}

namespace game::play {

class GameController;

// The player's actions besides pouring: undo, restart, the extra tube and
// the shuffle booster. Each acts on the board, then on the tubes that draw it.
class PlayerActions {
public:
    using ShuffleCallback = std::function<void(bool isShuffle, float effectSeconds)>;

    static constexpr float kShuffleSeconds = 1.5f;

    explicit PlayerActions(GameController& controller) : m_Controller(controller) {}

    void Reset() { m_ShuffleGlow.clear(); }
    void OnUndoClick();
    void Undo();
    void OnRestartClick();
    void OnAddTubeClick();
    void AddOneMoreTube();
    void SelectShuffleTube(ShuffleCallback isShuffle);
    void UnSelectShuffle();
    // A tap while the shuffle booster waits for its tube.
    void OnShuffleTap(view::Tube& tube);
    void ShuffleTube(view::Tube& tubeSelect);

private:
    bool IsShuffleCandidate(const view::Tube& tube) const;

    GameController& m_Controller;
    std::vector<view::Tube*> m_ShuffleGlow;
};

}  // namespace game::play
