#pragma once

#include <functional>

#include "engine/input/widgets.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "game/core/config/game_enums.h"
#include "game/core/events/base_controller.h"

namespace view {

// The main menu and the play screen. Node references are filled by the
// screen builder; the game controller's mode and state are reached through
// the hooks, since the controller sits above this layer.
class GamePlayUIGroup : public engine::ComponentOf<GamePlayUIGroup, game::core::BaseController> {
public:
    engine::Text* levelTxt = nullptr;  // the play screen's level number
    engine::Text* tutTxt = nullptr;
    engine::Button* replayBtn = nullptr;
    engine::Button* adsOneTubeBtn = nullptr;
    engine::Button* shopBtn = nullptr;
    engine::Node* disableAdTube = nullptr;
    engine::Button* undoBtn = nullptr;
    engine::Node* tuthandRect = nullptr;
    engine::Text* buttonUndoTextCount = nullptr;
    engine::Node* showAdUndo = nullptr;
    engine::Node* adIconUndo = nullptr;
    engine::Node* textUndoIncreaseCount = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Button* hintBtn = nullptr;
    engine::Node* handAddTube = nullptr;
    engine::Node* handRestart = nullptr;
    engine::Node* hintUI = nullptr;
    engine::Node* skill01 = nullptr;
    engine::Node* skill02 = nullptr;
    engine::Node* panelUiPlay = nullptr;
    engine::Node* countModeTime = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Node* uiModeMove = nullptr;
    engine::Text* txtMove = nullptr;
    engine::Button* btnStart = nullptr;
    engine::Button* btnSetting = nullptr;
    engine::Button* btnPause = nullptr;
    engine::Button* btnBuyCoin = nullptr;
    engine::Node* panelMenu = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Node* groupLives = nullptr;
    engine::Node* groupCoins = nullptr;
    engine::Node* coinDes = nullptr;   // on the coins group's icon: where flying coins land on the menu
    engine::Text* txtLevel = nullptr;  // the menu's level number

    // What the screen asks of the rest of the game.
    struct Hooks {
        std::function<game::core::ModeGame()> mode;  // the controller's mode
        std::function<void()> enterMenuState;        // the controller's state becomes Start
        std::function<void()> startLivesCounter, stopLivesCounter;
        // The lives rule at a level start: whether PLAY finds the stock
        // empty (the more-lives popup opens instead), and taking the life.
        std::function<bool()> isOutOfLives;
        std::function<void()> takeLifeForLevel;
        std::function<void()> showMoreLivesPopup;
        std::function<void(std::function<void()>)> showBoosterPopup;  // with the start action
        std::function<void()> showMenuSettings, showPlaySettings, showPausePopup, showShop;
        std::function<void(const char*)> pushAnalytics;  // a named event
        std::function<void()> playClick;
        std::function<void()> refreshHintButtons;
        // The bottom ad banner, shown when a level is started.
        std::function<void()> showBanner;

        // Each member with its name, for the scene's check of unset hooks.
        template <class Visit>
        void ForEach(Visit&& visit) const {
            visit("mode", mode);
            visit("enterMenuState", enterMenuState);
            visit("startLivesCounter", startLivesCounter);
            visit("stopLivesCounter", stopLivesCounter);
            visit("isOutOfLives", isOutOfLives);
            visit("takeLifeForLevel", takeLifeForLevel);
            visit("showMoreLivesPopup", showMoreLivesPopup);
            visit("showBoosterPopup", showBoosterPopup);
            visit("showMenuSettings", showMenuSettings);
            visit("showPlaySettings", showPlaySettings);
            visit("showPausePopup", showPausePopup);
            visit("showShop", showShop);
            visit("pushAnalytics", pushAnalytics);
            visit("playClick", playClick);
            visit("refreshHintButtons", refreshHintButtons);
            visit("showBanner", showBanner);
        }
    } hooks;

    // Wires the buttons and shows the menu.
    void Init();
    // true: the main menu; false: the play screen.
    void ActiveUiMenu(bool isActive);
    void StartGame();
    void DisableAdTubeBtn(bool isDisable);
    void SetNumberUndo(int undoCount);
    void SetActiveHintButtons();
    void UpdateTextMove();
    void SetHintUI();

    // Moves left as shown: at least two digits.
    static std::string MovesText(int movesLeft);

private:
    bool OutOfLives() const { return hooks.isOutOfLives && hooks.isOutOfLives(); }
    game::core::ModeGame Mode() const { return hooks.mode ? hooks.mode() : game::core::ModeGame::Normal; }
    void Click() const {
        if (hooks.playClick) hooks.playClick();
    }
    void Push(const char* name) const {
        if (hooks.pushAnalytics) hooks.pushAnalytics(name);
    }
    bool m_Wired = false;
};

}  // namespace view
