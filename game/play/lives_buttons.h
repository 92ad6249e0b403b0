#pragma once

namespace game::play {

class GameController;

// The buttons around a level that deal with lives: the live bar opens the
// lives popup, its buy button refills the stock for coins, and the level
// preview's start marks a life as in play.
class LivesButtons {
public:
    explicit LivesButtons(GameController& controller) : m_Controller(controller) {}

    void OnLiveBarClick();
    void OnBuyLivesClick();
    void OnLevelPreviewStart();

private:
    GameController& m_Controller;
};

}  // namespace game::play
