#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "view/shell/base_popup.h"

namespace meta {

class ParLine;

// The plain end screen: a title, the purse, and on a win the level's coins,
// paid at once (the level counts as passed as soon as it is won).
class GameOverGroup : public engine::ComponentOf<GameOverGroup, view::BasePopup> {
public:
    engine::Text* txtCoin = nullptr;
    engine::Button* nextBtn = nullptr;
    engine::Button* homeWinBtn = nullptr;
    engine::Text* txtCoinReward = nullptr;
    engine::Node* formWin = nullptr;
    engine::Button* replayBtn = nullptr;
    engine::Button* homeLoseBtn = nullptr;
    engine::Text* titleTxt = nullptr;
    engine::Node* formLose = nullptr;
    ParLine* parLine = nullptr;  // in the win form
    int coinFinish = 0;
    bool isWin = false;

    // What the screen opens that is not built yet; each may stay empty.
    struct Hooks {
        // The booster popup before a level, with its close button shown or not.
        std::function<void(bool isShowClose)> showBoosterPopup;
        // The more-lives popup, for a retry without lives.
        std::function<void()> showMoreLivesPopup;

        // Each member with its name, for the scene's check of unset hooks.
        template <class Visit>
        void ForEach(Visit&& visit) const {
            visit("showBoosterPopup", showBoosterPopup);
            visit("showMoreLivesPopup", showMoreLivesPopup);
        }
    } hooks;

    // The coins a win of shown level number `shownLevel` pays.
    static int DrawWinCoins(int shownLevel);

    // Connects the buttons; the builder calls it once.
    void Init();
    void Show(bool win);
    void NextLevel();
    void Retry();
    void Home();
    void Hide() override;
    void OnEventRaise(const std::string& gameEvent, const game::core::EventParam& param) override;

private:
    using view::BasePopup::Show;
    // A second tap while the screen leaves must not act twice.
    bool Claim();
    void SetCoinText(std::int64_t coins);

    bool m_IsLeaving = false;
};

}  // namespace meta
