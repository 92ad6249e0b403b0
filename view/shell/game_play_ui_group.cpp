/*
 * Switches between the main menu and the play screen and wires the buttons on both. The start
 * button passes a lives check and, if its hook is set, the booster popup before StartGame takes a
 * life, shows the play screen and raises INIT_LEVEL. Requests to the rest of the game go out
 * through hooks or events. A widget or hook left unset is skipped, so a partly filled screen still
 * works.
 */
#include "view/shell/game_play_ui_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/config/game.h"
#include "game/core/events/event_controller.h"
#include "game/core/events/event_list.h"
#include "game/core/record/player_secret.h"

namespace view {

namespace {

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
void Show(engine::Button* button, bool shown) {
    if (button) button->GetNode().SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

std::string GamePlayUIGroup::MovesText(int movesLeft) {
    // Going over the limit shows as zero: -2 gives "00", 7 gives "07" and 12 stays "12".
    const int shown = std::max(0, movesLeft);
    // Padded by inserting, not `"0" + std::to_string(shown)`: gcc 12 at -O3 takes that
    // one-letter prefix for an overlapping copy (-Wrestrict).
    std::string text = std::to_string(shown);
    if (shown <= 9) text.insert(0, 1, '0');
    return text;
}

void GamePlayUIGroup::Init() {
    if (adIconUndo && GetScene()) {
        // The ad badge on the undo button wobbles to draw the eye.
        adIconUndo->transform.rotation = -20;
        auto wobble = GetScene()->Tweens().Rotate(*adIconUndo, 20, 0.7);
        wobble->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    ActiveUiMenu(true);
    // Init may run again to bring the menu back. Listeners stay attached, so wiring twice would
    // run every handler twice.
    if (m_Wired) return;
    m_Wired = true;
    if (settingBtn)
        settingBtn->AddListener([this] {
            if (hooks.showPlaySettings) hooks.showPlaySettings();
        });
    if (btnSetting)
        btnSetting->AddListener([this] {
            Click();
            if (hooks.showMenuSettings) hooks.showMenuSettings();
            Push("ClickSetting");
        });
    if (btnPause)
        btnPause->AddListener([this] {
            Click();
            // The pause event goes out before the popup opens, so its listeners react first.
            game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::PAUSE_GAME);
            if (hooks.showPausePopup) hooks.showPausePopup();
            Push("ClickPause");
        });
    if (btnStart)
        btnStart->AddListener([this] {
            Click();
            // Checked before the booster popup, so a player with no lives is not asked to pick
            // boosters for a level that cannot start.
            if (OutOfLives()) {
                if (hooks.showMoreLivesPopup) hooks.showMoreLivesPopup();
                return;
            }
            if (hooks.showBoosterPopup) {
                // The level starts only when the popup calls the action it is handed. That action
                // captures this group, which must still exist by then.
                hooks.showBoosterPopup([this] { StartGame(); });
            } else {
                StartGame();
            }
        });
    if (btnBuyCoin)
        btnBuyCoin->AddListener([this] {
            Click();
            if (hooks.showShop) hooks.showShop();
            Push("ClickAddGold");
        });
}

// The level and coin texts are refreshed on both switches, from the player record as it stands at
// that moment.
void GamePlayUIGroup::ActiveUiMenu(bool isActive) {
    auto& record = PlayerData();
    Show(panelMenu, isActive);
    Show(btnSetting, isActive);
    Show(groupLives, isActive);
    Show(groupCoins, isActive);
    SetText(txtLevel, std::to_string(record.levelUser()));
    SetText(levelTxt, "LEVEL " + std::to_string(record.levelUser()));
    SetText(txtCoin, std::to_string(record.money));
    Show(panelUiPlay, !isActive);
    // The time and move displays belong to the play screen alone. Without a mode hook Mode() gives
    // Normal, and both stay hidden.
    Show(countModeTime, !isActive && Mode() == game::core::ModeGame::Time);
    Show(uiModeMove, !isActive && Mode() == game::core::ModeGame::Move);
    if (isActive) {
        if (hooks.enterMenuState) hooks.enterMenuState();
        if (hooks.startLivesCounter) hooks.startLivesCounter();
    } else if (hooks.stopLivesCounter) {
        hooks.stopLivesCounter();
    }
}

void GamePlayUIGroup::StartGame() {
    // Checked again because the stock may have changed while the booster popup was open.
    if (OutOfLives()) {
        if (hooks.showMoreLivesPopup) hooks.showMoreLivesPopup();
        return;
    }
    engine::log::Info("Start Game");
    // The life is taken only once the check has passed, and the play screen is up before
    // INIT_LEVEL reaches its listeners.
    if (hooks.takeLifeForLevel) hooks.takeLifeForLevel();
    ActiveUiMenu(false);
    if (hooks.showBanner) hooks.showBanner();
    game::core::EventController::RaiseEvent(game::core::EventList::GamePlay::INIT_LEVEL);
}

void GamePlayUIGroup::DisableAdTubeBtn(bool isDisable) {
    // The flag is inverted: true turns the button off and shows the disabled marker over it.
    if (adsOneTubeBtn) adsOneTubeBtn->SetEnabled(!isDisable);
    Show(disableAdTube, isDisable);
}

void GamePlayUIGroup::SetNumberUndo(int undoCount) {
    SetText(buttonUndoTextCount, std::to_string(undoCount));
    // The ad marker appears only at exactly zero undos.
    Show(showAdUndo, undoCount == 0);
}

void GamePlayUIGroup::SetActiveHintButtons() {
    const auto& game = Game();
    const bool timeMode = Mode() == game::core::ModeGame::Time;
    // The hint skill row replaces the ad tube, undo and hint buttons, so each is hidden while the
    // row is in use. Time mode also removes undo and replay.
    Show(adsOneTubeBtn, game.isHaveAdsOneTube && !game.IsHaveHintSkill());
    Show(undoBtn, game.isHaveUndo && !game.IsHaveHintSkill() && !timeMode);
    // The hint row has its own hint button.
    Show(hintBtn, !game.IsHaveHintSkill());
    // Replay and settings follow their own flags for having moved into the hint row, not
    // IsHaveHintSkill.
    Show(replayBtn, !game.isHaveRestartInHint && !timeMode);
    Show(settingBtn, !game.isHaveSettingInHint);
}

void GamePlayUIGroup::UpdateTextMove() {
    if (Mode() != game::core::ModeGame::Move) return;
    // The count shown is the allowance minus the moves made: 20 allowed and 13 made gives "07".
    SetText(txtMove, MovesText(Game().levelMove - Game().countMove));
}

void GamePlayUIGroup::SetHintUI() {
    Show(hintUI, true);
    // The refresh comes after the row is made visible, so it works on an active node.
    if (hooks.refreshHintButtons) hooks.refreshHintButtons();
}

}  // namespace view
