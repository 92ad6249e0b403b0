#pragma once

#include <functional>

#include "engine/input/widgets.h"
#include "engine/render/text.h"
#include "game/core/config/game_enums.h"
#include "view/shell/base_popup.h"

namespace meta {

class BoosterButton;

// Before a level: the level's number, two pre-level boosters to choose
// (an extra tube, and extra time in time mode or extra moves in move mode)
// and the play button, which spends the chosen ones and starts the level.
class PopupBooster : public engine::ComponentOf<PopupBooster, view::BasePopup> {
public:
    BoosterButton* booster01 = nullptr;
    BoosterButton* booster02 = nullptr;
    engine::Button* btnPlay = nullptr;
    engine::Text* txtLevel = nullptr;
    // What each tile gives, under it.
    engine::Text* txtBooster01 = nullptr;
    engine::Text* txtBooster02 = nullptr;

    struct Hooks {
        // The level's mode, which picks the second booster.
        std::function<game::core::ModeGame()> mode;
        std::function<void()> playClick;
        // The bottom banner after a level start.
        std::function<void()> showBanner;

        template <class Visit>
        void ForEach(Visit&& visit) const {
            visit("mode", mode);
            visit("playClick", playClick);
            visit("showBanner", showBanner);
        }
    } hooks;

    // Wires the play button; once, when built.
    void Init();
    // Shows the popup; `onPlay` starts the level (the lives rule included)
    // once the chosen boosters are spent. A later Show without an action
    // (the purchase popup coming back) keeps the last one.
    void Show(std::function<void()> onPlay);
    void Show() override;
    void InitBooster();
    // Hides the close button when true (the way on after a won level).
    PopupBooster& OffClose(bool isOff);
    void PlayGame();

private:
    std::function<void()> m_OnPlay;
};

}  // namespace meta
